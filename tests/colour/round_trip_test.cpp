#include "colour/lab.h"
#include "colour/oklab.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Every one of the 16,777,216 sRGB colours, to Lab or OKLab and back, gives its own bytes again: the forward
// and backward conversions are each other's inverse closely enough that no byte moves. Stops at the first
// colour that does not come back.
template <typename Convert> void expectEveryColourComesBack(Convert roundTrip) {
    for (std::uint32_t value = 0; value < (1u << 24); ++value) {
        const colour::Rgb8 bytes{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value)};
        const colour::Rgb8 back = roundTrip(bytes);
        if (back != bytes) {
            FAIL() << "colour " << std::hex << value << " came back as " << int(back.red) << " " << int(back.green)
                   << " " << int(back.blue);
        }
    }
}

TEST(RoundTrip, EverySrgbColourThroughLab) {
    expectEveryColourComesBack([](colour::Rgb8 bytes) { return colour::toRgb8(colour::toLab(bytes)); });
}

TEST(RoundTrip, EverySrgbColourThroughOkLab) {
    expectEveryColourComesBack([](colour::Rgb8 bytes) { return colour::toRgb8(colour::toOkLab(bytes)); });
}

} // namespace
