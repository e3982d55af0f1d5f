#include "app/listed_rows.h"

#include "app/entry_list.h"
#include "app/ids.h"
#include "core/colour_db.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"

namespace app {
namespace {

const QString kChangedMeanwhile =
    QStringLiteral("Der Eintrag wurde inzwischen von einem anderen Programm geändert.\rDie Liste wird neu geladen.");

} // namespace

std::optional<core::Database> openForChange(const QString& title) {
    core::Database database(QString::fromUtf8(core::kDatabaseFile), core::Database::OpenMode::ReadWrite);
    if (database.isOpen())
        return database;
    gui::showMessage(title, QStringLiteral("Die Sammlung %1 lässt sich nicht öffnen.").arg(core::kDatabaseFile));
    return std::nullopt;
}

std::optional<ListedRow> findListedRow(core::Database& database, int listRow, const QString& title) {
    const std::optional<QString> key = core::rowKeyExpression(database);
    if (!key) {
        gui::showMessage(title, QStringLiteral("Die Tabelle colours hat keinen Schlüssel, der einen Eintrag von "
                                               "gleichen unterscheidet.\rNichts wurde geändert."));
        return std::nullopt;
    }
    QString shownText;
    const std::optional<core::StoredRow> row =
        core::rowAtPosition(database, *key, shownCondition(), listRow, shownText);
    if (!row || shownText != listRowText(listRow)) {
        gui::showMessage(title, kChangedMeanwhile);
        refillAllEntries();
        return std::nullopt;
    }
    return ListedRow{*key, *row};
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
    const qint64 position =
        core::readRow(database, keyExpression, key) ? core::positionOfKey(database, keyExpression, key) : 0;
    database.close(); // the refill opens the collection itself
    refillAllEntries();
    if (position > 0 && position < gui::listRowCount(ids::kEntryList))
        gui::selectListRow(ids::kEntryList, int(position));
}

} // namespace app
