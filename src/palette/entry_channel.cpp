#include "palette/entry_channel.h"

namespace palette {

bool EntryChannel::put(core::Entry&& entry) {
    filling_.push_back(std::move(entry));
    return filling_.size() < kBatchEntries || handOver();
}

bool EntryChannel::handOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_.size() < kMostBatches || stopped_; });
    if (stopped_)
        return false;
    if (!filling_.empty()) {
        ready_.push_back(std::move(filling_));
        filling_.clear();
        filling_.reserve(kBatchEntries);
    }
    changed_.notify_all();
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
