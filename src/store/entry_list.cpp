#include "store/entry_list.h"

#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"
#include "ids/ids.h"
#include "store/colour_db.h"
#include "store/statements.h"
#include "store/utf8_text.h"

#include <array>

namespace store {
namespace {

// Appends column 0 of every row of a list query to a drop-down box.
void appendQueryColumnTo(gui::ControlId dropDown, const QString& query) {
    const ScopedConnection connection;
    runQuery(query);
    while (nextRow())
        gui::appendDropDownItem(dropDown, columnText(0));
}

// Every row of the query appended, on a connection of its own. The list keeps a row as the bytes SQLite hands
// out and converts only the cells it shows, as long as they read the textbook way (the list checks that on its
// copy of the whole row, in one go); a row with a value SQLite converts in its own way is read through that
// conversion instead, so every cell reads as SQLite's UTF-16 text.
void appendRowsOf(const QString& query) {
    const ScopedConnection connection;
    runQuery(query);
    std::array<QByteArrayView, 6> cells;
    QString rowText; // reused for every such row: it keeps its capacity
    while (nextRow()) {
        columnBytes(1, cells);
        if (gui::appendListRowUtf8(ids::kEntryList, cells, isWellFormedUtf8))
            continue;
        rowText.resize(0);
        appendColumnText(1, rowText);
        for (int column = 2; column <= 6; ++column) {
            rowText += u'\n';
            appendColumnText(column, rowText);
        }
        gui::appendListRow(ids::kEntryList, rowText);
    }
}

// The tail every fill shares: rows of the query appended as row texts, focus to the list, first row selected.
void fillRowsFrom(const QString& query) {
    appendRowsOf(query);
    gui::setFocus(ids::kEntryList);
    gui::selectListRow(ids::kEntryList, 0);
}

} // namespace

void fillCategoryFilter() {
    appendQueryColumnTo(ids::kCategoryFilter, categoryListQuery());
}

void fillPaletteFilter() {
    appendQueryColumnTo(ids::kPaletteFilter, paletteListQuery());
}

void refillAllEntries() {
    gui::clearListRows(ids::kEntryList);
    fillRowsFrom(allEntriesQuery());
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
        fillRowsFrom(filterByCategoryQuery(category));
    else if (noCategory)
        fillRowsFrom(filterByPaletteQuery(palette));
    else
        fillRowsFrom(filterByCategoryAndPaletteQuery(category, palette));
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
    fillRowsFrom(searchQuery(term));
}

Entry entryInListRow(int row) {
    Entry entry;
    for (std::size_t column = 0; column < kEntryTextCount; ++column)
        entryText(entry, column) = gui::listCellText(ids::kEntryList, row, int(column));
    return entry;
}

Entry selectedEntry() {
    return entryInListRow(gui::selectedListRow(ids::kEntryList));
}

bool listRowIsWhole(int row) {
    return gui::listRowPieceCount(ids::kEntryList, row) == int(kEntryTextCount);
}

} // namespace store
