#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <memory>

// Which entries a collection already holds, so an import can skip an entry equal in all six texts to a stored
// one or to one it brought in earlier. The index keeps only a 64-bit hash and the row id of each entry (16 bytes,
// in a flat table at most half full); a hash match is confirmed by reading that row back, so two different
// entries that happen to share a hash are never taken for twins.
namespace exchange {

std::uint64_t hashEntry(const std::array<QByteArrayView, 6>& texts);

class EntryIndex {
public:
    void add(std::uint64_t hash, std::int64_t rowId);
    std::size_t size() const { return count_; }

    // Calls isSame(rowId) for each row stored under the hash until one answers true.
    template <typename IsSame> bool contains(std::uint64_t hash, IsSame&& isSame) const {
        if (capacity_ == 0)
            return false;
        const std::uint64_t key = keyOf(hash);
        for (std::size_t i = home(key); slots_[i].key != 0; i = (i + 1) & mask())
            if (slots_[i].key == key && isSame(slots_[i].rowId))
                return true;
        return false;
    }

private:
    struct Slot {
        std::uint64_t key = 0; // 0 marks a free slot
        std::int64_t rowId = 0;
    };
    static std::uint64_t keyOf(std::uint64_t hash) { return hash | 1u; }
    // The key's lowest bit is always set, so the slot comes from the bits above it.
    std::size_t home(std::uint64_t key) const { return std::size_t(key >> 1) & mask(); }
    std::size_t mask() const { return capacity_ - 1; }
    void grow();

    // Zero-filled memory from calloc (see entry_index.cpp), so a zero key marks every slot free from the start.
    struct Free {
        void operator()(Slot* table) const;
    };
    std::unique_ptr<Slot[], Free> slots_;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
};

} // namespace exchange
