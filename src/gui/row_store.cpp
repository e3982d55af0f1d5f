#include "gui/row_store.h"

#include "gui/large_blocks.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace gui {
namespace {

constexpr std::size_t kChunkBytes = std::size_t(2) << 20;

// Well-formed UTF-8 as text, a leading U+FEFF included.
QString fromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

// memcpy for the short texts of a row (a colour is a dozen bytes): two overlapping fixed-size copies instead of
// a call into the library for each cell.
void copyBytes(char* out, const char* in, std::size_t count) {
    if (count >= 8 && count <= 16) {
        std::memcpy(out, in, 8);
        std::memcpy(out + count - 8, in + count - 8, 8);
    } else if (count >= 4 && count < 8) {
        std::memcpy(out, in, 4);
        std::memcpy(out + count - 4, in + count - 4, 4);
    } else if (count > 16) {
        std::memcpy(out, in, count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = in[i];
    }
}

} // namespace

void RowStore::Chunk::Free::operator()(char* block) const {
    freeLargeBlock(block);
}

RowStore::Chunk RowStore::makeChunk(std::size_t atLeastBytes) {
    const std::size_t bytes = (atLeastBytes + kChunkBytes - 1) / kChunkBytes * kChunkBytes;
    void* block = allocateLargeBlock(bytes, kChunkBytes);
    Chunk chunk;
    chunk.bytes.reset(static_cast<char*>(block));
    chunk.capacity = bytes;
    return chunk;
}

void RowStore::clear() {
    for (Chunk& chunk : chunks_)
        chunk.size = 0; // the memory stays for the next fill
    chunksInUse_ = 0;
    chunkFirstRows_.clear();
    rows_.clear();
}

void RowStore::releaseUnused() {
    chunks_.resize(chunksInUse_);
    if (rows_.capacity() > 2 * rows_.size() + 1024)
        rows_.shrink_to_fit();
}

RowStore::Chunk& RowStore::chunkWithRoomFor(std::size_t bytes) {
    const std::size_t needed = bytes + 1;
    const auto fits = [needed](const Chunk& chunk) {
        return chunk.capacity - chunk.size >= needed;
    };
    if (chunksInUse_ == 0 || !fits(chunks_[chunksInUse_ - 1])) {
        // Take the next kept chunk if the row fits into it, else make one (large enough for a long row).
        if (chunksInUse_ == chunks_.size())
            chunks_.push_back(makeChunk(needed));
        else if (!fits(chunks_[chunksInUse_]))
            chunks_[chunksInUse_] = makeChunk(needed);
        ++chunksInUse_;
        chunkFirstRows_.push_back(std::uint32_t(rows_.size()));
    }
    return chunks_[chunksInUse_ - 1];
}

void RowStore::append(QStringView rowText) {
    if (rowText.size() > qsizetype(kLongestRow))
        rowText = rowText.first(qsizetype(kLongestRow));
    const auto length = std::size_t(rowText.size());
    Chunk& chunk = chunkWithRoomFor(length * sizeof(char16_t));
    const std::size_t offset = (chunk.size + 1) & ~std::size_t(1); // char16_t needs an even address
    if (length > 0) // an empty view may have no data pointer at all, which memcpy must not be given
        std::memcpy(chunk.bytes.get() + offset, rowText.utf16(), length * sizeof(char16_t));
    rows_.push_back({std::uint32_t(offset), std::uint32_t(length) | kWide});
    chunk.size = offset + length * sizeof(char16_t);
}

bool RowStore::appendUtf8(std::span<const QByteArrayView> cells, bool (*readsAsText)(const unsigned char*, int)) {
    std::size_t length = cells.empty() ? 0 : cells.size() - 1; // the line feeds
    for (QByteArrayView cell : cells)
        length += std::size_t(cell.size());
    if (length > kLongestRow) {
        QString rowText;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!readsAsText(reinterpret_cast<const unsigned char*>(cells[i].data()), int(cells[i].size())))
                return false;
            rowText += (i ? QStringLiteral("\n") : QString()) + fromUtf8(cells[i]);
        }
        append(rowText);
        return true;
    }
    Chunk& chunk = chunkWithRoomFor(length);
    char* out = chunk.bytes.get() + chunk.size;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            *out++ = '\n';
        copyBytes(out, cells[i].data(), std::size_t(cells[i].size())); // no address given for NULL, but no bytes
        out += cells[i].size();
    }
    // Line feeds are ASCII, so the joined bytes read the textbook way exactly when each cell's bytes do.
    const char* start = chunk.bytes.get() + chunk.size;
    if (!readsAsText(reinterpret_cast<const unsigned char*>(start), int(length)))
        return false; // the row is not kept: the next one is written over it
    rows_.push_back({std::uint32_t(chunk.size), std::uint32_t(length)});
    chunk.size += length;
    return true;
}

