#include "app/entry_list.h"

#include "app/detail_panel.h"
#include "app/filter_lists.h"
#include "app/ids.h"
#include "app/import_listing.h"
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

// Why the last read of the collection failed, in words for the user, naming the file.
QString readFailureText(bool partly) {
    const QString file = QFileInfo(QString::fromUtf8(core::kDatabaseFile)).absoluteFilePath();
    if (!QFileInfo::exists(file))
        return QStringLiteral("Die Sammlung %1 gibt es nicht.\rEine leere legt „tessora-db init“ an, die Beispiele "
                              "„tessora-db init --sample“;\roder Tessora über „tessora“ starten, das seine Sammlung "
                              "in seinem eigenen Ordner hat.")
            .arg(file);
    const core::Failure failure = core::failureOf(core::lastResultCode());
    const QString keeps = partly ? QStringLiteral("Die Liste zeigt, was sich lesen ließ.")
                                 : QStringLiteral("Die Liste bleibt, wie sie war.");
    if (failure == core::Failure::Busy || failure == core::Failure::Locked)
        return QStringLiteral("Die Sammlung %1 ist gesperrt: ein anderes Programm schreibt gerade hinein.\r%2")
            .arg(file, keeps);
    return QStringLiteral("Die Sammlung %1 lässt sich nicht%2 lesen (%3).\r%4")
        .arg(file, partly ? QStringLiteral(" ganz") : QString(),
             core::databaseReason(core::lastResultCode(), core::lastErrorMessage()), keeps);
}

enum class Fill { Done, FailedAtOnce, FailedPartly };

bool readFailed() {
    return core::failureOf(core::lastResultCode()) != core::Failure::None;
}

// Every row of the query appended, on a connection of its own, in place of the list's rows. The list is emptied
// only once the first row (or the end) has been read: a collection that cannot be read leaves the list as it was.
// The list keeps a row as the bytes SQLite hands out and converts only the cells it shows, as long as they read
// the textbook way (the list checks that on its copy of the whole row, in one go); a row with a value SQLite
// converts in its own way is read through that conversion instead, so every cell reads as SQLite's UTF-16 text.
Fill replaceRowsWith(const QString& query) {
    const core::ScopedConnection connection;
    if (!connection.isOpen() || !core::runQuery(query))
        return Fill::FailedAtOnce;
    bool hasRow = core::nextRow();
    if (!hasRow && readFailed())
        return Fill::FailedAtOnce;
    gui::clearListRows(ids::kEntryList);
    std::array<QByteArrayView, 6> cells;
    QString rowText; // reused for every such row: it keeps its capacity
    for (; hasRow; hasRow = core::nextRow()) {
        core::columnBytes(1, cells);
        if (gui::appendListRowUtf8(ids::kEntryList, cells, core::isWellFormedUtf8))
            continue;
        rowText.resize(0);
        core::appendColumnText(1, rowText);
        for (int column = 2; column <= 6; ++column) {
            rowText += u'\n';
            core::appendColumnText(column, rowText);
        }
        gui::appendListRow(ids::kEntryList, rowText);
    }
    return readFailed() ? Fill::FailedPartly : Fill::Done;
}

QString listCondition;

// The tail every fill shares: the query's rows in place of the list's, focus to the list, first row selected.
// Every list query is the all-entries query with or without a condition; the condition is kept, so a row can
// be found again by its place in the list. A read that fails says so (the list is then as it was, or holds
// what could be read): an unreadable collection must never look like an empty one.
void showFilledRows(const QString& condition, Fill fill) {
    listCondition = condition;
    gui::setFocus(ids::kEntryList);
    gui::selectListRow(ids::kEntryList, 0);
    // An empty list selects nothing, so no change event follows: the panel is told here, or it would go on
    // showing an entry the list no longer has.
    if (gui::listRowCount(ids::kEntryList) == 0)
        refreshDetails(selectedEntry());
    if (fill == Fill::FailedPartly)
        gui::showMessage(kReadErrorTitle, readFailureText(true));
}

void fillRowsFrom(const QString& query) {
    Q_ASSERT(query.startsWith(core::allEntriesQuery()));
    const Fill fill = replaceRowsWith(query);
    if (fill == Fill::FailedAtOnce) {
        gui::showMessage(kReadErrorTitle, readFailureText(false));
        return;
    }
    showFilledRows(query.sliced(core::allEntriesQuery().size()), fill);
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
    showFilledRows(QString(), Fill::Done);
    selectRowAndReplaceFilterItems(row, lists ? *lists : filterLists->take());
}

void refillAllEntries() {
    fillRowsFrom(core::allEntriesQuery());
}

void applyFilter() {
    const bool noCategory = gui::controlText(ids::kCategoryFilter) == kCategoryFilterLabel;
    const bool noPalette = gui::controlText(ids::kPaletteFilter) == kPaletteFilterLabel;
    if (noCategory && noPalette)
        return;
    const QString category = gui::controlText(ids::kCategoryFilter);
    const QString palette = gui::controlText(ids::kPaletteFilter);
    if (noPalette)
        fillRowsFrom(core::filterByCategoryQuery(category));
    else if (noCategory)
        fillRowsFrom(core::filterByPaletteQuery(palette));
    else
        fillRowsFrom(core::filterByCategoryAndPaletteQuery(category, palette));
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
    fillRowsFrom(core::searchQuery(term));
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

const QString& shownCondition() {
    return listCondition;
}

bool listRowIsWhole(int row) {
    return gui::listRowPieceCount(ids::kEntryList, row) == int(core::kEntryTextCount);
}

} // namespace app
