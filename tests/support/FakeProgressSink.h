#pragma once

#include "common/ProgressSink.h"

#include <QList>
#include <QString>

#include <atomic>

class QThread;

// Records the progress a long operation reports.
class FakeProgressSink final : public ProgressSink
{
public:
    FakeProgressSink();  // installs itself as the program's progress sink
    ~FakeProgressSink(); // and restores the default

    void begin(const QString &caption, int maximum) override;
    void setValue(int value) override;
    void end() override;

    QStringList captions;
    QList<int> maximums;
    QList<int> values;
    int ended = 0;
    QStringList steps; // all of the above in the order given: "begin N", "value N", "end"
    // The values given in the n-th step begun (from 0), before the next step
    // begins or ends.
    QList<int> valuesOfStep(qsizetype n) const;
    // Reports given on another thread than the one that made the sink: the
    // window's progress dialog may only be touched from the window's thread.
    std::atomic<int> offThread{0};

private:
    void checkThread();
    QThread *const m_thread;
};
