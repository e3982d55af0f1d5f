// Feeds arbitrary bytes, as a row's cells joined by line feeds, to the one-walk reading of a row's cells: each
// cell it gives must be the piece a plain split at the line feeds gives. The row is copied into a block of its
// exact size, so a read past its end is a read past a heap block.
#include "gui/row_store.h"

#include <QByteArrayView>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 1 || size > 1 << 12)
        return 0;
    const int firstColumn = data[0] % 10;
    const auto row = std::make_unique<char[]>(size - 1);
    std::memcpy(row.get(), data + 1, size - 1);
    const QByteArrayView bytes(row.get(), qsizetype(size - 1));
    std::array<QByteArrayView, 3> cells;
    gui::RowStore::cellsOfRow(bytes, firstColumn, cells);
    // The plain split, by hand: piece i lies between the i-th and the next line feed.
    qsizetype start = 0;
    int column = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n')
            continue;
        if (column >= firstColumn && column < firstColumn + 3) {
            const QByteArrayView cell = cells[std::size_t(column - firstColumn)];
            if (cell.data() != bytes.data() + start || cell.size() != i - start)
                std::abort();
        }
        ++column;
        start = i + 1;
    }
    // Cells past the row's last piece are empty.
    for (int missing = column; missing < firstColumn + 3; ++missing)
        if (missing >= firstColumn && !cells[std::size_t(missing - firstColumn)].isEmpty())
            std::abort();
    return 0;
}
