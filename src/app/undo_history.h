#pragma once

#include "core/keyed_rows.h"

#include <optional>

// This session's changes to the collection, step by step back and forth: each step is one row's state before and
// after (no row: it did not exist, or no longer does), under its key. Taking a step back puts the row back exactly
// as it was (every value, the same key, so the same place in the list); a step whose row another program changed
// meanwhile is refused with a message and nothing changes.
namespace app {

struct RowStep {
    qint64 key = 0;
    std::optional<core::StoredRow> before;
    std::optional<core::StoredRow> after;
};

// A new change: the steps taken back so far can no longer be redone.
void recordChange(RowStep step);

// "Rückgängig" and "Wiederherstellen": nothing when there is no step to take.
void undoChange();
void redoChange();

// Greys out "Rückgängig" and "Wiederherstellen" in the menu bar while there is nothing to take back or redo.
void showWhatCanBeTaken();

// Forgets every step (a new session, after an import, and the tests); true when there was any step to forget.
bool clearHistory();

} // namespace app
