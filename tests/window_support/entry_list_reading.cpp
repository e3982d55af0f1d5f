/*
 * Reads the entry list's cells through the gui layer, by row or by column, and works out the cells
 * the list should show for stored rows, so tests can compare the two.
 */
#include "window_support/entry_list_reading.h"

#include "app/ids.h"
#include "core/entry.h"
#include "gui/list_view.h"
#include "support/direct_connection.h"

namespace testing_support {

namespace {
// One column per entry text. shownCells cuts or pads every row to this count.
constexpr int kColumns = int(core::kEntryTextCount);
}

QStringList listRow(int row) {
    QStringList cells;
    for (int column = 0; column < kColumns; ++column)
        cells << gui::listCellText(ids::kEntryList, row, column);
    return cells;
}

std::vector<QStringList> listRows() {
    std::vector<QStringList> rows;
    for (int row = 0; row < gui::listRowCount(ids::kEntryList); ++row)
        rows.push_back(listRow(row));
    return rows;
}

QStringList listColumn(int column) {
    QStringList texts;
    for (int row = 0; row < gui::listRowCount(ids::kEntryList); ++row)
        texts << gui::listCellText(ids::kEntryList, row, column);
    return texts;
}

QStringList shownCells(const QStringList& stored) {
    QStringList texts;
    for (const QString& text : stored)
        texts << (text == kNullMark ? QString() : text);
    // Joining and splitting moves every text after a line break one column on. {"a","b\nc","d"}
    // becomes "a","b","c","d", and resize then drops the overflow or pads with empty strings.
    QStringList cells = texts.join(u'\n').split(u'\n');
    cells.resize(kColumns);
    return cells;
}

std::vector<QStringList> shownRows(const std::vector<QStringList>& stored) {
    std::vector<QStringList> shown;
    for (const QStringList& row : stored)
        shown.push_back(shownCells(row));
    return shown;
}

} // namespace testing_support