namespace {

// The cells of one stored row, in either form: 'Text' is QByteArrayView (UTF-8) or QStringView.
qsizetype lineFeedIn(QStringView text) {
    return text.indexOf(u'\n');
}
qsizetype lineFeedIn(QByteArrayView bytes) {
    return bytes.indexOf('\n');
}

template <typename Text> Text pieceOf(Text rest, int column) {
    for (int i = 0; i < column; ++i) {
        const qsizetype lineFeed = lineFeedIn(rest);
        if (lineFeed < 0)
            return {};
        rest = rest.sliced(lineFeed + 1);
    }
    const qsizetype lineFeed = lineFeedIn(rest);
    return lineFeed < 0 ? rest : rest.first(lineFeed);
}

} // namespace

const char* RowStore::rowStart(int row) const {
    // The last chunk begun at or before the row: a chunk begun for a row that was then not kept holds no row, and
    // the next chunk begins at the same row.
    const auto after = std::upper_bound(chunkFirstRows_.begin(), chunkFirstRows_.end(), std::uint32_t(row));
    const auto chunk = std::size_t(after - chunkFirstRows_.begin()) - 1;
    return chunks_[chunk].bytes.get() + rows_[std::size_t(row)].offset;
}

int RowStore::pieceCount(int row) const {
    if (row < 0 || row >= rowCount())
        return 0;
    const RowSpan& span = rows_[std::size_t(row)];
    const char* start = rowStart(row);
    const auto length = qsizetype(span.length & ~kWide);
    if (span.length & kWide)
        return int(QStringView(reinterpret_cast<const char16_t*>(start), length).count(u'\n')) + 1;
    return int(QByteArrayView(start, length).count('\n')) + 1;
}

QString RowStore::cellStart(int row, int column, qsizetype maxChars, bool& cut) const {
    cut = false;
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const RowSpan& span = rows_[std::size_t(row)];
    const char* start = rowStart(row);
    const auto length = qsizetype(span.length & ~kWide);
    QString text;
    if (span.length & kWide) {
        const QStringView piece = pieceOf(QStringView(reinterpret_cast<const char16_t*>(start), length), column);
        cut = piece.size() > maxChars;
        text = piece.first(std::min(piece.size(), maxChars + 1)).toString();
    } else {
        // A UTF-16 unit takes at most three bytes (a surrogate pair four for two), so maxChars + 1 units lie within
        // three bytes a unit; a sequence cut by the slice lies beyond them.
        const QByteArrayView piece = pieceOf(QByteArrayView(start, length), column);
        const qsizetype bytes = std::min(piece.size(), 3 * (maxChars + 1));
        text = fromUtf8(piece.first(bytes));
        cut = bytes < piece.size() || text.size() > maxChars;
    }
    if (text.size() > maxChars) {
        cut = true;
        text.truncate(text[maxChars - 1].isHighSurrogate() ? maxChars - 1 : maxChars);
    }
    return text;
}

QString RowStore::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const RowSpan& span = rows_[std::size_t(row)];
    const char* start = rowStart(row);
    const auto length = qsizetype(span.length & ~kWide);
    if (span.length & kWide)
        return pieceOf(QStringView(reinterpret_cast<const char16_t*>(start), length), column).toString();
    return fromUtf8(pieceOf(QByteArrayView(start, length), column));
}

QString RowStore::textOfUtf8(QByteArrayView utf8) {
    return fromUtf8(utf8);
}

void RowStore::cellsOfRow(QByteArrayView rowUtf8, int firstColumn, std::span<QByteArrayView> cells) {
    std::fill(cells.begin(), cells.end(), QByteArrayView());
    if (firstColumn < 0 || cells.empty())
        return;
    const int endColumn = firstColumn + int(cells.size());
    const char* const begin = rowUtf8.data();
    const char* const end = begin + rowUtf8.size();
    const char* pieceStart = begin;
    int column = 0;
    // Ends the piece at 'lineFeed'; false once the last wanted piece is found.
    const auto endPiece = [&](const char* lineFeed) {
        if (column >= firstColumn)
            cells[std::size_t(column - firstColumn)] = QByteArrayView(pieceStart, lineFeed - pieceStart);
        pieceStart = lineFeed + 1;
        return ++column < endColumn;
    };
    // The line feeds of eight bytes at a time (a cell is a dozen bytes or so, too short for a library call each):
    // the top bit of each byte that is '\n', exact for every byte, as no carry crosses into the next one.
    constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
    const char* at = begin;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        word = qFromLittleEndian(word) ^ (kEveryByte * '\n');
        std::uint64_t lineFeeds = ~(((word & (kEveryByte * 0x7F)) + kEveryByte * 0x7F) | word) & (kEveryByte * 0x80);
        for (; lineFeeds != 0; lineFeeds &= lineFeeds - 1)
            if (!endPiece(at + std::countr_zero(lineFeeds) / 8))
                return;
    }
    for (; at < end; ++at)
        if (*at == '\n' && !endPiece(at))
            return;
    if (column >= firstColumn)
        cells[std::size_t(column - firstColumn)] = QByteArrayView(pieceStart, end - pieceStart);
}

} // namespace gui
