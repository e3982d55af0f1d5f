#pragma once

#include "colour/spaces.h"

// display-p3 as CSS Color 4 defines it for color(display-p3 ...): sRGB's transfer function, its own primaries,
// the D65 white, and CSS Color 4's matrices to and from CIE XYZ.
namespace colour {

LinearP3 toLinearP3(DisplayP3 p3);
DisplayP3 toDisplayP3(LinearP3 linear);

Xyz toXyz(LinearP3 linear);
LinearP3 toLinearP3(Xyz xyz);

// Through CIE XYZ, both whites being D65; the result lies outside 0..1 where display-p3 exceeds sRGB.
LinearRgb toLinearRgb(DisplayP3 p3);
DisplayP3 toDisplayP3(LinearRgb linear);

} // namespace colour
