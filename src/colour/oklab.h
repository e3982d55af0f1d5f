#pragma once

#include "colour/spaces.h"

// OKLab (Ottosson 2020) with the matrices CSS Color 4 gives: XYZ (D65) to the LMS cone space, the cube root of
// each cone (sign kept), then to OKLab; and the same way back.
namespace colour {

OkLab toOkLab(Xyz xyz);
Xyz toXyz(OkLab okLab);

// Linear sRGB to LMS as one matrix: CSS Color 4's sRGB-to-XYZ matrix followed by its XYZ-to-LMS matrix.
OkLab toOkLab(LinearRgb linear);
LinearRgb toLinearRgb(OkLab okLab);

OkLab toOkLab(Rgb8 bytes);
// Each channel clamped on its own, as toRgb8(Srgb) does; mapIntoSrgb (gamut.h) keeps hue and lightness instead.
Rgb8 toRgb8(OkLab okLab);

} // namespace colour
