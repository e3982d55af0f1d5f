#include "colour/gamut.h"

#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/display_p3.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "colour/srgb.h"

#include <algorithm>

namespace colour {

namespace {

constexpr double kJustNoticeable = 0.02;
constexpr double kEpsilon = 0.0001;

Srgb toSrgbOf(OkLch okLch) {
    return toSrgb(toLinearRgb(toOkLab(okLch)));
}

// deltaEOK between the colour and its clipped sRGB form, both in OKLab.
double clipDifference(OkLch current, Srgb clipped) {
    return deltaEOk(toOkLab(toLinearRgb(clipped)), toOkLab(current));
}

// The halving of the chroma, steps 12 to 14 of the published procedure; origin lies outside the gamut and its
// clipped form is too far from it.
Srgb searchChroma(OkLch origin, Srgb clipped) {
    double low = 0.0;
    double high = origin.chroma;
    bool lowInGamut = true;
    OkLch current = origin;
    while (high - low > kEpsilon) {
        current.chroma = (low + high) / 2.0;
        // A huge chroma leaves no double between the two bounds long before they are kEpsilon apart.
        if (current.chroma == low || current.chroma == high)
            break;
        const Srgb candidate = toSrgbOf(current);
        if (lowInGamut && inSrgbGamut(candidate)) {
            low = current.chroma;
            continue;
        }
        clipped = clipToSrgb(candidate);
        const double difference = clipDifference(current, clipped);
        if (difference < kJustNoticeable) {
            if (kJustNoticeable - difference < kEpsilon) {
                return clipped;
            }
            lowInGamut = false;
            low = current.chroma;
        } else {
            high = current.chroma;
        }
    }
    return clipped;
}

} // namespace

bool inSrgbGamut(Srgb srgb) {
    const auto inUnit = [](double channel) {
        return channel >= 0.0 && channel <= 1.0;
    };
    return inUnit(srgb.red) && inUnit(srgb.green) && inUnit(srgb.blue);
}

Srgb clipToSrgb(Srgb srgb) {
    return {std::clamp(srgb.red, 0.0, 1.0), std::clamp(srgb.green, 0.0, 1.0), std::clamp(srgb.blue, 0.0, 1.0)};
}

Srgb mapIntoSrgb(OkLch origin) {
    if (origin.lightness >= 1.0) {
        return {1.0, 1.0, 1.0};
    }
    if (origin.lightness <= 0.0) {
        return {0.0, 0.0, 0.0};
    }
    const Srgb direct = toSrgbOf(origin);
    if (inSrgbGamut(direct)) {
        return direct;
    }
    const Srgb clipped = clipToSrgb(direct);
    if (clipDifference(origin, clipped) < kJustNoticeable) {
        return clipped;
    }
    return searchChroma(origin, clipped);
}

Srgb mapIntoSrgb(Lab origin) {
    return mapIntoSrgb(toOkLch(toOkLab(toXyz(toXyzD50(origin)))));
}

Srgb mapIntoSrgb(DisplayP3 origin) {
    return mapIntoSrgb(toOkLch(toOkLab(toXyz(toLinearP3(origin)))));
}

} // namespace colour
