#include "app/undo_history.h"

#include "app/ids.h"
#include "app/listed_rows.h"
#include "gui/menus.h"

#include <QString>
#include <vector>

namespace app {
namespace {

const QString kUndoTitle = QStringLiteral("Tessora : Rückgängig");
const QString kRedoTitle = QStringLiteral("Tessora : Wiederherstellen");

std::vector<RowStep> undoSteps;
std::vector<RowStep> redoSteps;

// Moves the row of the newest step of 'from' from one of its states to the other and, when that worked, the step
// over to 'to'. A step whose row was changed meanwhile can never be taken: it is dropped, so the steps before it
// stay within reach. One that failed (a lock, a full disk, a table that could not be read) stays to be tried again.
void takeStep(std::vector<RowStep>& from, std::vector<RowStep>& to, bool backwards, const QString& title) {
    if (from.empty())
        return;
    const RowStep step = from.back();
    std::optional<core::Database> database = openForChange(title);
    if (!database)
        return;
    const core::RowKey key = core::findRowKey(*database);
    if (key.found == core::RowKey::Found::ReadFailed) {
        reportReadFailure(key.resultCode, title);
        return;
    }
    const core::RowChange change =
        key.found == core::RowKey::Found::Yes
            ? core::replaceRow(*database, key.expression, step.key, backwards ? step.after : step.before,
                               backwards ? step.before : step.after)
            : core::RowChange::ChangedMeanwhile;
    reportChange(change, title);
    if (change == core::RowChange::Failed)
        return;
    from.pop_back();
    if (change == core::RowChange::Done)
        to.push_back(step);
    showWhatCanBeTaken();
    if (change != core::RowChange::Done)
        return;
    refillSelecting(*database, key.expression, step.key);
}

} // namespace

void showWhatCanBeTaken() {
    gui::setMenuItemEnabled(ids::kMenuBar, ids::kCmdUndo, !undoSteps.empty());
    gui::setMenuItemEnabled(ids::kMenuBar, ids::kCmdRedo, !redoSteps.empty());
}

void recordChange(RowStep step) {
    undoSteps.push_back(std::move(step));
    redoSteps.clear();
    showWhatCanBeTaken();
}

void undoChange() {
    takeStep(undoSteps, redoSteps, true, kUndoTitle);
}

void redoChange() {
    takeStep(redoSteps, undoSteps, false, kRedoTitle);
}

bool clearHistory() {
    const bool hadSteps = !undoSteps.empty() || !redoSteps.empty();
    undoSteps.clear();
    redoSteps.clear();
    showWhatCanBeTaken();
    return hadSteps;
}

} // namespace app
