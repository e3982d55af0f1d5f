/*
 * Turns each swatch model's components into the colour library's values, converts them to 8-bit
 * sRGB and repacks the three bytes as the palette's Rgb.
 */
#include "palette/colour_conversion.h"

#include "colour/device_colours.h"
#include "colour/lab.h"
#include "colour/srgb.h"

namespace palette {
namespace {

Rgb rgbOf(colour::Rgb8 bytes) {
    return {bytes.red, bytes.green, bytes.blue};
}

} // namespace

Rgb rgbFromUnit(double r, double g, double b) {
    return rgbOf(colour::toRgb8(colour::Srgb{r, g, b}));
}

Rgb rgbFromGray(double value) {
    return rgbOf(colour::toRgb8(colour::fromGrey(value)));
}

Rgb rgbFromCmyk(double c, double m, double y, double k) {
    return rgbOf(colour::toRgb8(colour::fromNaiveCmyk(c, m, y, k)));
}

// ASE keeps L as a fraction, so 0.5 becomes L 50.
Rgb rgbFromLab(double lUnit, double a, double b) {
    return rgbOf(colour::toRgb8(colour::Lab{lUnit * 100.0, a, b}));
}

} // namespace palette
