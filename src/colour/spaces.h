#pragma once

#include <cstdint>

// The value types of every colour space the library converts between. Plain aggregates of doubles (bytes for
// Rgb8), so a caller can write them as literals and the conversions stay free functions over them.
//
// Ranges are those CSS Color 4 uses for the matching notation: sRGB, linear sRGB and display-p3 channels are
// 0..1 in gamut; CIE Lab lightness is 0..100; OKLab lightness is 0..1; HSL saturation and lightness and HWB
// whiteness and blackness are 0..100; hues are degrees in [0, 360). A hue is NaN where it is powerless (an
// achromatic colour), as CSS Color 4 has it, and a NaN hue is read as 0 by every conversion that takes one.
//
// Why our own conversions and not Little CMS, the field's library: each conversion here is a few lines of the
// published formula with the published matrices, CSS Color 4's exact ones (Little CMS uses the ICC's D50 and
// its own matrices, so its Lab differs from CSS Color 4's by up to 0.01), and it is faster: all 16,777,216 sRGB
// colours to Lab take 1.2 s here against 4.2 s for Little CMS's cmsDoTransform over one buffer (5.7 s without
// its optimiser), Release build, bench/colour_conversion.cpp. The tests hold both against each other.
namespace colour {

// Gamma-encoded sRGB as 8-bit bytes: a colour as a file or a screen stores it.
struct Rgb8 {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// Gamma-encoded sRGB, unit floats; values outside 0..1 are colours outside sRGB's gamut.
struct Srgb {
    double red;
    double green;
    double blue;
};

// sRGB's channels as linear light (the transfer function undone).
struct LinearRgb {
    double red;
    double green;
    double blue;
};

// Gamma-encoded display-p3, unit floats (same transfer function as sRGB, wider primaries).
struct DisplayP3 {
    double red;
    double green;
    double blue;
};

// display-p3's channels as linear light.
struct LinearP3 {
    double red;
    double green;
    double blue;
};

// CIE XYZ relative to the D65 white (sRGB's and display-p3's own white), Y of white = 1.
struct Xyz {
    double x;
    double y;
    double z;
};

// CIE XYZ relative to the D50 white, the one CIE Lab is defined against in CSS Color 4.
struct XyzD50 {
    double x;
    double y;
    double z;
};

// CIE Lab (D50).
struct Lab {
    double lightness;
    double a;
    double b;
};

// CIE LCh (D50): Lab in polar form.
struct Lch {
    double lightness;
    double chroma;
    double hue;
};

struct OkLab {
    double lightness;
    double a;
    double b;
};

struct OkLch {
    double lightness;
    double chroma;
    double hue;
};

struct Hsl {
    double hue;
    double saturation;
    double lightness;
};

struct Hwb {
    double hue;
    double whiteness;
    double blackness;
};

} // namespace colour
