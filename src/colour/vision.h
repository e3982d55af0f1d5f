#pragma once

#include "colour/spaces.h"

// How a colour looks to someone with a colour-vision deficiency, at full severity.
namespace colour {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

// Protanopia, deuteranopia and tritanopia: the severity 1.0 matrices of Machado, Oliveira and Fernandes (2009)
// applied to linear sRGB, each result clamped to 0..1. Achromatopsia: the colour's luminance (Y of linear
// sRGB, CSS Color 4's matrix row) on all three channels.
LinearRgb simulate(Deficiency deficiency, LinearRgb linear);
Srgb simulate(Deficiency deficiency, Srgb srgb);

} // namespace colour
