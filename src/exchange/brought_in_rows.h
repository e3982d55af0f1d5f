#pragma once

#include "core/entry_statements.h"

#include <cstdint>
#include <optional>
#include <vector>

// The six texts of the rows an import has brought in, as it inserted them, so that an entry repeated within the
// import is confirmed as a repeat in memory instead of by reading its twin back from the collection (a file of
// a million swatches of a few hundred colours spent two thirds of its import on those reads). Only for a table
// that stores exactly the bytes inserted (core::listsRowsAsStored), only rows of texts, and only up to a fixed
// amount of memory: a row not kept here is read back as before.
namespace exchange {

class BroughtInRows {
public:
    // Rows from 'firstRowId' on can be kept: the rowids the import's inserts get in order.
    explicit BroughtInRows(std::int64_t firstRowId);

    void keep(std::int64_t rowId, const core::EntryInserter::Utf8Texts& texts);
    // The row's texts as inserted, or nothing when they are not kept.
    std::optional<core::EntryInserter::Utf8Texts> find(std::int64_t rowId) const;

    // Enough for the distinct entries of any palette file, and little beside an import's own buffers.
    static constexpr std::size_t kMostBytes = std::size_t(32) << 20;

private:
    std::int64_t firstRowId_;
    // For each rowid from the first, where its texts begin in 'bytes_' plus one; 0 for a row not kept.
    std::vector<std::uint32_t> starts_;
    // For each row kept: the six texts' lengths (four bytes each), then their bytes.
    std::vector<char> bytes_;
};

} // namespace exchange
