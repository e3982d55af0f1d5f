#pragma once

#include "app/job_lane.h"
#include "exchange/import_engine.h"
#include "gui/import_dialog.h"

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

// The import dialog's counts: a dry run of the import with the dialog's choice, on a thread of its own. So the
// dialog takes input while a file of millions of colours is counted, its line says how far the count has come,
// and a change of the choice, "Abbrechen" or OK stop a count under way at once instead of waiting for its end.
namespace app {

class ImportCount {
public:
    // The dry run for a choice, run on the count's thread: its summary line. It must ask 'goOn' often and stop
    // when that says no, and must not touch any window.
    using DryRun = std::function<QString(const gui::ImportChoice&, const exchange::ImportProgress& goOn)>;

    explicit ImportCount(DryRun dryRun) : dryRun_(std::move(dryRun)) {}
    // Stops a count under way and waits for it.
    ~ImportCount() { stop(); }
    ImportCount(const ImportCount&) = delete;
    ImportCount& operator=(const ImportCount&) = delete;

    // Starts counting for this choice; a count under way is stopped.
    void start(const gui::ImportChoice& choice);
    // The finished count's line, or how far the count under way has come.
    gui::ImportSummary summary() const;
    // Stops a count under way and waits for it: whatever the count read is then the caller's to use.
    void stop();

private:
    void count(const gui::ImportChoice& choice, unsigned generation);

    DryRun dryRun_;
    std::atomic<unsigned> generation_{0}; // the newest count; an older one stops at its next progress call
    std::atomic<qint64> colours_{0};      // colours read by the newest count so far
    mutable std::mutex mutex_;
    QString finished_; // the newest finished count's line (guarded by mutex_)
    bool running_ = false;
    JobLane lane_; // last: its thread ends first, while everything it uses is still there
};

} // namespace app
