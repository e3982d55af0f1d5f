#include "palette/colour_conversion.h"

#include <algorithm>
#include <cmath>

namespace palette {
namespace {

std::uint8_t byteOf(double unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

double labInverse(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta ? t * t * t : 3.0 * kDelta * kDelta * (t - 4.0 / 29.0);
}

double srgbCurve(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

} // namespace

Rgb rgbFromUnit(double r, double g, double b) {
    return {byteOf(r), byteOf(g), byteOf(b)};
}

Rgb rgbFromGray(double value) {
    return rgbFromUnit(value, value, value);
}

Rgb rgbFromCmyk(double c, double m, double y, double k) {
    return rgbFromUnit((1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k));
}

Rgb rgbFromLab(double lUnit, double a, double b) {
    // D50 reference white (ICC profile connection space).
    constexpr double kWhite[3] = {0.96422, 1.0, 0.82521};
    const double fy = (lUnit * 100.0 + 16.0) / 116.0;
    const double xyz50[3] = {kWhite[0] * labInverse(fy + a / 500.0), kWhite[1] * labInverse(fy),
                             kWhite[2] * labInverse(fy - b / 200.0)};
    // Bradford D50 → D65.
    constexpr double kBradford[3][3] = {
        {0.9555766, -0.0230393, 0.0631636}, {-0.0282895, 1.0099416, 0.0210077}, {0.0122982, -0.0204830, 1.3299098}};
    // XYZ (D65) → linear sRGB.
    constexpr double kToSrgb[3][3] = {
        {3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
    double xyz65[3];
    double rgb[3];
    for (int row = 0; row < 3; ++row)
        xyz65[row] = kBradford[row][0] * xyz50[0] + kBradford[row][1] * xyz50[1] + kBradford[row][2] * xyz50[2];
    for (int row = 0; row < 3; ++row)
        rgb[row] = srgbCurve(kToSrgb[row][0] * xyz65[0] + kToSrgb[row][1] * xyz65[1] + kToSrgb[row][2] * xyz65[2]);
    return rgbFromUnit(rgb[0], rgb[1], rgb[2]);
}

} // namespace palette
