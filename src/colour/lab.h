#pragma once

#include "colour/spaces.h"

// CIE Lab as CSS Color 4 defines it for lab() and lch(): relative to the D50 white, reached from sRGB's D65 by
// the Bradford adaptation matrix CSS Color 4 gives, with the CIE's rational constants (epsilon = 216/24389,
// kappa = 24389/27). This is the one Lab of the program.
namespace colour {

XyzD50 toXyzD50(Xyz xyz);
Xyz toXyz(XyzD50 xyz);

Lab toLab(XyzD50 xyz);
XyzD50 toXyzD50(Lab lab);

// Linear sRGB straight to Lab and back, through XYZ and the adaptation as one matrix.
Lab toLab(LinearRgb linear);
LinearRgb toLinearRgb(Lab lab);

Lab toLab(Rgb8 bytes);
// Each channel clamped on its own, as toRgb8(Srgb) does; mapIntoSrgb (gamut.h) keeps hue and lightness instead.
Rgb8 toRgb8(Lab lab);

} // namespace colour
