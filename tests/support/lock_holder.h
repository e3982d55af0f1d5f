#pragma once

#include <chrono>
#include <future>
#include <thread>

// Another program holding colours.tsdb: a connection on a thread of its own that takes the exclusive lock and
// writes one row ("Halter") inside it, until told how to end.
namespace testing_support {

class LockHolder {
public:
    LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    // Rolls back if still holding, and waits for the thread.
    ~LockHolder();

    // SQLite's result of BEGIN EXCLUSIVE (waits until the holder has tried).
    int lockResult();

    // Commits after 'delay' on the holder's thread, without waiting for it: the caller goes on into the
    // program's own busy wait. commitResult() waits for the commit.
    void commitAfter(std::chrono::milliseconds delay);
    int commitResult();

    // Rolls back now and waits for the thread.
    void rollBack();

private:
    struct Ending {
        bool commit;
        std::chrono::milliseconds delay;
    };
    void end(Ending ending);

    std::promise<int> locked_;
    std::shared_future<int> lockedResult_ = locked_.get_future().share();
    std::promise<Ending> ending_;
    std::promise<int> ended_;
    std::shared_future<int> endedResult_ = ended_.get_future().share();
    bool endingSet_ = false;
    std::thread thread_;
};

} // namespace testing_support
