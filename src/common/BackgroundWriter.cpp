/*
 * Hands jobs from the caller to one worker thread through a bounded queue. One mutex guards the
 * queue, both flags and the stored error; one condition variable serves both sides, so each waiter
 * tests its own condition. An error is never cleared: once a job has failed, each later submit or
 * drain throws it again.
 */
#include "common/BackgroundWriter.h"

BackgroundWriter::BackgroundWriter(std::size_t mostQueued)
    : m_mostQueued(mostQueued), m_thread([this] { run(); })
{}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundWriter::submit(std::function<void()> job)
{
    std::unique_lock lock(m_mutex);
    // The running job has left the queue and does not count: with a limit of 1, one job runs while
    // another waits.
    m_changed.wait(lock, [this] { return m_error || m_jobs.size() < m_mostQueued; });
    raiseError();
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

void BackgroundWriter::drain()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    raiseError();
}

void BackgroundWriter::drain(const std::function<void()> &whileWaiting)
{
    std::unique_lock lock(m_mutex);
    while (!m_changed.wait_for(lock, std::chrono::milliseconds(50),
                               [this] { return m_jobs.empty() && !m_busy; })) {
        // Unlocked, so that the worker can finish its job during the callback.
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
    raiseError();
}

void BackgroundWriter::raiseError() const
{
    if (m_error)
        std::rethrow_exception(m_error);
}

void BackgroundWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock that took the job out, or drain() could find the queue empty
        // with a job still running.
        m_busy = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_busy = false;
        if (error) {
            m_error = error;
            m_jobs.clear();
        }
        m_changed.notify_all();
    }
}
