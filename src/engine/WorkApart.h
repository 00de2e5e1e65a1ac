#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <system_error>
#include <type_traits>

namespace WorkApartThreads {

// Set while a ThreadsRefused lives.
inline std::atomic<bool> refused{false};

} // namespace WorkApartThreads

// While one lives, no thread is had for work apart, as where the system's
// limit on threads is reached: for tests.
class ThreadsRefused
{
public:
    ThreadsRefused() : m_before(WorkApartThreads::refused.exchange(true)) {}
    ~ThreadsRefused() { WorkApartThreads::refused.store(m_before); }
    ThreadsRefused(const ThreadsRefused &) = delete;
    ThreadsRefused &operator=(const ThreadsRefused &) = delete;

private:
    bool m_before;
};

// Starts `work` on a thread of its own; where the system gives none (its
// limit on threads reached), does it here and now instead, as the work is
// done where it has no thread to be had. Either way the future gives what the
// work gives, or fails as it failed.
template <typename Work> std::future<std::invoke_result_t<Work &>> StartWorkApart(Work work)
{
    try {
        if (WorkApartThreads::refused.load())
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::async(std::launch::async, work);
    } catch (const std::system_error &) {
    }
    std::packaged_task<std::invoke_result_t<Work &>()> here(std::move(work));
    std::future<std::invoke_result_t<Work &>> done = here.get_future();
    here();
    return done;
}

// Waits for work run on a thread of its own (where it is not done yet),
// calling `look` a few times a second meanwhile, so that the window keeps
// painting; what failed on the thread fails here. Once it is done, waiting
// again returns at once.
inline void WaitForWorkApart(std::future<void> &done, const std::function<void()> &look)
{
    constexpr std::chrono::milliseconds Between(50);
    if (!done.valid())
        return;
    while (done.wait_for(Between) != std::future_status::ready) {
        if (look)
            look();
    }
    done.get();
}
