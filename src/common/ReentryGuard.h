#pragma once

// Keeps an operation from running inside itself. A request that comes while
// it runs (from a nested event loop, a message box) is not run at once: it is
// remembered, and the operation runs once more when the running pass ends, so
// that the last request wins. An exception ends the pass and drops what was
// remembered.
class ReentryGuard
{
public:
    template <typename Operation> void run(Operation &&operation)
    {
        if (m_running) {
            m_requested = true;
            return;
        }
        const Running running(*this);
        do {
            m_requested = false;
            operation();
        } while (m_requested);
    }

    bool running() const { return m_running; }

private:
    struct Running
    {
        explicit Running(ReentryGuard &guard) : m_guard(guard) { m_guard.m_running = true; }
        ~Running()
        {
            m_guard.m_running = false;
            m_guard.m_requested = false;
        }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        ReentryGuard &m_guard;
    };

    bool m_running = false;
    bool m_requested = false;
};
