#pragma once

#include "colour/spaces.h"

// sRGB as IEC 61966-2-1 defines it: the piecewise transfer function (linear below 0.04045 with slope 1/12.92,
// above it the 2.4 power curve) and CSS Color 4's matrices to and from CIE XYZ (D65). The transfer function is
// extended to negative values by reflection, as CSS Color 4 does, so colours outside the gamut keep their sign.
namespace colour {

double linearFromEncoded(double encoded);
double encodedFromLinear(double linear);

Srgb toSrgb(Rgb8 bytes);
// Each channel times 255, rounded half up to the nearest byte and clamped to 0..255 (NaN gives 0).
Rgb8 toRgb8(Srgb srgb);

LinearRgb toLinearRgb(Srgb srgb);
// The same as toLinearRgb(toSrgb(bytes)), from a table of the 256 values, which is what makes whole-picture
// conversions fast.
LinearRgb toLinearRgb(Rgb8 bytes);
Srgb toSrgb(LinearRgb linear);

Xyz toXyz(LinearRgb linear);
LinearRgb toLinearRgb(Xyz xyz);

} // namespace colour
