/*
 * Converts between XYZ at D65 and at D50, CIE Lab, linear sRGB and bytes. Lab comes from XYZ D50
 * divided channel by channel by the D50 white and passed through the piecewise cube-root function
 * labF. The way back undoes that with labFInverse, except for Y, which is recovered from lightness
 * directly. Each of the two sRGB routes folds the adaptation and the RGB matrix into one
 * precomputed matrix.
 */
#include "colour/lab.h"

#include "colour/published_matrices.h"
#include "colour/srgb.h"

#include <cmath>

namespace colour {

namespace {

// kKappa * kEpsilon is exactly 8, the lightness where the linear and cube-root pieces meet.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// The two matrices are applied one after the other in CSS Color 4's code; their product does the same in one
// step (it differs from the two steps only in the last bits of a double).
constexpr detail::Matrix3 kLinearSrgbToXyzD50 = detail::product(detail::kD65ToD50, detail::kLinearSrgbToXyz);
constexpr detail::Matrix3 kXyzD50ToLinearSrgb = detail::product(detail::kXyzToLinearSrgb, detail::kD50ToD65);

// Above kEpsilon it takes the cube root and below it the linear piece; the two join, since at
// relative = kEpsilon both give 6/29.
double labF(double relative) {
    return relative > kEpsilon ? std::cbrt(relative) : (kKappa * relative + 16.0) / 116.0;
}

// It tests the cube rather than f itself, so the same kEpsilon threshold splits both directions.
double labFInverse(double f) {
    const double cube = f * f * f;
    return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
}

} // namespace

XyzD50 toXyzD50(Xyz xyz) {
    const auto adapted = detail::multiply(detail::kD65ToD50, {xyz.x, xyz.y, xyz.z});
    return {adapted[0], adapted[1], adapted[2]};
}

Xyz toXyz(XyzD50 xyz) {
    const auto adapted = detail::multiply(detail::kD50ToD65, {xyz.x, xyz.y, xyz.z});
    return {adapted[0], adapted[1], adapted[2]};
}

Lab toLab(XyzD50 xyz) {
    const double fx = labF(xyz.x / detail::kD50White[0]);
    const double fy = labF(xyz.y / detail::kD50White[1]);
    const double fz = labF(xyz.z / detail::kD50White[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

XyzD50 toXyzD50(Lab lab) {
    const double fy = (lab.lightness + 16.0) / 116.0;
    const double fx = lab.a / 500.0 + fy;
    const double fz = fy - lab.b / 200.0;
    // Y is inverted from lightness itself, not from fy: lightness 8 or below takes the linear
    // branch, so lightness 4 gives y = 4 / kKappa ≈ 0.0044.
    const double y = lab.lightness > kKappa * kEpsilon ? fy * fy * fy : lab.lightness / kKappa;
    return {labFInverse(fx) * detail::kD50White[0], y * detail::kD50White[1], labFInverse(fz) * detail::kD50White[2]};
}

// A single matrix product stands in for the sRGB matrix followed by toXyzD50(Xyz).
Lab toLab(LinearRgb linear) {
    const auto xyz = detail::multiply(kLinearSrgbToXyzD50, {linear.red, linear.green, linear.blue});
    return toLab(XyzD50{xyz[0], xyz[1], xyz[2]});
}

LinearRgb toLinearRgb(Lab lab) {
    const XyzD50 xyz = toXyzD50(lab);
    const auto rgb = detail::multiply(kXyzD50ToLinearSrgb, {xyz.x, xyz.y, xyz.z});
    return {rgb[0], rgb[1], rgb[2]};
}

Lab toLab(Rgb8 bytes) {
    return toLab(toLinearRgb(bytes));
}

Rgb8 toRgb8(Lab lab) {
    return toRgb8(toSrgb(toLinearRgb(lab)));
}

} // namespace colour
