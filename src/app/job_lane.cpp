/*
 * One worker thread drains a mutex-guarded queue. A single condition variable wakes the worker on
 * a new job or on ending, and wakes waitForAll when a job finishes.
 */
#include "app/job_lane.h"

namespace app {

JobLane::JobLane() : thread_(&JobLane::run, this) {}

JobLane::~JobLane() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void JobLane::post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void JobLane::waitForAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void JobLane::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !jobs_.empty() || ending_; });
        if (jobs_.empty())
            return; // ending, and every job has run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The lock is not held during the job, so post still works. Because busy_ is set,
        // waitForAll cannot return before the job ends.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace app
