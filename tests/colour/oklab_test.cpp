#include "colour/oklab.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

namespace {

using colour::OkLab;
using colour::Xyz;

struct XyzCase {
    Xyz xyz;
    OkLab okLab;
};

// Ottosson's own table of XYZ values and their OKLab (2020), printed to three decimals.
class OttossonTable : public ::testing::TestWithParam<XyzCase> {};

TEST_P(OttossonTable, FromXyz) {
    const XyzCase& c = GetParam();
    const OkLab okLab = colour::toOkLab(c.xyz);
    EXPECT_NEAR(okLab.lightness, c.okLab.lightness, 0.0005);
    EXPECT_NEAR(okLab.a, c.okLab.a, 0.0005);
    EXPECT_NEAR(okLab.b, c.okLab.b, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Published, OttossonTable,
                         ::testing::Values(XyzCase{{0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
                                           XyzCase{{1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
                                           XyzCase{{0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
                                           XyzCase{{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}}));

TEST(OkLab, WhiteIsLightnessOneWithNoChroma) {
    const OkLab white = colour::toOkLab(colour::Rgb8{255, 255, 255});
    EXPECT_NEAR(white.lightness, 1.0, 1e-12);
    EXPECT_NEAR(white.a, 0.0, 1e-7);
    EXPECT_NEAR(white.b, 0.0, 1e-7);
    const OkLab black = colour::toOkLab(colour::Rgb8{0, 0, 0});
    EXPECT_EQ(black.lightness, 0.0);
}

// The one-matrix path from linear sRGB and the two-step path through XYZ are the same conversion.
TEST(OkLab, LinearSrgbPathIsTheXyzPath) {
    for (int value = 0; value < 256; value += 5) {
        const auto v = static_cast<std::uint8_t>(value);
        for (const colour::Rgb8 bytes : {colour::Rgb8{v, 0, 255}, colour::Rgb8{255, v, 0}, colour::Rgb8{v, 128, v}}) {
            const colour::LinearRgb linear = colour::toLinearRgb(bytes);
            const OkLab direct = colour::toOkLab(linear);
            const OkLab viaXyz = colour::toOkLab(colour::toXyz(linear));
            EXPECT_NEAR(direct.lightness, viaXyz.lightness, 1e-12);
            EXPECT_NEAR(direct.a, viaXyz.a, 1e-12);
            EXPECT_NEAR(direct.b, viaXyz.b, 1e-12);
            const Xyz back = colour::toXyz(direct);
            const Xyz expected = colour::toXyz(linear);
            EXPECT_NEAR(back.x, expected.x, 1e-12);
            EXPECT_NEAR(back.y, expected.y, 1e-12);
            EXPECT_NEAR(back.z, expected.z, 1e-12);
        }
    }
}

// Colours outside sRGB can have negative cone responses (the first two here have a negative L, M or S cone);
// the cube root must keep their sign for the way back.
TEST(OkLab, NegativeConeResponsesComeBack) {
    for (const colour::LinearRgb outside :
         {colour::LinearRgb{-0.5, -0.2, 1.0}, colour::LinearRgb{1.3, -0.4, -0.9}, colour::LinearRgb{-0.3, 1.2, -0.1}}) {
        const colour::LinearRgb back = colour::toLinearRgb(colour::toOkLab(outside));
        EXPECT_NEAR(back.red, outside.red, 1e-12);
        EXPECT_NEAR(back.green, outside.green, 1e-12);
        EXPECT_NEAR(back.blue, outside.blue, 1e-12);
    }
}

} // namespace
