// Feeds arbitrary bytes to the reader of colour notations and checks what every colour it reads keeps: a colour
// in sRGB to store, its bytes the rounding of that colour, and the stored bytes read back through "r,g,b" and
// "#RRGGBB" as the same colour. A refusal always says why.
#include "colour/colour_text.h"
#include "colour/srgb.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

bool inUnitRange(double value) {
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

// The stored bytes written as Tessora stores them and as a web colour, each read back.
void requireStoredReadsBack(const colour::Rgb8& stored) {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d,%d", stored.red, stored.green, stored.blue);
    const colour::TextReading components = colour::readColourText(text);
    require(components.colour && components.colour->stored == stored && !components.colour->outsideSrgb);
    std::snprintf(text, sizeof text, "#%02X%02X%02X", stored.red, stored.green, stored.blue);
    const colour::TextReading hex = colour::readColourText(text);
    require(hex.colour && hex.colour->stored == stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const colour::TextReading read = colour::readColourText(text);
    if (!read.colour) {
        require(read.fault != colour::TextFault::None);
        // The piece a refusal names lies inside the text read.
        require(read.part.empty() ||
                (read.part.data() >= text.data() && read.part.data() + read.part.size() <= text.data() + text.size()));
        return 0;
    }
    require(read.fault == colour::TextFault::None);
    const colour::GivenColour& given = *read.colour;
    require(inUnitRange(given.inSrgb.red) && inUnitRange(given.inSrgb.green) && inUnitRange(given.inSrgb.blue));
    require(colour::toRgb8(given.inSrgb) == given.stored);
    requireStoredReadsBack(given.stored);
    return 0;
}
