#include "app/entry_list.h"

#include "app/detail_panel.h"
#include "app/filter_lists.h"
#include "app/ids.h"
#include "app/import_listing.h"
#include "app/list_order.h"
#include "core/colour_db.h"
#include "core/database.h"
#include "core/failure_reason.h"
#include "core/statements.h"
#include "core/utf8_text.h"
#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"

#include <QFileInfo>
#include <array>
#include <optional>

namespace app {
namespace {

const QString kReadErrorTitle = QStringLiteral("Tessora : Sammlung");

// How a fill ended, and SQLite's words when it failed.
struct Fill {
    enum class Outcome { Done, FailedAtOnce, FailedPartly } outcome = Outcome::Done;
    int resultCode = 0;
    QString sqliteMessage;
};

// Why the fill's read of the collection failed, in words for the user, naming the file.
QString readFailureText(const Fill& fill) {
    const bool partly = fill.outcome == Fill::Outcome::FailedPartly;
    const QString file = QFileInfo(QString::fromUtf8(core::kDatabaseFile)).absoluteFilePath();
    if (!QFileInfo::exists(file))
        return QStringLiteral("Die Sammlung %1 gibt es nicht.\rEine leere legt „tessora-db init“ an, die Beispiele "
                              "„tessora-db init --sample“;\roder Tessora über „tessora“ starten, das seine Sammlung "
                              "in seinem eigenen Ordner hat.")
            .arg(file);
    const core::Failure failure = core::failureOf(fill.resultCode);
    const QString keeps = partly ? QStringLiteral("Die Liste zeigt, was sich lesen ließ.")
                                 : QStringLiteral("Die Liste bleibt, wie sie war.");
    if (failure == core::Failure::Busy || failure == core::Failure::Locked)
        return QStringLiteral("Die Sammlung %1 ist gesperrt: ein anderes Programm schreibt gerade hinein.\r%2")
            .arg(file, keeps);
    return QStringLiteral("Die Sammlung %1 lässt sich nicht%2 lesen (%3).\r%4")
        .arg(file, partly ? QStringLiteral(" ganz") : QString(),
             core::databaseReason(fill.resultCode, fill.sqliteMessage), keeps);
}

Fill failed(Fill::Outcome outcome, const core::Database& database, int resultCode) {
    return {outcome, resultCode, database.errorMessage()};
}

// Every row of the query appended, on a connection of its own, in place of the list's rows. The list is emptied
// only once the first row (or the end) has been read: a collection that cannot be read leaves the list as it was.
// The list keeps a row as the bytes SQLite hands out and converts only the cells it shows, as long as they read
// the textbook way (the list checks that on its copy of the whole row, in one go); a row with a value SQLite
// converts in its own way is read through that conversion instead, so every cell reads as SQLite's UTF-16 text.
Fill replaceRowsWith(const core::Sql& query) {
    core::Database database = core::openColourDb();
    if (!database.isOpen())
        return failed(Fill::Outcome::FailedAtOnce, database, database.resultCode());
    core::Statement rows = database.prepare(query);
    if (!rows.isValid())
        return failed(Fill::Outcome::FailedAtOnce, database, database.resultCode());
    bool hasRow = rows.step();
    if (!hasRow && !rows.finished())
        return failed(Fill::Outcome::FailedAtOnce, database, rows.resultCode());
    gui::clearListRows(ids::kEntryList);
    std::array<QByteArrayView, 6> cells;
    QString rowText; // reused for every such row: it keeps its capacity
    for (; hasRow; hasRow = rows.step()) {
        for (std::size_t cell = 0; cell < cells.size(); ++cell)
            cells[cell] = rows.utf8(int(cell) + 1);
        if (gui::appendListRowUtf8(ids::kEntryList, cells, core::isWellFormedUtf8))
            continue;
        rowText.resize(0);
        rows.appendText(1, rowText);
        for (int column = 2; column <= 6; ++column) {
            rowText += u'\n';
            rows.appendText(column, rowText);
        }
        gui::appendListRow(ids::kEntryList, rowText);
    }
    return rows.finished() ? Fill{} : failed(Fill::Outcome::FailedPartly, database, rows.resultCode());
}

core::Sql listCondition;

// The tail every fill shares: the query's rows in place of the list's, focus to the list, first row selected.
// The condition is kept, so a row can be found again by its place in the list. A read that fails says so (the
// list is then as it was, or holds what could be read): an unreadable collection must never look like an empty
// one.
void showFilledRows(const core::Sql& condition, const Fill& fill) {
    listCondition = condition;
    gui::setFocus(ids::kEntryList);
    // The order chosen in the Ansicht menu or by a column title stays through every refill.
    applyListOrder();
    gui::selectListRow(ids::kEntryList, gui::firstShownListRow(ids::kEntryList));
    // An empty list selects nothing, so no change event follows: the panel is told here, or it would go on
    // showing an entry the list no longer has.
    if (gui::listRowCount(ids::kEntryList) == 0)
        refreshDetails(selectedEntry());
    if (fill.outcome == Fill::Outcome::FailedPartly)
        gui::showMessage(kReadErrorTitle, readFailureText(fill));
}

// The list's rows: every entry, or those the filter's or search's condition picks.
void fillRowsWhere(const core::Sql& condition) {
    const Fill fill = replaceRowsWith(core::listQuery(condition));
    if (fill.outcome == Fill::Outcome::FailedAtOnce) {
        gui::showMessage(kReadErrorTitle, readFailureText(fill));
        return;
    }
    showFilledRows(condition, fill);
}

void selectRowAndReplaceFilterItems(int row, const FilterLists& lists) {
    if (row > 0 && row < gui::listRowCount(ids::kEntryList))
        gui::selectListRow(ids::kEntryList, row);
    gui::replaceDropDownItems(ids::kCategoryFilter, 1, lists.categories);
    gui::replaceDropDownItems(ids::kPaletteFilter, 1, lists.palettes);
}

} // namespace

void fillListAndFilterBoxes() {
    FilterListsReading filterLists;
    refillAllEntries();
    const FilterLists lists = filterLists.take();
    for (const QString& category : lists.categories)
        gui::appendDropDownItem(ids::kCategoryFilter, category);
    for (const QString& palette : lists.palettes)
        gui::appendDropDownItem(ids::kPaletteFilter, palette);
}

void showAllEntriesAndNewFilterItems(int row) {
    FilterListsReading filterLists;
    refillAllEntries();
    selectRowAndReplaceFilterItems(row, filterLists.take());
}

void showListedEntriesAndFilterItems(ImportListingDraft& listing, int row) {
    std::optional<FilterLists> lists = listing.filterLists();
    std::optional<FilterListsReading> filterLists;
    if (!lists)
        filterLists.emplace();
    listing.rows().putInPlace();
    showFilledRows({}, Fill{});
    selectRowAndReplaceFilterItems(row, lists ? *lists : filterLists->take());
}

void refillAllEntries() {
    fillRowsWhere({});
}

void applyFilter() {
    const bool noCategory = gui::controlText(ids::kCategoryFilter) == kCategoryFilterLabel;
    const bool noPalette = gui::controlText(ids::kPaletteFilter) == kPaletteFilterLabel;
    if (noCategory && noPalette)
        return;
    const QString category = gui::controlText(ids::kCategoryFilter);
    const QString palette = gui::controlText(ids::kPaletteFilter);
    fillRowsWhere(core::entryCondition(noCategory ? std::nullopt : std::optional(category),
                                       noPalette ? std::nullopt : std::optional(palette), std::nullopt));
}

void showAllEntries() {
    gui::selectDropDownItem(ids::kCategoryFilter, 0);
    gui::selectDropDownItem(ids::kPaletteFilter, 0);
    refillAllEntries();
}

void searchWithDialog() {
    search(gui::askForText(kSearchTitle, kSearchPrompt));
}

void search(const QString& term) {
    fillRowsWhere(core::entryCondition(std::nullopt, std::nullopt, term));
}

core::Entry entryInListRow(int row) {
    core::Entry entry;
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column)
        core::entryText(entry, column) = gui::listCellText(ids::kEntryList, row, int(column));
    return entry;
}

core::Entry selectedEntry() {
    return entryInListRow(gui::selectedListRow(ids::kEntryList));
}

QString listRowText(int row) {
    QStringList pieces;
    const int count = gui::listRowPieceCount(ids::kEntryList, row);
    for (int piece = 0; piece < count; ++piece)
        pieces << gui::listCellText(ids::kEntryList, row, piece);
    return pieces.join(u'\n');
}

const core::Sql& shownCondition() {
    return listCondition;
}

bool listRowIsWhole(int row) {
    return gui::listRowPieceCount(ids::kEntryList, row) == int(core::kEntryTextCount);
}

} // namespace app
