#pragma once

#include "colour/spaces.h"

// Device colours a swatch file may hold without a profile, turned into sRGB by the only rules such a file can
// promise: CMYK by the naive rule r = (1 − C)(1 − K), likewise g with M and b with Y; grey as the same value on
// all three channels (0 black, 1 white). Components are not clamped here; toRgb8 clamps each channel.
namespace colour {

Srgb fromNaiveCmyk(double cyan, double magenta, double yellow, double black);
Srgb fromGrey(double value);

} // namespace colour
