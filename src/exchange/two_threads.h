#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>

// Work split in two that runs on both of a machine's cores, while the thread that asked for it (the window's)
// goes on painting.
namespace exchange {

// Called on the asking thread every few tens of milliseconds while the work runs on others (the window paints its
// windows, so it never looks frozen); empty when nothing is to be done meanwhile.
using WhileWaiting = std::function<void()>;

// Fewer items than this are not worth a thread: the work is done on the asking thread.
constexpr std::size_t kItemsForTwoThreads = 2048;

// Runs 'first' and 'second' at once and returns when both have. With something to do while waiting, each runs on
// a thread of its own and the asking thread calls 'whileWaiting' meanwhile; without, 'first' runs on the asking
// thread. Neither may throw.
inline void runTogether(const std::function<void()>& first, const std::function<void()>& second,
                        const WhileWaiting& whileWaiting) {
    constexpr std::chrono::milliseconds kWaitStep{40};
    std::future<void> secondDone = std::async(std::launch::async, second);
    if (!whileWaiting) {
        first();
        secondDone.wait();
        return;
    }
    std::future<void> firstDone = std::async(std::launch::async, first);
    while (firstDone.wait_for(kWaitStep) != std::future_status::ready)
        whileWaiting();
    while (secondDone.wait_for(kWaitStep) != std::future_status::ready)
        whileWaiting();
}

// work(begin, end) over [0, count) in two halves at once (see runTogether); a small count in one go.
inline void inTwoHalves(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work,
                        const WhileWaiting& whileWaiting) {
    if (count < kItemsForTwoThreads) {
        work(0, count);
        return;
    }
    const std::size_t half = count / 2;
    runTogether([&work, half] { work(0, half); }, [&work, half, count] { work(half, count); }, whileWaiting);
}

} // namespace exchange
