#pragma once

#include "colour/spaces.h"

#include <cstdint>
#include <optional>
#include <vector>

// Colours as the scans carry them (red + 256 × green + 65536 × blue, core::cleanColourOf), and the differences
// of recent ones, remembered: a collection names the same colours again and again.
namespace exchange {

inline colour::Rgb8 bytesOf(std::uint32_t packed) {
    return {std::uint8_t(packed & 0xFF), std::uint8_t((packed >> 8) & 0xFF), std::uint8_t(packed >> 16)};
}

// The difference each of the last colours met had, one per slot of a table of 2^SlotBits slots: a colour takes its
// slot from the one before it there. Small enough for the processor's cache at 2^12 slots.
template <int SlotBits> class RememberedDifferences {
public:
    std::optional<double> find(std::uint32_t packed) const {
        const Slot& slot = slots_[slotOf(packed)];
        return slot.colour == packed ? std::optional<double>(slot.deltaE) : std::nullopt;
    }
    void remember(std::uint32_t packed, double deltaE) { slots_[slotOf(packed)] = {packed, deltaE}; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF; // no 24-bit colour
    struct Slot {
        std::uint32_t colour;
        double deltaE;
    };
    static std::size_t slotOf(std::uint32_t packed) { return (packed * 2654435761u) >> (32 - SlotBits); }
    // On the heap: too much for the stack of a thread the window may run this on.
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t(1) << SlotBits, Slot{kEmpty, 0});
};

} // namespace exchange
