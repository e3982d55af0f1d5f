/*
 * Ties a row of the entry list to its stored row, and turns failed reads and refused changes into
 * message boxes. openForChange gives the connection that findListedRow needs. findListedRow learns
 * the table's key expression, reads the row at the list's position under the fill's condition, and
 * takes it only when its text still matches the list's. refillSelecting reads the key's position
 * on the caller's connection before closing it, because the refill opens the collection itself.
 */
#include "app/listed_rows.h"

#include "app/entry_list.h"
#include "app/ids.h"
#include "core/colour_db.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"

#include <algorithm>

namespace app {
namespace {

const QString kChangedMeanwhile =
    QStringLiteral("Der Eintrag wurde inzwischen von einem anderen Programm geändert.\rDie Liste wird neu geladen.");

} // namespace

std::optional<core::Database> openForChange(const QString& title) {
    core::Database database = core::openColourDb();
    if (database.isOpen())
        return database;
    gui::showMessage(title, QStringLiteral("Die Sammlung %1 lässt sich nicht öffnen.").arg(core::kDatabaseFile));
    return std::nullopt;
}

std::optional<ListedRow> findListedRow(core::Database& database, int listRow, const QString& title) {
    const core::RowKey key = core::findRowKey(database);
    if (key.found == core::RowKey::Found::ReadFailed) {
        reportReadFailure(key.resultCode, title);
        return std::nullopt;
    }
    if (key.found == core::RowKey::Found::NoKey) {
        gui::showMessage(title, QStringLiteral("Die Tabelle colours hat keinen Schlüssel, der einen Eintrag von "
                                               "gleichen unterscheidet.\rNichts wurde geändert."));
        return std::nullopt;
    }
    QString shownText;
    // The same condition and position the fill used, so row n here is row n of the list; shownText
    // receives that row's text for the check below.
    const core::FoundRow found = core::rowAtPosition(database, key.expression, shownCondition(), listRow, shownText);
    if (found.readFailed) {
        reportReadFailure(found.resultCode, title);
        return std::nullopt;
    }
    // A missing row and a row with other text both count as changed meanwhile: the list is filled
    // anew and the request ends, so nothing touches a row the user did not see.
    if (!found.row || shownText != listRowText(listRow)) {
        gui::showMessage(title, kChangedMeanwhile);
        refillAllEntries();
        return std::nullopt;
    }
    return ListedRow{key.expression, *found.row};
}

void reportReadFailure(int resultCode, const QString& title) {
    const core::Failure failure = core::failureOf(resultCode);
    // Busy and Locked both read as locked by another program; any other code reads as unreadable.
    const QString reason = failure == core::Failure::Busy || failure == core::Failure::Locked
                               ? QStringLiteral("ist von einem anderen Programm gesperrt")
                               : QStringLiteral("lässt sich nicht lesen");
    gui::showMessage(title,
                     QStringLiteral("Die Sammlung %1 %2.\rNichts wurde geändert.").arg(core::kDatabaseFile, reason));
}

void reportChange(core::RowChange change, const QString& title) {
    if (change == core::RowChange::ChangedMeanwhile)
        gui::showMessage(title, kChangedMeanwhile);
    else if (change == core::RowChange::Failed)
        gui::showMessage(title, QStringLiteral("Die Sammlung %1 ist gesperrt oder lässt sich nicht schreiben.\r"
                                               "Nichts wurde geändert.")
                                    .arg(core::kDatabaseFile));
}

void refillSelecting(core::Database& database, const QString& keyExpression, qint64 key) {
    const qint64 position = core::positionOfKey(database, keyExpression, key);
    database.close(); // the refill opens the collection itself
    refillAllEntries();
    const int last = gui::listRowCount(ids::kEntryList) - 1;
    // The position is clamped to the last row, so a key at position 12 in a list of 10 rows
    // selects row 9. A position of 0, or a list of a single row, selects no row here.
    if (last > 0 && position > 0)
        gui::selectListRow(ids::kEntryList, int(std::min<qint64>(position, last)));
}

void refillSelectingKey(qint64 key) {
    core::Database database = core::openColourDb();
    const core::RowKey rowKey = core::findRowKey(database);
    // Only Found::Yes carries a key expression; after a failed read or a missing key the list is
    // just refilled.
    if (rowKey.found == core::RowKey::Found::Yes) {
        refillSelecting(database, rowKey.expression, key);
        return;
    }
    database.close();
    refillAllEntries();
}

} // namespace app
