#pragma once

#include "colour/spaces.h"

// The cylindrical forms as CSS Color 4 computes them: LCh from Lab, OKLCh from OKLab, and HSL and HWB from
// sRGB, each both ways. A hue comes out in [0, 360), or NaN where CSS Color 4 calls it powerless: chroma at most
// 0.0015 (LCh) or 0.000004 (OKLCh), or no spread between the channels (HSL, HWB). A hue going in may be any
// angle; NaN reads as 0.
namespace colour {

Lch toLch(Lab lab);
Lab toLab(Lch lch);

OkLch toOkLch(OkLab okLab);
OkLab toOkLab(OkLch okLch);

// Saturation and lightness 0..100. A colour so far outside the gamut that its saturation comes out negative
// gets the opposite hue and the positive saturation instead.
Hsl toHsl(Srgb srgb);
Srgb toSrgb(Hsl hsl);

// Whiteness and blackness 0..100; when they add up to 100 or more the colour is the grey of their ratio.
Hwb toHwb(Srgb srgb);
Srgb toSrgb(Hwb hwb);

} // namespace colour
