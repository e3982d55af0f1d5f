#pragma once

#include "colour/spaces.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Reading a colour as a person pastes it: Tessora's own "r,g,b" (0-255 each, blanks after the commas allowed),
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", the colour integer as Tessora copies it (red + 256 x green + 65536 x
// blue, 0 to 16777215), CSS Color 4's functions rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(),
// oklch() and color() in srgb, srgb-linear and display-p3, and its 148 colour names. Letter case never matters
// and white space around the text is allowed. Alpha is read and checked but not kept: a stored colour has none.
// Nothing is guessed: a text that is not exactly one of these is refused with the reason.
namespace colour {

// Longer texts are refused before anything is read: a pasted colour is never that long.
inline constexpr std::size_t kMaxColourTextBytes = 4096;

// A colour as given, before it is stored in 8 bits.
struct GivenColour {
    Srgb srgb;        // the colour as given in sRGB's coordinates, unclamped
    Lab lab;          // straight from the values given where they were Lab or LCh
    OkLab okLab;      // likewise for OKLab and OKLCh
    bool outsideSrgb; // some channel of srgb lies outside 0..1 by more than rounding noise
    Srgb inSrgb;      // srgb itself, or its CSS gamut mapping when outside
    Rgb8 stored;      // inSrgb in bytes: what Tessora stores
};

GivenColour givenColour(Srgb srgb);
GivenColour givenColour(LinearRgb linear);
GivenColour givenColour(DisplayP3 p3);
GivenColour givenColour(Lab lab);
GivenColour givenColour(OkLab okLab);

enum class TextFault {
    None,
    Empty,          // nothing but white space
    TooLong,        // longer than kMaxColourTextBytes
    Transparent,    // "transparent" is no colour to store
    UnknownName,    // a word that names no colour, function or colour space
    BadHex,         // "#" not followed by exactly 3, 4, 6 or 8 hexadecimal digits
    OutOfRange,     // an "r,g,b" component over 255, a colour integer over 16777215
    NotFinite,      // NaN, an infinity, or a number beyond what a double holds
    ComponentCount, // too few or too many components
    WrongUnit,      // a unit CSS does not know, or one this component does not take
    BadSyntax       // anything else: no closing parenthesis, "/" misplaced, commas mixed with blanks, …
};

struct TextReading {
    std::optional<GivenColour> colour;
    TextFault fault = TextFault::None;
    // The piece of the text the fault is about (a name, a unit, a component), a view into the text read; empty
    // where the fault is about the whole text.
    std::string_view part;
};

// 'text' is UTF-8.
TextReading readColourText(std::string_view text);

// Whether a word in any letter case is one of the colour functions above ("rgba", "OKLCH", "color"), for a
// caller that finds colours among other text and reads on inside any other function.
bool namesColourFunction(std::string_view name);

} // namespace colour
