#pragma once

#include "core/entry.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

// Entries from a reading on a thread of its own to the thread that hands them to the sink (the collection's
// inserts): in batches, so the two threads meet once per batch rather than once per entry, and at most a few
// batches ahead, so a fast reader does not pile up a whole file's entries in memory.
namespace palette {

class EntryChannel {
public:
    // The reading thread: false once the taking side has stopped.
    bool put(core::Entry&& entry);
    // The reading thread, once at its end: hands over what is left.
    void close();
    // The taking thread: the next batch, in place of the one it was done with (which goes back to the reading
    // thread to be freed there); false when the reading has closed and everything was taken.
    bool take(std::vector<core::Entry>& batch);
    // The taking thread: no more entries are wanted; the reading's next put says so.
    void stop();

private:
    bool handOver();

    static constexpr std::size_t kBatchEntries = 1024;
    static constexpr std::size_t kMostBatches = 8;

    std::vector<core::Entry> filling_; // the reading thread's own
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::vector<core::Entry>> ready_; // guarded by mutex_, oldest first
    std::vector<std::vector<core::Entry>> spent_; // guarded by mutex_, taken and done with
    bool closed_ = false;                         // guarded by mutex_
    bool stopped_ = false;                        // guarded by mutex_
};

} // namespace palette
