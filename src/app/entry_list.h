#pragma once

#include "core/database.h"
#include "core/entry.h"

#include <QString>
#include <QStringList>

// Which entries the entry list shows: all of them, one category and/or palette, or a search result.
// Every action reads the database afresh and replaces the whole list; the first row of a non-empty result
// is selected, and its change event refreshes the detail panel once the action has returned.
namespace app {

class ImportListingDraft;

inline const QString kCategoryFilterLabel = QStringLiteral("Filter: nach Kategorie");
inline const QString kPaletteFilterLabel = QStringLiteral("Filter: nach Pallette");
inline const QString kSearchTitle = QStringLiteral("Tessora Suche");
inline const QString kSearchPrompt = QStringLiteral("Bitte einen Suchbegriff eingeben");

// Start-up: every entry, and the collection's categories / palettes behind the filter boxes' labels. The boxes'
// items are read beside the list's fill (see filter_lists.h).
void fillListAndFilterBoxes();

void refillAllEntries();

// After the collection changed (an import): every entry, the given row selected instead of the first (its change
// event refreshes the panel), and the filter boxes' items read afresh, beside the list's fill; what each box
// shows stays selected while it is still there.
void showAllEntriesAndNewFilterItems(int row);

// The same after an import that was told of every row the collection now lists (app/import_listing.h): its
// rows in place of the list's, and the filter boxes' items it gathered, or where it could not, read afresh.
void showListedEntriesAndFilterItems(ImportListingDraft& listing, int row);

// "Filter": narrows the list to the chosen category and/or palette; with both labels shown it does nothing.
void applyFilter();

// "Alle anzeigen": both boxes back to their labels, then every entry. The caller refreshes the detail panel.
void showAllEntries();

// Asks for a term, then searches with it (Escape searches with the empty term).
void searchWithDialog();
void search(const QString& term);

// The entry a list row shows, read back from its cells; row -1 gives the column titles.
core::Entry entryInListRow(int row);
core::Entry selectedEntry();

// Whether a row's texts are the stored entry's own: a stored text with a line feed shifts the row's cells.
bool listRowIsWhole(int row);

// The row as the list keeps it: its stored texts joined by line feeds, whatever they hold.
QString listRowText(int row);

// What the list shows: an empty condition for every entry, else that of the filter or search that filled it.
// The rows of core::listQuery() with this condition are the list's rows, in the list's order.
const core::Sql& shownCondition();

} // namespace app
