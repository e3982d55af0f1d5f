/*
 * Converts to and from OKLab through the LMS cone space. Going forward, a matrix takes the colour
 * to LMS, each cone gets a signed cube root, and a second matrix gives OKLab. Going back, the
 * inverse matrix is applied and each channel is cubed. The linear sRGB routes each use one
 * precomputed matrix in place of two.
 */
#include "colour/oklab.h"

#include "colour/published_matrices.h"
#include "colour/srgb.h"

#include <cmath>

namespace colour {

namespace {

// The product is folded at compile time. The order matters: product(A, B) applies B first, so the
// sRGB matrix acts before the LMS one.
constexpr detail::Matrix3 kLinearSrgbToLms = detail::product(detail::kXyzToLms, detail::kLinearSrgbToXyz);
constexpr detail::Matrix3 kLmsToLinearSrgb = detail::product(detail::kXyzToLinearSrgb, detail::kLmsToXyz);

OkLab fromLms(const detail::Vector3& lms) {
    // std::cbrt keeps the sign, as the published code requires (a general power function would not).
    const auto lab = detail::multiply(detail::kLmsToOkLab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
    return {lab[0], lab[1], lab[2]};
}

detail::Vector3 toLms(OkLab okLab) {
    const auto root = detail::multiply(detail::kOkLabToLms, {okLab.lightness, okLab.a, okLab.b});
    // Cubing by products inverts the signed cube root with its sign kept, so a negative cone value
    // comes back negative.
    return {root[0] * root[0] * root[0], root[1] * root[1] * root[1], root[2] * root[2] * root[2]};
}

} // namespace

OkLab toOkLab(Xyz xyz) {
    return fromLms(detail::multiply(detail::kXyzToLms, {xyz.x, xyz.y, xyz.z}));
}

Xyz toXyz(OkLab okLab) {
    const auto xyz = detail::multiply(detail::kLmsToXyz, toLms(okLab));
    return {xyz[0], xyz[1], xyz[2]};
}

OkLab toOkLab(LinearRgb linear) {
    return fromLms(detail::multiply(kLinearSrgbToLms, {linear.red, linear.green, linear.blue}));
}

LinearRgb toLinearRgb(OkLab okLab) {
    const auto rgb = detail::multiply(kLmsToLinearSrgb, toLms(okLab));
    return {rgb[0], rgb[1], rgb[2]};
}

OkLab toOkLab(Rgb8 bytes) {
    return toOkLab(toLinearRgb(bytes));
}

Rgb8 toRgb8(OkLab okLab) {
    return toRgb8(toSrgb(toLinearRgb(okLab)));
}

} // namespace colour
