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
    const double seventh = std::pow(chroma, 7.0);
    return std::sqrt(seventh / (seventh + kTwentyFiveToTheSeventh));
}

// The colour in the rescaled a' axis: its chroma C' and hue h' in degrees [0, 360), h' = 0 for a neutral.
struct Primed {
    double chroma;
    double hue;
};

Primed primed(Lab lab, double aScale) {
    const double a = lab.a * aScale;
    const double chroma = std::hypot(a, lab.b);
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

} // namespace

double deltaE2000(Lab first, Lab second) {
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2.0;
    const double aScale = 1.0 + 0.5 * (1.0 - chromaWeight(meanChroma));
    const Primed p1 = primed(first, aScale);
    const Primed p2 = primed(second, aScale);

    const double deltaL = second.lightness - first.lightness;
    const double deltaC = p2.chroma - p1.chroma;
    const double deltaH = 2.0 * std::sqrt(p1.chroma * p2.chroma) * sinDegrees(hueDifference(p1, p2) / 2.0);

    const double meanL = (first.lightness + second.lightness) / 2.0;
    const double meanC = (p1.chroma + p2.chroma) / 2.0;
    const double meanH = meanHue(p1, p2);

    const double t = 1.0 - 0.17 * cosDegrees(meanH - 30.0) + 0.24 * cosDegrees(2.0 * meanH) +
                     0.32 * cosDegrees(3.0 * meanH + 6.0) - 0.20 * cosDegrees(4.0 * meanH - 63.0);
    const double rotationAngle = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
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
