#include "palette/entry_channel.h"

namespace palette {

bool EntryChannel::put(core::Entry&& entry) {
    filling_.push_back(std::move(entry));
    return filling_.size() < kBatchEntries || handOver();
}

bool EntryChannel::handOver() {
    std::vector<std::vector<core::Entry>> spent;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ready_.size() < kMostBatches || stopped_; });
        if (stopped_)
            return false;
        if (!filling_.empty())
            ready_.push_back(std::move(filling_));
        spent.swap(spent_);
        changed_.notify_all();
    }
    // The entries the taking thread is done with are freed here, on the thread that made them: the allocator keeps
    // its memory on the side where the next entries are made, instead of both threads meeting in it.
    filling_.clear();
    for (std::vector<core::Entry>& batch : spent)
        batch.clear();
    if (!spent.empty())
        filling_.swap(spent.back());
    return true;
}

void EntryChannel::close() {
    handOver();
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool EntryChannel::take(std::vector<core::Entry>& batch) {
    std::unique_lock lock(mutex_);
    if (!batch.empty())
        spent_.push_back(std::move(batch));
    changed_.wait(lock, [this] { return !ready_.empty() || closed_; });
    if (ready_.empty())
        return false;
    batch = std::move(ready_.front());
    ready_.erase(ready_.begin());
    changed_.notify_all();
    return true;
}

void EntryChannel::stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    ready_.clear();
    changed_.notify_all();
}

} // namespace palette
