/*
 * Checks the sRGB transfer curve, the byte conversions and the linear sRGB to XYZ matrix. The
 * transfer cases run in both directions, and a separate test pins by exact equality which piece
 * each threshold belongs to. The byte tests require toLinearRgb on bytes to equal the formula bit
 * for bit, toRgb8 to round half up and clamp (NaN gives 0), and every byte to come back after a
 * round trip. The primary cases check each matrix column and its inverse.
 */
#include "colour/srgb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using colour::Rgb8;
using colour::Srgb;

// One point of the curve, read both ways, so each pair must be inverses to 1e-12.
struct TransferCase {
    double encoded;
    double linear;
};

// Values worked out by hand from IEC 61966-2-1's two pieces, on both sides of the 0.04045 threshold.
class TransferTable : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTable, BothWays) {
    const TransferCase& c = GetParam();
    // For example, 0.5 encoded gives ((0.5 + 0.055) / 1.055)^2.4 = 0.21404..., and 0.21404... must
    // encode back to 0.5.
    EXPECT_NEAR(colour::linearFromEncoded(c.encoded), c.linear, 1e-12) << c.encoded;
    EXPECT_NEAR(colour::encodedFromLinear(c.linear), c.encoded, 1e-12) << c.linear;
}

INSTANTIATE_TEST_SUITE_P(
    Srgb, TransferTable,
    ::testing::Values(TransferCase{0.0, 0.0}, TransferCase{1.0, 1.0}, TransferCase{0.05, 0.003935939504088967},
                      TransferCase{0.5, 0.21404114048223255}, TransferCase{0.2, 0.033104766570885055},
                      // Negative values are reflected, so colours outside the gamut keep their sign.
                      TransferCase{-0.5, -0.21404114048223255}, TransferCase{-0.02, -0.02 / 12.92}));

// Each threshold belongs to the straight piece, and just above it the power curve takes over. The two pieces of
// the published curve miss each other by 3e-8 there, so which side a threshold falls on shows in the result.
TEST(SrgbTransfer, ThresholdsBelongToTheStraightPiece) {
    // Exact equality means the threshold itself goes through the straight piece, so the comparison
    // there must include it.
    EXPECT_EQ(colour::linearFromEncoded(0.04045), 0.04045 / 12.92);
    EXPECT_EQ(colour::linearFromEncoded(0.040451), std::pow((0.040451 + 0.055) / 1.055, 2.4));
    EXPECT_EQ(colour::encodedFromLinear(0.0031308), 12.92 * 0.0031308);
    EXPECT_EQ(colour::encodedFromLinear(0.0031309), 1.055 * std::pow(0.0031309, 1.0 / 2.4) - 0.055);
    // 0.04045 / 12.92 is 0.0031308049..., just above 0.0031308, so the power piece takes it; it
    // comes back only to within the 3e-8 gap between the pieces.
    EXPECT_NEAR(colour::encodedFromLinear(0.04045 / 12.92), 0.04045, 3e-8);
}

TEST(SrgbBytes, TheTableOfBytesIsTheFormula) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const colour::LinearRgb fromTable = colour::toLinearRgb(Rgb8{b, b, b});
        // A byte's value from the table must be bit for bit the formula at byte / 255.
        EXPECT_EQ(fromTable.red, colour::linearFromEncoded(byte / 255.0)) << byte;
        EXPECT_EQ(fromTable.blue, colour::toLinearRgb(colour::toSrgb(Rgb8{0, 0, b})).blue) << byte;
    }
}

struct ByteCase {
    double unit;
    std::uint8_t byte;
};

class RoundingTable : public ::testing::TestWithParam<ByteCase> {};

TEST_P(RoundingTable, RoundsHalfUpAndClamps) {
    const ByteCase& c = GetParam();
    // Red and blue are both checked so that each channel is rounded the same way.
    EXPECT_EQ(colour::toRgb8(Srgb{c.unit, 0.0, 0.0}).red, c.byte) << c.unit;
    EXPECT_EQ(colour::toRgb8(Srgb{0.0, 0.0, c.unit}).blue, c.byte) << c.unit;
}

INSTANTIATE_TEST_SUITE_P(Srgb, RoundingTable,
                         ::testing::Values(ByteCase{0.0, 0}, ByteCase{1.0, 255}, ByteCase{127.5 / 255.0, 128},
                                           ByteCase{127.49 / 255.0, 127}, ByteCase{0.5 / 255.0, 1},
                                           ByteCase{0.49 / 255.0, 0}, ByteCase{254.5 / 255.0, 255}, ByteCase{-0.2, 0},
                                           ByteCase{1.7, 255}, ByteCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(SrgbBytes, EveryByteComesBack) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        // Green runs opposite to red and blue, so each pass tests two byte values at once.
        const Rgb8 bytes{b, static_cast<std::uint8_t>(255 - byte), b};
        EXPECT_EQ(colour::toRgb8(colour::toSrgb(colour::toLinearRgb(bytes))), bytes) << byte;
    }
}

TEST(SrgbXyz, WhiteIsTheD65White) {
    const colour::Xyz white = colour::toXyz(colour::LinearRgb{1.0, 1.0, 1.0});
    // D65 at x, y = 0.3127, 0.3290 gives X = x / y ≈ 0.95046 and Z = (1 - x - y) / y ≈ 1.08906.
    EXPECT_NEAR(white.x, 0.3127 / 0.3290, 1e-12);
    EXPECT_NEAR(white.y, 1.0, 1e-12);
    EXPECT_NEAR(white.z, (1.0 - 0.3127 - 0.3290) / 0.3290, 1e-12);
}

struct PrimaryCase {
    colour::LinearRgb rgb;
    colour::Xyz xyz;
};

// The columns of CSS Color 4's sRGB matrix, its fractions written out as decimals.
class PrimaryTable : public ::testing::TestWithParam<PrimaryCase> {};

TEST_P(PrimaryTable, ToXyzAndBack) {
    const PrimaryCase& c = GetParam();
    const colour::Xyz xyz = colour::toXyz(c.rgb);
    EXPECT_NEAR(xyz.x, c.xyz.x, 1e-15);
    EXPECT_NEAR(xyz.y, c.xyz.y, 1e-15);
    EXPECT_NEAR(xyz.z, c.xyz.z, 1e-15);
    const colour::LinearRgb back = colour::toLinearRgb(xyz);
    EXPECT_NEAR(back.red, c.rgb.red, 1e-14);
    EXPECT_NEAR(back.green, c.rgb.green, 1e-14);
    EXPECT_NEAR(back.blue, c.rgb.blue, 1e-14);
}

// The Y entries 0.2126..., 0.7152... and 0.0722... add up to 1, so white has Y = 1.
INSTANTIATE_TEST_SUITE_P(
    Srgb, PrimaryTable,
    ::testing::Values(PrimaryCase{{1, 0, 0}, {0.41239079926595934, 0.21263900587151027, 0.01933081871559182}},
                      PrimaryCase{{0, 1, 0}, {0.357584339383878, 0.715168678767756, 0.11919477979462598}},
                      PrimaryCase{{0, 0, 1}, {0.1804807884018343, 0.07219231536073371, 0.9505321522496607}}));

} // namespace
