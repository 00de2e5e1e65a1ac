#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// Runs jobs one after another, in the order given, on a thread of its own, so
// that the caller goes on with its own work meanwhile. A job that fails drops
// the jobs after it; its error reaches the caller at the next submit() or
// drain(). Whatever the jobs share with the caller, the caller leaves alone
// until drain() returns.
class BackgroundWriter
{
public:
    // At most that many jobs wait at a time.
    explicit BackgroundWriter(std::size_t mostQueued = 4);
    // Waits for the job running; the jobs not begun are dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Queues a job, waiting while a few are queued already.
    void submit(std::function<void()> job);
    // Waits until every job queued has run.
    void drain();
    // The same, calling `whileWaiting` on the caller's thread every 50 ms
    // until then (to keep a window painting, say).
    void drain(const std::function<void()> &whileWaiting);

private:
    const std::size_t m_mostQueued;
    void run();
    void raiseError() const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::exception_ptr m_error;
    std::thread m_thread; // last: started once the rest is set up
};
