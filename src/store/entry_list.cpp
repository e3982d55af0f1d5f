#include "store/entry_list.h"

#include "gui/controls.h"
#include "gui/dialogs.h"
#include "gui/list_view.h"
#include "ids/ids.h"
#include "store/colour_db.h"
#include "store/statements.h"

namespace store {
namespace {

// Appends column 0 of every row of a list query to a drop-down box.
void appendQueryColumnTo(gui::ControlId dropDown, const QString& query) {
    const ScopedConnection connection;
    runQuery(query);
    while (nextRow())
        gui::appendDropDownItem(dropDown, columnText(0));
}

// Every row of the query appended as its row text, on a connection of its own.
void appendRowsOf(const QString& query) {
    const ScopedConnection connection;
    runQuery(query);
    QString rowText; // reused for every row: it keeps its capacity
    while (nextRow()) {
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
