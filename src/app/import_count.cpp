/*
 * Counts an import on a JobLane thread while the window's thread polls summary(). Each start and
 * stop raises generation_; a count whose number is no longer the newest gets false from its
 * progress callback and throws away its line, so only the newest count can finish.
 */
#include "app/import_count.h"

namespace app {

void ImportCount::start(const gui::ImportChoice& choice) {
    const unsigned generation = ++generation_;
    colours_ = 0;
    {
        const std::lock_guard lock(mutex_);
        running_ = true;
    }
    lane_.post([this, choice, generation] { count(choice, generation); });
}

void ImportCount::count(const gui::ImportChoice& choice, unsigned generation) {
    if (generation_ != generation)
        return; // a newer count was asked for before this one began
    const QString line = dryRun_(choice, [this, generation](const QString&, qint64 entriesInFile) {
        if (entriesInFile > 0)
            colours_.fetch_add(1, std::memory_order_relaxed);
        return generation_.load(std::memory_order_relaxed) == generation;
    });
    // This check is repeated under the lock, so a count overtaken as its dry run ended cannot
    // overwrite the newer count's line or clear its running flag.
    const std::lock_guard lock(mutex_);
    if (generation_ != generation)
        return;
    finished_ = line;
    running_ = false;
}

gui::ImportSummary ImportCount::summary() const {
    const std::lock_guard lock(mutex_);
    if (!running_)
        return {finished_, true};
    return {QStringLiteral("Zähle … %1 Farben gelesen").arg(colours_.load(std::memory_order_relaxed)), false};
}

void ImportCount::stop() {
    ++generation_;
    lane_.waitForAll();
}

} // namespace app
