#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace gui {

// The rows of a list view, kept compactly: row texts ("a\nb\nc…") packed into large chunks, split into cells
// and converted only when a cell is read (the view reads only the cells it shows). A row that arrives as the
// UTF-8 bytes of its cells (every row of a list filled from the database whose texts are well-formed) is kept
// as those bytes; a row that arrives as UTF-16 text is kept in UTF-16. A million rows cost their bytes plus
// eight bytes each, and growing never copies what is already stored.
//
// Clearing keeps the chunks for the next fill: a refill of the same list then writes into memory that is
// already there instead of faulting in fresh pages. Chunks the last fill did not need are given back by
// releaseUnused().
class RowStore {
public:
    void clear();
    void append(QStringView rowText);
    // A row given as the UTF-8 bytes of its cells, kept when 'readsAsText' accepts them joined by line feeds
    // (false, and nothing kept, otherwise). A cell reads as the textbook conversion of its bytes, a leading U+FEFF
    // kept as the character it is (Qt's plain UTF-8 reading would take it for a byte order mark and drop it).
    bool appendUtf8(std::span<const QByteArrayView> cells, bool (*readsAsText)(const unsigned char*, int));
    void releaseUnused();
    int rowCount() const { return int(rows_.size()); }

    // The text of one cell: the piece of the row text between the column-th and the next line feed.
    // A row with fewer pieces gives the empty text for the missing columns.
    QString cell(int row, int column) const;
    // At most the first maxChars UTF-16 units of the cell (never half a surrogate pair), converting no more of a
    // long cell than that needs; 'cut' says whether anything was left off.
    QString cellStart(int row, int column, qsizetype maxChars, bool& cut) const;

    // A cell's UTF-8 bytes as cell() reads them (a leading U+FEFF kept).
    static QString textOfUtf8(QByteArrayView utf8);
    // The cells from 'firstColumn' on of a row's UTF-8 bytes as forEachRowUtf8() gives them, one for each place of
    // 'cells' (empty views for missing ones), read in one walk over the row.
    static void cellsOfRow(QByteArrayView rowUtf8, int firstColumn, std::span<QByteArrayView> cells);

    // visit(row, bytes) for the rows from 'begin' to 'end' in order: the row's UTF-8 bytes (its cells joined by
    // line feeds), or a null view for a row kept as UTF-16. For scans over many rows: each row's chunk is followed
    // from the one before, not looked up.
    template <typename Visit> void forEachRowUtf8(int begin, int end, Visit&& visit) const {
        begin = std::max(begin, 0);
        end = std::min(end, rowCount());
        if (begin >= end)
            return;
        // As rowStart(): the last chunk begun at or before the row.
        std::size_t chunk =
            std::size_t(std::upper_bound(chunkFirstRows_.begin(), chunkFirstRows_.end(), std::uint32_t(begin)) -
                        chunkFirstRows_.begin()) -
            1;
        for (int row = begin; row < end; ++row) {
            while (chunk + 1 < chunkFirstRows_.size() && chunkFirstRows_[chunk + 1] <= std::uint32_t(row))
                ++chunk;
            const RowSpan& span = rows_[std::size_t(row)];
            if (span.length & kWide)
                visit(row, QByteArrayView());
            else
                visit(row, QByteArrayView(chunks_[chunk].bytes.get() + span.offset, qsizetype(span.length)));
        }
    }

    // How many pieces the row text has: one more than its line feeds.
    int pieceCount(int row) const;

private:
    // One block of row texts. Blocks are 2 MiB and aligned to it, so the kernel can back each with one huge
    // page: filling a million rows then costs a hundred page faults instead of tens of thousands.
    struct Chunk {
        struct Free {
            void operator()(char* block) const;
        };
        std::unique_ptr<char[], Free> bytes;
        std::size_t capacity = 0;
        std::size_t size = 0;
    };
    static Chunk makeChunk(std::size_t atLeastBytes);

    // A row does not keep the number of its chunk (four bytes more a row): rows fill the chunks in order, so a
    // row's chunk is the last one begun at or before it (chunkFirstRows_).
    struct RowSpan {
        std::uint32_t offset; // in bytes within its chunk; even for a UTF-16 row
        std::uint32_t length; // in bytes for a UTF-8 row, in characters for a UTF-16 row (marked with kWide)
    };
    static constexpr std::uint32_t kWide = std::uint32_t(1) << 31;
    // Longer rows are cut here, so that a span's offset and length always fit their 32 bits. Only values near
    // SQLite's limit of a gigabyte each can make such a row, and no list cell could show it anyway. A UTF-8 row
    // that long is converted and kept as UTF-16, so it is cut at the same character as any other.
    static constexpr std::size_t kLongestRow = std::size_t(1) << 30;

    // Room for 'bytes' more bytes (plus one for aligning a UTF-16 row) at the end of the chunk in use.
    Chunk& chunkWithRoomFor(std::size_t bytes);

    // Where the row's bytes begin.
    const char* rowStart(int row) const;

    std::vector<Chunk> chunks_;
    std::size_t chunksInUse_ = 0;
    std::vector<std::uint32_t> chunkFirstRows_; // for each chunk in use, the index of the first row begun in it
    std::vector<RowSpan> rows_;
};

} // namespace gui
