#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Jobs run one after another, in the order they were given, on a thread of their own: work that must keep its
// order (rows gathered for a list) moves off the window's thread in pieces while that thread goes on.
namespace app {

class JobLane {
public:
    JobLane();
    JobLane(const JobLane&) = delete;
    JobLane& operator=(const JobLane&) = delete;
    // Waits for every job given, then ends the thread.
    ~JobLane();

    void post(std::function<void()> job);
    // Returns once every job given so far has run; what they wrote is then seen by the caller's thread.
    void waitForAll();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_; // last: started once everything it uses is there
};

} // namespace app
