#pragma once

#include "common/ProgressSink.h"

#include <QList>
#include <QString>

// Records the progress a long operation reports.
class FakeProgressSink final : public ProgressSink
{
public:
    FakeProgressSink();  // installs itself as the program's progress sink
    ~FakeProgressSink(); // and restores the default

    void begin(const QString &caption, int maximum) override;
    void setValue(int value) override
    {
        values.append(value);
        steps.append(QStringLiteral("value %1").arg(value));
    }
    void end() override
    {
        ++ended;
        steps.append(QStringLiteral("end"));
    }

    QStringList captions;
    QList<int> maximums;
    QList<int> values;
    int ended = 0;
    QStringList steps; // all of the above in the order given: "begin N", "value N", "end"
};
