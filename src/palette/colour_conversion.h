#pragma once

#include "palette/import_mapping.h"

// ASE swatches in CMYK, Lab and Gray become sRGB bytes by these rules (each component rounded to the nearest of
// 0-255 and clamped there):
//   RGB   r = 255 · R                                   (R, G, B in 0…1)
//   Gray  r = g = b = 255 · V                           (V in 0…1, 0 black)
//   CMYK  r = 255 · (1 − C)(1 − K), likewise g with M and b with Y: the naive rule without a print profile, which
//         is what a swatch file without a profile can promise
//   Lab   L in 0…1 (ASE stores L/100), a and b in −128…127, D50 white as in ICC: Lab → XYZ (D50) → Bradford
//         adaptation to D65 → linear sRGB (IEC 61966-2-1 matrix) → sRGB transfer curve
namespace palette {

Rgb rgbFromUnit(double r, double g, double b);
Rgb rgbFromGray(double value);
Rgb rgbFromCmyk(double c, double m, double y, double k);
Rgb rgbFromLab(double lUnit, double a, double b);

} // namespace palette
