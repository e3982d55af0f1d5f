// Jobs given to a lane run in the order given, one at a time, and what they wrote is seen once waitForAll()
// returns; a lane that goes still runs every job it was given.
#include "app/job_lane.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(JobLane, RunsJobsInOrderOneAtATimeOffTheCallersThread) {
    std::vector<int> order; // written by the jobs only, read after waitForAll
    std::atomic<int> running{0};
    bool overlapped = false;
    bool onCallersThread = false;
    const std::thread::id caller = std::this_thread::get_id();
    app::JobLane lane;
    for (int i = 0; i < 200; ++i)
        lane.post([&, i] {
            overlapped = overlapped || running.fetch_add(1) != 0;
            onCallersThread = onCallersThread || std::this_thread::get_id() == caller;
            if (i % 50 == 0) // a slow job: later ones must wait for it, not pass it
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            order.push_back(i);
            running.fetch_sub(1);
        });
    lane.waitForAll();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[std::size_t(i)], i);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onCallersThread);
}

TEST(JobLane, WaitsForEveryJobWhenItGoes) {
    int done = 0;
    {
        app::JobLane lane;
        for (int i = 0; i < 20; ++i)
            lane.post([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++done;
            });
    }
    EXPECT_EQ(done, 20);
}

TEST(JobLane, WaitForAllReturnsAtOnceWhenNothingWasGiven) {
    app::JobLane lane;
    lane.waitForAll();
    int done = 0;
    lane.post([&done] { ++done; });
    lane.waitForAll();
    EXPECT_EQ(done, 1);
}

} // namespace
