/*
 * Converts between rectangular and cylindrical colour coordinates: Lab and LCh, OKLab and OKLCh,
 * and sRGB with HSL and HWB. Hues are degrees from 0 up to 360. A hue that cannot be told, from a
 * grey or a chroma too small, is NaN, and the conversions back read NaN as 0 so it still gives a
 * number.
 */
#include "colour/cylinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace colour {

namespace {

// A chroma at or below these thresholds makes toPolar report no hue.
constexpr double kLchPowerlessChroma = 0.0015;
constexpr double kOkLchPowerlessChroma = 0.000004;
constexpr double kNoHue = std::numeric_limits<double>::quiet_NaN();

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

struct Polar {
    double chroma;
    double hue;
};

Polar toPolar(double a, double b, double powerlessChroma) {
    const double chroma = std::sqrt(a * a + b * b);
    // atan2 gives -180..180 degrees, which is moved into 0..360: a = 0, b = -1 gives 270.
    double hue = std::atan2(b, a) * kDegreesPerRadian;
    if (hue < 0.0) {
        hue += 360.0;
    }
    return {chroma, chroma <= powerlessChroma ? kNoHue : hue};
}

double usableHue(double hue) {
    return std::isnan(hue) ? 0.0 : hue;
}

// The hue of an sRGB colour as CSS Color 4's rgbToHsl computes it; NaN when all channels are equal.
double hueOf(Srgb srgb, double max, double spread) {
    if (spread == 0.0) {
        return kNoHue;
    }
    // Example: sRGB (1, 0, 0.5) has red as max and spread 1, so the sextant is (0 - 0.5) / 1 + 6 =
    // 5.5 and the hue 330.
    double sextant = 0.0;
    if (max == srgb.red) {
        sextant = (srgb.green - srgb.blue) / spread + (srgb.green < srgb.blue ? 6.0 : 0.0);
    } else if (max == srgb.green) {
        sextant = (srgb.blue - srgb.red) / spread + 2.0;
    } else {
        sextant = (srgb.red - srgb.green) / spread + 4.0;
    }
    return sextant * 60.0;
}

// One subtraction is enough, because hueOf stays below 360 and toHsl adds at most 180.
double belowFullTurn(double hue) {
    return hue >= 360.0 ? hue - 360.0 : hue;
}

} // namespace

Lch toLch(Lab lab) {
    const Polar polar = toPolar(lab.a, lab.b, kLchPowerlessChroma);
    return {lab.lightness, polar.chroma, polar.hue};
}

Lab toLab(Lch lch) {
    const double radians = usableHue(lch.hue) / kDegreesPerRadian;
    return {lch.lightness, lch.chroma * std::cos(radians), lch.chroma * std::sin(radians)};
}

OkLch toOkLch(OkLab okLab) {
    const Polar polar = toPolar(okLab.a, okLab.b, kOkLchPowerlessChroma);
    return {okLab.lightness, polar.chroma, polar.hue};
}

OkLab toOkLab(OkLch okLch) {
    const double radians = usableHue(okLch.hue) / kDegreesPerRadian;
    return {okLch.lightness, okLch.chroma * std::cos(radians), okLch.chroma * std::sin(radians)};
}

Hsl toHsl(Srgb srgb) {
    const double max = std::max({srgb.red, srgb.green, srgb.blue});
    const double min = std::min({srgb.red, srgb.green, srgb.blue});
    const double lightness = (min + max) / 2.0;
    const double spread = max - min;
    double hue = hueOf(srgb, max, spread);
    double saturation = 0.0;
    if (spread != 0.0 && lightness != 0.0 && lightness != 1.0) {
        saturation = (max - lightness) / std::min(lightness, 1.0 - lightness);
    }
    // With channels outside 0..1, lightness can leave 0..1 and make the divisor negative. The
    // resulting negative saturation is shown as a positive one at the opposite hue.
    if (saturation < 0.0) {
        hue += 180.0;
        saturation = -saturation;
    }
    return {belowFullTurn(hue), saturation * 100.0, lightness * 100.0};
}

Srgb toSrgb(Hsl hsl) {
    // fmod keeps the hue's sign, so -30 stays -30 here and becomes 330 below.
    double hue = std::fmod(usableHue(hsl.hue), 360.0);
    if (hue < 0.0) {
        hue += 360.0;
    }
    const double saturation = hsl.saturation / 100.0;
    const double lightness = hsl.lightness / 100.0;
    const double amount = saturation * std::min(lightness, 1.0 - lightness);
    // n is 0 for red, 8 for green and 4 for blue. Example: hsl(120 100% 50%) has amount 0.5. Red
    // has k = 4 and gives 0, green has k = 0, clamps to -1 and gives 1, and blue has k = 8 and
    // gives 0.
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return lightness - amount * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return {channel(0.0), channel(8.0), channel(4.0)};
}

Hwb toHwb(Srgb srgb) {
    const double max = std::max({srgb.red, srgb.green, srgb.blue});
    const double min = std::min({srgb.red, srgb.green, srgb.blue});
    return {belowFullTurn(hueOf(srgb, max, max - min)), min * 100.0, (1.0 - max) * 100.0};
}

Srgb toSrgb(Hwb hwb) {
    const double whiteness = hwb.whiteness / 100.0;
    const double blackness = hwb.blackness / 100.0;
    // Whiteness and blackness that add to 100% or more give a grey in their ratio: 60% and 60%
    // give 0.5.
    if (whiteness + blackness >= 1.0) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    // Otherwise the hue at full saturation is scaled down by what whiteness and blackness leave
    // and then lifted by the whiteness.
    const Srgb pure = toSrgb(Hsl{hwb.hue, 100.0, 50.0});
    const double scale = 1.0 - whiteness - blackness;
    return {pure.red * scale + whiteness, pure.green * scale + whiteness, pure.blue * scale + whiteness};
}

} // namespace colour
