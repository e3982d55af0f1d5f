#pragma once

#include "colour/spaces.h"

// Contrast as WCAG 2.2 defines it for text.
namespace colour {

// Relative luminance: each channel linearised with WCAG 2.2's threshold of 0.04045, then weighted 0.2126,
// 0.7152 and 0.0722. 0 for black, 1 for white.
double relativeLuminance(Srgb srgb);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter; 1 to 21, the same whichever colour comes first.
double contrastRatio(Srgb first, Srgb second);

// WCAG's success criteria for a ratio; the ratio is compared as it is, never rounded up (4.499 fails AA).
struct ContrastVerdict {
    bool aaNormal;  // >= 4.5
    bool aaLarge;   // >= 3
    bool aaaNormal; // >= 7
    bool aaaLarge;  // >= 4.5
    friend bool operator==(const ContrastVerdict&, const ContrastVerdict&) = default;
};

ContrastVerdict contrastVerdict(double ratio);

} // namespace colour
