#pragma once

#include "palette/import_mapping.h"

// Swatches in RGB, CMYK, Lab and Gray become the palette's sRGB bytes, each component rounded to the nearest of
// 0-255 and clamped there. The conversions are the colour library's (src/colour): RGB in 0…1 as it is, Gray and
// CMYK by the rules a file without a profile can promise (colour/device_colours.h), Lab with L in 0…1 (ASE stores
// L/100) and a, b in −128…127 as the one Lab of the program (colour/lab.h: D50, Bradford to sRGB's D65).
namespace palette {

Rgb rgbFromUnit(double r, double g, double b);
Rgb rgbFromGray(double value);
Rgb rgbFromCmyk(double c, double m, double y, double k);
Rgb rgbFromLab(double lUnit, double a, double b);

} // namespace palette
