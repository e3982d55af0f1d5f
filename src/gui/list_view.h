#pragma once

#include "gui/id_types.h"
#include "gui/row_store.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The entry list: a report-style list view with column titles, one selected row at a time and grid lines
// (createListView is declared with the other controls). It shows its rows as they were appended, or in an order
// the program gives it; every row number below is a row as appended ("stored row"), wherever the order shows it.
//
// Its change events follow one rule: the list remembers the row it last reported. Selecting a row (mouse,
// keyboard or program) reports it; a left or right click that leaves no row selected reports -1 once.
// A right click raises its own event after those. Removing rows raises nothing.
namespace gui {

void clearListRows(ControlId id);

// Appends one row given as its row text; the list splits it at each line feed into its columns.
// Appends are shown to the view in one step at the next toolkit pass, so a fill of a million rows
// costs one model update instead of a million.
void appendListRow(ControlId id, QStringView rowText);

// Whether UTF-8 bytes read the textbook way, exactly as the source of the row reads them itself.
using Utf8Check = bool (*)(const unsigned char* bytes, int count);

// Appends one row given as the UTF-8 bytes of its cells: the same row as appendListRow with the cells' texts joined
// by line feeds, kept as bytes and converted only when a cell is read (a leading U+FEFF stays a character). Only
// when 'readsAsText' accepts the joined bytes; false, and nothing appended, when it does not. The check runs on
// the list's own copy of the row, so the bytes are read once more right where they were written.
bool appendListRowUtf8(ControlId id, std::span<const QByteArrayView> cells, Utf8Check readsAsText);

class RowStore;

// Rows gathered beside a list while it goes on showing its own, then put in their place in one go: an import
// gathers the rows it stores, and the list changes only once they are committed. A draft that is never put in
// place changes nothing. It may be filled on a thread other than the window's, one thread at a time; it is put
// in place on the window's thread.
class ListDraft {
public:
    explicit ListDraft(ControlId id);
    ListDraft(const ListDraft&) = delete;
    ListDraft& operator=(const ListDraft&) = delete;
    ~ListDraft();

    // The same row as appendListRowUtf8 appends, kept only when 'readsAsText' accepts it.
    bool appendUtf8(std::span<const QByteArrayView> cells, Utf8Check readsAsText);
    // The gathered rows in place of the list's, as after clearListRows and their appends; the draft is then empty.
    void putInPlace();

private:
    ControlId id_;
    std::unique_ptr<RowStore> rows_;
};

// The colour a text stands for, as a colour integer (core/colour_integer.h's byte layout). The program decides
// how a text reads as a colour; the list only paints what it is given.
using ColourOfText = std::int32_t (*)(QStringView text);

// The given columns show a small chip of their cell text's colour before the text. The chip and the gap after it
// take the room of the cell's text margins, so a text that fits the column without a chip still shows whole.
void showColourChips(ControlId id, std::span<const int> columns, ColourOfText colourOf);

int listRowCount(ControlId id);

// Shows the stored rows in the given order: storedRowsInOrder[i] is the row shown i-th. Anything but each stored row
// exactly once shows them as stored, as does an empty order; new rows (a clear, a fill) come as stored too. The
// selected row stays selected and in view, and no change is reported for it.
void setListOrder(ControlId id, std::vector<int> storedRowsInOrder);
// Paints the list as it is now at once: in the middle of an action, what of a new order is ready (its first screen)
// shows while the rest is made.
void paintListNow(ControlId id);
// The stored row shown at the top, -1 for an empty list.
int firstShownListRow(ControlId id);
// A column after the list's own showing a number for each stored row ('values' by stored row; NaN shows nothing),
// with 'decimals' decimals; an empty title takes it away. It goes with the rows, like an order.
void setListNumberColumn(ControlId id, const QString& title, std::vector<double> values, int decimals);
// A click on the title of column i posts commands[i]; no commands, no clicks.
void setListHeaderCommands(ControlId id, std::vector<CommandId> commands);
// The column whose title shows the sort mark and which way it points; -1 shows none.
void showListSortIndicator(ControlId id, int column, bool descending);

// The selected row, or -1.
int selectedListRow(ControlId id);

// Selects a row and reports it; an index outside the list selects nothing.
void selectListRow(ControlId id, int row);

// A cell shows at most this many characters of its text, then "…": every paint lays out what a cell shows, and a
// cell of millions of characters froze the window for seconds. What the list holds stays whole.
constexpr qsizetype kMaxShownCellChars = 1000;

// A cell's whole text, as stored (not cut like the view shows it); row -1 gives the column's title.
QString listCellText(ControlId id, int row, int column);

// The rows a list holds, every one of them shown: for work that reads many cells, on other threads too while the
// list's own thread waits for it (nothing changes the rows meanwhile). Null when there is no such list.
const RowStore* listRows(ControlId id);

// How many line-feed separated pieces the row was appended with (0 for a row that does not exist). A row text
// made of more pieces than the list has columns held a line feed inside one of its values.
int listRowPieceCount(ControlId id, int row);

// Shows the rows appended since the last toolkit pass to their views (the event queue calls it).
void publishPendingListRows();

namespace detail {
// Shows every list's rows stored so far, in the middle of a fill, and lays the views out for a paint pass;
// with 'paint', each list also paints what of it the new rows changed.
void showListRowsSoFar(bool paint);
} // namespace detail

} // namespace gui
