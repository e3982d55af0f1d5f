#pragma once

#include "colour/spaces.h"

// Colour differences.
namespace colour {

// CIEDE2000 as Sharma, Wu and Dalal (2005) give it, with kL = kC = kH = 1. Symmetric in its arguments.
double deltaE2000(Lab first, Lab second);

// CIE76: the straight distance in Lab.
double deltaE76(Lab first, Lab second);

// CSS Color 4's deltaEOK: the straight distance in OKLab (unscaled, so a just noticeable difference is 0.02).
double deltaEOk(OkLab first, OkLab second);

} // namespace colour
