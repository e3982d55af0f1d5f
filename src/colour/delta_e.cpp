#include "colour/delta_e.h"

#include <cmath>
#include <numbers>

namespace colour {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTwentyFiveToTheSeventh = 6103515625.0; // 25^7

double cosDegrees(double degrees) {
    return std::cos(degrees * kRadiansPerDegree);
}

double sinDegrees(double degrees) {
    return std::sin(degrees * kRadiansPerDegree);
}

// Chroma's weight C^7 / (C^7 + 25^7), square-rooted, which G and R_C both use.
double chromaWeight(double chroma) {
    // Products, not std::pow: the same power within rounding, at a fraction of the cost over millions of pairs.
    const double squared = chroma * chroma;
    const double seventh = squared * squared * squared * chroma;
    return std::sqrt(seventh / (seventh + kTwentyFiveToTheSeventh));
}

// The colour in the rescaled a' axis: its chroma C' and hue h' in degrees [0, 360), h' = 0 for a neutral.
struct Primed {
    double chroma;
    double hue;
};

Primed primed(Lab lab, double aScale) {
    const double a = lab.a * aScale;
    const double chroma = std::sqrt(a * a + lab.b * lab.b);
    if (a == 0.0 && lab.b == 0.0) {
        return {chroma, 0.0};
    }
    double hue = std::atan2(lab.b, a) / kRadiansPerDegree;
    if (hue < 0.0) {
        hue += 360.0;
    }
    return {chroma, hue};
}

// Delta h' (the second colour's hue less the first's, taken the short way round), 0 if either is neutral.
double hueDifference(Primed first, Primed second) {
    if (first.chroma * second.chroma == 0.0) {
        return 0.0;
    }
    const double difference = second.hue - first.hue;
    if (difference > 180.0) {
        return difference - 360.0;
    }
    return difference < -180.0 ? difference + 360.0 : difference;
}

// The mean hue h-bar', the mean the short way round; the plain sum if either is neutral.
double meanHue(Primed first, Primed second) {
    const double sum = first.hue + second.hue;
    if (first.chroma * second.chroma == 0.0) {
        return sum;
    }
    if (std::abs(first.hue - second.hue) <= 180.0) {
        return sum / 2.0;
    }
    return sum < 360.0 ? (sum + 360.0) / 2.0 : (sum - 360.0) / 2.0;
}

// T = 1 - 0.17 cos(h - 30°) + 0.24 cos(2h) + 0.32 cos(3h + 6°) - 0.20 cos(4h - 63°), the four cosines from the
// cosine and sine of h by the multiple-angle and sum formulas: one pair of trigonometric calls instead of four.
double hueWeight(double hue) {
    const double c1 = cosDegrees(hue);
    const double s1 = sinDegrees(hue);
    const double c2 = 2.0 * c1 * c1 - 1.0;
    const double s2 = 2.0 * s1 * c1;
    const double c3 = c2 * c1 - s2 * s1;
    const double s3 = s2 * c1 + c2 * s1;
    const double c4 = c2 * c2 - s2 * s2;
    const double s4 = 2.0 * s2 * c2;
    static const double cos30 = cosDegrees(30.0), sin30 = sinDegrees(30.0);
    static const double cos6 = cosDegrees(6.0), sin6 = sinDegrees(6.0);
    static const double cos63 = cosDegrees(63.0), sin63 = sinDegrees(63.0);
    return 1.0 - 0.17 * (c1 * cos30 + s1 * sin30) + 0.24 * c2 + 0.32 * (c3 * cos6 - s3 * sin6) -
           0.20 * (c4 * cos63 + s4 * sin63);
}

} // namespace

double deltaE2000(Lab first, Lab second) {
    // Lab's a and b are far from where a plain square root could overflow or underflow (std::hypot's care).
    const double meanChroma =
        (std::sqrt(first.a * first.a + first.b * first.b) + std::sqrt(second.a * second.a + second.b * second.b)) / 2.0;
    const double aScale = 1.0 + 0.5 * (1.0 - chromaWeight(meanChroma));
    const Primed p1 = primed(first, aScale);
    const Primed p2 = primed(second, aScale);

    const double deltaL = second.lightness - first.lightness;
    const double deltaC = p2.chroma - p1.chroma;
    const double deltaH = 2.0 * std::sqrt(p1.chroma * p2.chroma) * sinDegrees(hueDifference(p1, p2) / 2.0);

    const double meanL = (first.lightness + second.lightness) / 2.0;
    const double meanC = (p1.chroma + p2.chroma) / 2.0;
    const double meanH = meanHue(p1, p2);

    const double t = hueWeight(meanH);
    const double rotationOffset = (meanH - 275.0) / 25.0;
    const double rotationAngle = 30.0 * std::exp(-rotationOffset * rotationOffset);
    const double rotation = -sinDegrees(2.0 * rotationAngle) * 2.0 * chromaWeight(meanC);
    const double lightnessOffset = (meanL - 50.0) * (meanL - 50.0);
    const double scaleL = 1.0 + 0.015 * lightnessOffset / std::sqrt(20.0 + lightnessOffset);
    const double scaleC = 1.0 + 0.045 * meanC;
    const double scaleH = 1.0 + 0.015 * meanC * t;

    const double termL = deltaL / scaleL;
    const double termC = deltaC / scaleC;
    const double termH = deltaH / scaleH;
    return std::sqrt(termL * termL + termC * termC + termH * termH + rotation * termC * termH);
}

double deltaE76(Lab first, Lab second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

double deltaEOk(OkLab first, OkLab second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

} // namespace colour
