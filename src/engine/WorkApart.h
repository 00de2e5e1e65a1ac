#pragma once

#include <functional>
#include <future>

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
