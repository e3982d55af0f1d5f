/*
 * Converts colours between 8-bit channels, encoded sRGB in 0..1, linear RGB and CIE XYZ. Bytes
 * reach linear RGB through a 256-entry table built on first use. Other channel conversions apply
 * the piecewise transfer functions one channel at a time. Linear RGB and XYZ are linked by
 * multiplying with the matrices from published_matrices.
 */
#include "colour/srgb.h"

#include "colour/published_matrices.h"

#include <array>
#include <cmath>

namespace colour {

namespace {

// The two limits mark the same joint: 0.04045 / 12.92 ≈ 0.0031308, so both pieces meet there in
// each direction.
constexpr double kLinearLimit = 0.04045;
constexpr double kEncodedLimit = 0.0031308;

std::uint8_t byteFromUnit(double unit) {
    // Written so a NaN fails both comparisons and ends at 0.
    const double scaled = std::floor(unit * 255.0 + 0.5);
    if (!(scaled > 0.0)) {
        return 0;
    }
    // For example, 1.2 gives floor(306.5) = 306, which is clamped to 255, and 0.5 gives
    // floor(128.0) = 128.
    return scaled >= 255.0 ? 255 : static_cast<std::uint8_t>(scaled);
}

const std::array<double, 256>& linearByByte() {
    // Built once, on the first call, through C++'s thread-safe initialisation of function-local
    // statics.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int byte = 0; byte < 256; ++byte) {
            values[byte] = linearFromEncoded(byte / 255.0);
        }
        return values;
    }();
    return table;
}

} // namespace

double linearFromEncoded(double encoded) {
    const double magnitude = std::abs(encoded);
    if (magnitude <= kLinearLimit) {
        return encoded / 12.92;
    }
    return std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), encoded);
}

double encodedFromLinear(double linear) {
    const double magnitude = std::abs(linear);
    // A magnitude of exactly 0.0031308 still takes the linear piece.
    if (magnitude > kEncodedLimit) {
        return std::copysign(1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055, linear);
    }
    return 12.92 * linear;
}

Srgb toSrgb(Rgb8 bytes) {
    return {bytes.red / 255.0, bytes.green / 255.0, bytes.blue / 255.0};
}

Rgb8 toRgb8(Srgb srgb) {
    return {byteFromUnit(srgb.red), byteFromUnit(srgb.green), byteFromUnit(srgb.blue)};
}

LinearRgb toLinearRgb(Srgb srgb) {
    return {linearFromEncoded(srgb.red), linearFromEncoded(srgb.green), linearFromEncoded(srgb.blue)};
}

LinearRgb toLinearRgb(Rgb8 bytes) {
    const auto& table = linearByByte();
    return {table[bytes.red], table[bytes.green], table[bytes.blue]};
}

Srgb toSrgb(LinearRgb linear) {
    return {encodedFromLinear(linear.red), encodedFromLinear(linear.green), encodedFromLinear(linear.blue)};
}

Xyz toXyz(LinearRgb linear) {
    const auto xyz = detail::multiply(detail::kLinearSrgbToXyz, {linear.red, linear.green, linear.blue});
    return {xyz[0], xyz[1], xyz[2]};
}

LinearRgb toLinearRgb(Xyz xyz) {
    const auto rgb = detail::multiply(detail::kXyzToLinearSrgb, {xyz.x, xyz.y, xyz.z});
    return {rgb[0], rgb[1], rgb[2]};
}

} // namespace colour
