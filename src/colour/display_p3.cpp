/*
 * Applies sRGB's transfer functions channel by channel and the published display-p3 matrices. The
 * conversions to and from linear sRGB chain these steps through XYZ rather than using one combined
 * matrix.
 */
#include "colour/display_p3.h"

#include "colour/published_matrices.h"
#include "colour/srgb.h"

namespace colour {

LinearP3 toLinearP3(DisplayP3 p3) {
    return {linearFromEncoded(p3.red), linearFromEncoded(p3.green), linearFromEncoded(p3.blue)};
}

DisplayP3 toDisplayP3(LinearP3 linear) {
    return {encodedFromLinear(linear.red), encodedFromLinear(linear.green), encodedFromLinear(linear.blue)};
}

Xyz toXyz(LinearP3 linear) {
    const auto xyz = detail::multiply(detail::kLinearP3ToXyz, {linear.red, linear.green, linear.blue});
    return {xyz[0], xyz[1], xyz[2]};
}

LinearP3 toLinearP3(Xyz xyz) {
    const auto rgb = detail::multiply(detail::kXyzToLinearP3, {xyz.x, xyz.y, xyz.z});
    return {rgb[0], rgb[1], rgb[2]};
}

// The result is still linear light, so toSrgb is needed for encoded sRGB, and out-of-gamut
// channels are left unclamped.
LinearRgb toLinearRgb(DisplayP3 p3) {
    return toLinearRgb(toXyz(toLinearP3(p3)));
}

DisplayP3 toDisplayP3(LinearRgb linear) {
    return toDisplayP3(toLinearP3(toXyz(linear)));
}

} // namespace colour
