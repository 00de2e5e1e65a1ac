#pragma once

#include <QElapsedTimer>
#include <QString>

// Progress of a long operation. The ui layer shows a modal progress dialog that
// keeps the window painting but takes no other input. A step begun inside
// another counts its own values; begun without a caption, it shows under the
// caption of the step around it (a part of the work that only the lower layer
// can count, such as the pages of a file copy).
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;

    virtual void begin(const QString &caption, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void end() = 0;
};

// Shows progress for the lifetime of a scope and always ends it.
class ProgressScope
{
public:
    ProgressScope(ProgressSink &sink, const QString &caption, int maximum) : m_sink(sink)
    {
        m_sink.begin(caption, maximum);
    }
    ~ProgressScope() { m_sink.end(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    void setValue(int value) { m_sink.setValue(value); }
    // Gives the value at once the first time, when `now`, and otherwise only
    // where 50 ms have passed since a value was last given so: often enough
    // for the window to paint, seldom enough to cost nothing.
    void setValueAtIntervals(int value, bool now = false)
    {
        if (!now && m_sinceGiven.isValid() && m_sinceGiven.elapsed() < 50)
            return;
        m_sinceGiven.start();
        m_sink.setValue(value);
    }

private:
    ProgressSink &m_sink;
    QElapsedTimer m_sinceGiven;
};
