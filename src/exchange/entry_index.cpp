#include "exchange/entry_index.h"

#include "exchange/large_pages.h"

// The hash compiled into this file, so a short text costs no library call.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdlib>
#include <new>
#include <span>

namespace exchange {

// xxHash's XXH3 for each text, the hash of the texts before it and the text's length as its seed, so ("ab", "c")
// and ("a", "bc") hash apart. Qt's qHashBits, as the system's Qt runs it here, took a fifth of a million-entry
// import; this index needs no hash that withstands chosen keys (a hash match is confirmed by the texts).
std::uint64_t hashEntry(const std::array<QByteArrayView, 6>& texts) {
    std::uint64_t hash = 0x7e55'02a0;
    for (QByteArrayView text : texts)
        hash = XXH3_64bits_withSeed(text.data(), std::size_t(text.size()), hash + std::uint64_t(text.size()));
    return hash;
}

namespace {

// A table of count free slots. calloc hands out a big block as fresh pages that are already zero, so no pass
// clears them; large pages keep a look-up on a random slot from missing the address cache too.
void* zeroedSlots(std::size_t count, std::size_t slotBytes) {
    void* memory = std::calloc(count, slotBytes);
    if (!memory)
        throw std::bad_alloc();
    adviseLargePages(memory, count * slotBytes);
    return memory;
}

} // namespace

void EntryIndex::Free::operator()(Slot* table) const {
    std::free(table);
}

void EntryIndex::add(std::uint64_t hash, std::int64_t rowId) {
    if ((count_ + 1) * 2 > capacity_)
        grow();
    std::size_t i = home(keyOf(hash));
    while (slots_[i].key != 0)
        i = (i + 1) & mask();
    slots_[i] = {keyOf(hash), rowId};
    ++count_;
}

void EntryIndex::grow() {
    const std::unique_ptr<Slot[], Free> old = std::move(slots_);
    const std::size_t oldCapacity = capacity_;
    capacity_ = oldCapacity == 0 ? 1024 : oldCapacity * 2;
    slots_.reset(static_cast<Slot*>(zeroedSlots(capacity_, sizeof(Slot))));
    // The keys are placed directly, without add()'s check for room: the new table has room for all of them.
    for (const Slot& slot : std::span(old.get(), oldCapacity)) {
        if (slot.key == 0)
            continue;
        std::size_t i = home(slot.key);
        while (slots_[i].key != 0)
            i = (i + 1) & mask();
        slots_[i] = slot;
    }
}

} // namespace exchange
