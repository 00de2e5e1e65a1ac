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
    void setValue(int value) override { values.append(value); }
    void end() override { ++ended; }

    QStringList captions;
    QList<int> maximums;
    QList<int> values;
    int ended = 0;
};
