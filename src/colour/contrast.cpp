#include "colour/contrast.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

// WCAG writes its own linearisation rather than pointing at sRGB's; kept apart so the two can never drift
// into each other (WCAG 2.0 had 0.03928 here).
double wcagLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(Srgb srgb) {
    return 0.2126 * wcagLinear(srgb.red) + 0.7152 * wcagLinear(srgb.green) + 0.0722 * wcagLinear(srgb.blue);
}

double contrastRatio(Srgb first, Srgb second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ContrastVerdict contrastVerdict(double ratio) {
    return {ratio >= 4.5, ratio >= 3.0, ratio >= 7.0, ratio >= 4.5};
}

} // namespace colour
