#include "palette/entry_channel.h"
#include "palette/quick_xml.h"

#include <thread>

// The quick reading with the guarded one behind it (readQuickOrGuarded in quick_xml.h).
namespace palette {
namespace {

// The quick reading on a thread of its own, its entries handed to the sink on the caller's thread meanwhile: the
// reading and the sink's work (the collection's inserts) take about as long each, and overlap. Nothing when it
// is not sure; entries counts what reached the sink.
std::optional<ReadResult> readQuicklyOnThread(const QuickRead& quick, const EntrySink& sink, std::int64_t& entries) {
    EntryChannel channel;
    std::optional<ReadResult> result;
    std::thread reading([&] {
        result = quick([&channel](core::Entry&& entry) { return channel.put(std::move(entry)); });
        channel.close();
    });
    bool stopped = false;
    std::vector<core::Entry> batch;
    while (!stopped && channel.take(batch)) {
        for (core::Entry& entry : batch) {
            ++entries;
            if (!sink(std::move(entry))) {
                stopped = true;
                channel.stop();
                break;
            }
        }
    }
    reading.join();
    if (stopped) {
        // The sink stopped the reading where the guarded one would have stopped too; only the count of conversions
        // may include a few entries read ahead.
        ReadResult stoppedResult = result.value_or(ReadResult());
        stoppedResult.ok = true;
        stoppedResult.stopped = true;
        stoppedResult.entries = entries;
        return stoppedResult;
    }
    return result;
}

} // namespace

ReadResult readQuickOrGuarded(const QuickRead& quick, const GuardedRead& guarded, const EntrySink& sink,
                              bool onThread) {
    std::int64_t handedOut = 0;
    std::optional<ReadResult> result;
    if (onThread) {
        result = readQuicklyOnThread(quick, sink, handedOut);
    } else {
        result = quick([&](core::Entry&& entry) {
            ++handedOut;
            return sink(std::move(entry));
        });
    }
    if (result)
        return *result;
    // Whatever the sink did with them stands; the guarded reading goes on where the quick one stopped.
    std::int64_t toPass = handedOut;
    return guarded([&](core::Entry&& entry) {
        if (toPass > 0) {
            --toPass;
            return true;
        }
        return sink(std::move(entry));
    });
}

} // namespace palette
