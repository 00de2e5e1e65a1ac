/*
 * Keeps each report twice: in a list for its kind, and as text in the one sequence, steps, from
 * which valuesOfStep reads back a single step's values. Each report is first checked against the
 * thread the sink was made on.
 */
#include "support/FakeProgressSink.h"

#include "common/GlobalState.h"

#include <QThread>

FakeProgressSink::FakeProgressSink() : m_thread(QThread::currentThread())
{
    Global().setProgress(this);
}

FakeProgressSink::~FakeProgressSink()
{
    Global().setProgress(nullptr);
}

void FakeProgressSink::checkThread()
{
    if (QThread::currentThread() != m_thread)
        ++offThread;
}

void FakeProgressSink::begin(const QString &caption, int maximum)
{
    checkThread();
    captions.append(caption);
    maximums.append(maximum);
    steps.append(QStringLiteral("begin %1").arg(maximum));
}

void FakeProgressSink::setValue(int value)
{
    checkThread();
    values.append(value);
    steps.append(QStringLiteral("value %1").arg(value));
}

void FakeProgressSink::end()
{
    checkThread();
    ++ended;
    steps.append(QStringLiteral("end"));
}

QList<int> FakeProgressSink::valuesOfStep(qsizetype n) const
{
    QList<int> given;
    // With n = 1 and the steps "begin 5", "value 2", "end", "begin 3", "value 1", "end", begun
    // goes from -1 to 0 to 1 and only 1 is given.
    qsizetype begun = -1;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("begin "))) {
            if (++begun > n)
                break;
        } else if (begun == n) {
            if (step == QLatin1String("end"))
                break;
            given.append(step.mid(6).toInt());
        }
    }
    return given;
}
