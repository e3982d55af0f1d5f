#pragma once

#include "colour/spaces.h"

// Bringing a colour into sRGB's gamut as CSS Color 4's "css gamut map" does: in OKLCh, keep lightness and hue
// and search the chroma by halving (just noticeable difference 0.02 in deltaEOK, stop at a chroma interval of
// 0.0001), taking the clipped colour once it is within the difference. Lightness of 1 or more gives white, 0 or
// less black.
namespace colour {

// All three channels within 0..1.
bool inSrgbGamut(Srgb srgb);

// Each channel clamped to 0..1.
Srgb clipToSrgb(Srgb srgb);

Srgb mapIntoSrgb(OkLch origin);
Srgb mapIntoSrgb(Lab origin);
Srgb mapIntoSrgb(DisplayP3 origin);

} // namespace colour
