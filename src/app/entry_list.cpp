#include "app/entry_list.h"

#include "app/detail_panel.h"
#include "app/ids.h"
#include "core/colour_db.h"
#include "core/statements.h"
#include "core/utf8_text.h"
#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"

#include <array>

namespace app {
namespace {

// Appends column 0 of every row of a list query to a drop-down box.
void appendQueryColumnTo(gui::ControlId dropDown, const QString& query) {
    const core::ScopedConnection connection;
    core::runQuery(query);
    while (core::nextRow())
        gui::appendDropDownItem(dropDown, core::columnText(0));
}

// Every row of the query appended, on a connection of its own. The list keeps a row as the bytes SQLite hands
// out and converts only the cells it shows, as long as they read the textbook way (the list checks that on its
// copy of the whole row, in one go); a row with a value SQLite converts in its own way is read through that
// conversion instead, so every cell reads as SQLite's UTF-16 text.
void appendRowsOf(const QString& query) {
    const core::ScopedConnection connection;
    core::runQuery(query);
    std::array<QByteArrayView, 6> cells;
    QString rowText; // reused for every such row: it keeps its capacity
    while (core::nextRow()) {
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
}

// Column 0 of every row of a list query.
QStringList queryColumn(const QString& query) {
    const core::ScopedConnection connection;
    core::runQuery(query);
    QStringList texts;
    while (core::nextRow())
        texts << core::columnText(0);
    return texts;
}

QString listCondition;

// The tail every fill shares: rows of the query appended as row texts, focus to the list, first row selected.
// Every list query is the all-entries query with or without a condition; the condition is kept, so a row can
// be found again by its place in the list.
void fillRowsFrom(const QString& query) {
    Q_ASSERT(query.startsWith(core::allEntriesQuery()));
    listCondition = query.sliced(core::allEntriesQuery().size());
    appendRowsOf(query);
    gui::setFocus(ids::kEntryList);
    gui::selectListRow(ids::kEntryList, 0);
    // An empty list selects nothing, so no change event follows: the panel is told here, or it would go on
    // showing an entry the list no longer has.
    if (gui::listRowCount(ids::kEntryList) == 0)
        refreshDetails(selectedEntry());
}

} // namespace

void fillCategoryFilter() {
    appendQueryColumnTo(ids::kCategoryFilter, core::categoryListQuery());
}

void fillPaletteFilter() {
    appendQueryColumnTo(ids::kPaletteFilter, core::paletteListQuery());
}

void refreshFilterLists() {
    gui::replaceDropDownItems(ids::kCategoryFilter, 1, queryColumn(core::categoryListQuery()));
    gui::replaceDropDownItems(ids::kPaletteFilter, 1, queryColumn(core::paletteListQuery()));
}

QStringList storedCategories() {
    return queryColumn(core::categoryListQuery());
}

void showAllEntriesSelecting(int row) {
    refillAllEntries();
    if (row > 0 && row < gui::listRowCount(ids::kEntryList))
        gui::selectListRow(ids::kEntryList, row);
}

void refillAllEntries() {
    gui::clearListRows(ids::kEntryList);
    fillRowsFrom(core::allEntriesQuery());
}

void applyFilter() {
    const bool noCategory = gui::controlText(ids::kCategoryFilter) == kCategoryFilterLabel;
    const bool noPalette = gui::controlText(ids::kPaletteFilter) == kPaletteFilterLabel;
    if (noCategory && noPalette)
        return;
    gui::clearListRows(ids::kEntryList);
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
    gui::clearListRows(ids::kEntryList);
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
