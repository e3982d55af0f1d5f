#include "exchange/brought_in_rows.h"

#include <cstring>

namespace exchange {

// The room for the texts is taken at once: growing it by doubling would copy them and hold both copies for a
// moment. Only what is written takes memory.
BroughtInRows::BroughtInRows(std::int64_t firstRowId) : firstRowId_(firstRowId) {
    bytes_.reserve(kMostBytes);
}

void BroughtInRows::keep(std::int64_t rowId, const core::EntryInserter::Utf8Texts& texts) {
    if (rowId < firstRowId_)
        return;
    std::size_t size = texts.size() * sizeof(std::uint32_t);
    for (const QByteArrayView text : texts)
        size += std::size_t(text.size());
    const auto index = std::uint64_t(rowId - firstRowId_);
    // Rowids come one after the other; far beyond the last one, the row is simply not kept.
    if (bytes_.size() + size > kMostBytes || index > starts_.size() + 1024)
        return;
    if (index >= starts_.size())
        starts_.resize(std::size_t(index) + 1, 0);
    starts_[std::size_t(index)] = std::uint32_t(bytes_.size() + 1);
    for (const QByteArrayView text : texts) {
        const auto length = std::uint32_t(text.size());
        const char* lengthBytes = reinterpret_cast<const char*>(&length);
        bytes_.insert(bytes_.end(), lengthBytes, lengthBytes + sizeof length);
    }
    for (const QByteArrayView text : texts)
        bytes_.insert(bytes_.end(), text.begin(), text.end());
}

std::optional<core::EntryInserter::Utf8Texts> BroughtInRows::find(std::int64_t rowId) const {
    if (rowId < firstRowId_ || std::uint64_t(rowId - firstRowId_) >= starts_.size())
        return std::nullopt;
    const std::uint32_t start = starts_[std::size_t(rowId - firstRowId_)];
    if (start == 0)
        return std::nullopt;
    const char* lengths = bytes_.data() + (start - 1);
    const char* text = lengths + core::kEntryTextCount * sizeof(std::uint32_t);
    core::EntryInserter::Utf8Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::uint32_t length = 0;
        std::memcpy(&length, lengths + i * sizeof length, sizeof length);
        texts[i] = QByteArrayView(text, qsizetype(length));
        text += length;
    }
    return texts;
}

} // namespace exchange
