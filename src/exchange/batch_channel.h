#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// Batches of items from one thread that reads them to one thread that works on them, so both run at once on a
// machine with two cores. A fixed number of batches goes round (kept in 'freeBatches' or on their way), so the
// memory stays the same whatever the number of items, and a reader that is faster than the worker waits.
namespace exchange {

template <typename Item> class BatchChannel {
public:
    // Room for a fixed number of items, made once; the first 'count' are the batch's.
    struct Batch {
        std::vector<Item> items;
        std::size_t count = 0;
        std::span<Item> room() { return items; }
        std::span<const Item> filled() const { return {items.data(), count}; }
    };

    BatchChannel(std::size_t batches, std::size_t itemsPerBatch) {
        for (std::size_t i = 0; i < batches; ++i)
            freeBatches_.push_back({std::vector<Item>(itemsPerBatch), 0});
    }

    // The reader's side: an empty batch to fill (waiting for one the worker is done with), then the filled one.
    Batch takeEmpty() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !freeBatches_.empty(); });
        Batch batch = std::move(freeBatches_.back());
        freeBatches_.pop_back();
        batch.count = 0;
        return batch;
    }
    void send(Batch&& batch) {
        {
            const std::lock_guard lock(mutex_);
            filledBatches_.push_back(std::move(batch));
        }
        changed_.notify_one();
    }
    // No more batches will come; the worker's receive() ends once it has every batch sent before.
    void close() {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
    }

    // The worker's side: the next filled batch in the order sent, nothing once the channel is closed and empty.
    std::optional<Batch> receive() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !filledBatches_.empty() || closed_; });
        if (filledBatches_.empty())
            return std::nullopt;
        Batch batch = std::move(filledBatches_.front());
        filledBatches_.pop_front();
        return batch;
    }
    void giveBack(Batch&& batch) {
        {
            const std::lock_guard lock(mutex_);
            freeBatches_.push_back(std::move(batch));
        }
        changed_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch> freeBatches_;
    std::deque<Batch> filledBatches_;
    bool closed_ = false;
};

} // namespace exchange
