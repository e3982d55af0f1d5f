#include "colour/cylinder.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using colour::Hsl;
using colour::Hwb;
using colour::Rgb8;

struct HslCase {
    Hsl hsl;
    Rgb8 bytes;
};

// Values from CSS Color 4's HSL tables and examples, and ones whose channels come out exact.
class HslTable : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslTable, ToSrgbAndBack) {
    const HslCase& c = GetParam();
    EXPECT_EQ(colour::toRgb8(colour::toSrgb(c.hsl)), c.bytes);
    const Hsl back = colour::toHsl(colour::toSrgb(c.hsl));
    EXPECT_NEAR(back.hue, c.hsl.hue, 1e-9);
    EXPECT_NEAR(back.saturation, c.hsl.saturation, 1e-9);
    EXPECT_NEAR(back.lightness, c.hsl.lightness, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Css, HslTable,
    ::testing::Values(HslCase{{0, 100, 50}, {255, 0, 0}}, HslCase{{120, 100, 50}, {0, 255, 0}},
                      HslCase{{120, 100, 25}, {0, 128, 0}}, HslCase{{120, 100, 75}, {128, 255, 128}},
                      HslCase{{240, 100, 50}, {0, 0, 255}}, HslCase{{60, 100, 50}, {255, 255, 0}},
                      HslCase{{300, 100, 50}, {255, 0, 255}}, HslCase{{210, 50, 40}, {51, 102, 153}},
                      HslCase{{30, 100, 50}, {255, 128, 0}}, HslCase{{330, 60, 20}, {82, 20, 51}}));

TEST(Hsl, AnyAngleIsTakenRoundTheCircle) {
    const colour::Srgb reference = colour::toSrgb(Hsl{30, 80, 40});
    for (double hue : {390.0, -330.0, 750.0}) {
        const colour::Srgb turned = colour::toSrgb(Hsl{hue, 80, 40});
        EXPECT_NEAR(turned.red, reference.red, 1e-12) << hue;
        EXPECT_NEAR(turned.green, reference.green, 1e-12) << hue;
        EXPECT_NEAR(turned.blue, reference.blue, 1e-12) << hue;
    }
}

// Far outside the gamut the saturation comes out negative; CSS Color 4 turns the hue round instead.
TEST(Hsl, NegativeSaturationTurnsTheHue) {
    const Hsl hsl = colour::toHsl(colour::Srgb{1.2, 1.5, 1.4});
    EXPECT_GT(hsl.saturation, 0.0);
    EXPECT_NEAR(hsl.hue, 340.0, 1e-9); // 160 degrees, turned round
}

struct HwbCase {
    Hwb hwb;
    colour::Srgb srgb;
};

class HwbTable : public ::testing::TestWithParam<HwbCase> {};

TEST_P(HwbTable, ToSrgb) {
    const HwbCase& c = GetParam();
    const colour::Srgb srgb = colour::toSrgb(c.hwb);
    EXPECT_NEAR(srgb.red, c.srgb.red, 1e-12);
    EXPECT_NEAR(srgb.green, c.srgb.green, 1e-12);
    EXPECT_NEAR(srgb.blue, c.srgb.blue, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Css, HwbTable,
                         ::testing::Values(
                             // CSS Color 4's example of hwb().
                             HwbCase{{150, 20, 10}, {0.2, 0.9, 0.55}}, HwbCase{{0, 0, 0}, {1, 0, 0}},
                             HwbCase{{0, 100, 0}, {1, 1, 1}}, HwbCase{{0, 0, 100}, {0, 0, 0}},
                             // Whiteness and blackness adding up to more than 100 give the grey of their ratio.
                             HwbCase{{90, 60, 60}, {0.5, 0.5, 0.5}},
                             HwbCase{{200, 80, 40}, {2 / 3.0, 2 / 3.0, 2 / 3.0}},
                             HwbCase{{240, 25, 25}, {0.25, 0.25, 0.75}}));

TEST(Hwb, FromSrgb) {
    const Hwb hwb = colour::toHwb(colour::Srgb{0.2, 0.9, 0.55});
    EXPECT_NEAR(hwb.hue, 150.0, 1e-9);
    EXPECT_NEAR(hwb.whiteness, 20.0, 1e-9);
    EXPECT_NEAR(hwb.blackness, 10.0, 1e-9);
}

// Every byte colour on a grid goes to HSL and HWB and comes back to the same bytes.
TEST(Cylinder, HslAndHwbRoundTripsOnAGrid) {
    for (int r = 0; r < 256; r += 17) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 5) {
                const Rgb8 bytes{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(b)};
                const colour::Srgb srgb = colour::toSrgb(bytes);
                ASSERT_EQ(colour::toRgb8(colour::toSrgb(colour::toHsl(srgb))), bytes);
                ASSERT_EQ(colour::toRgb8(colour::toSrgb(colour::toHwb(srgb))), bytes);
            }
        }
    }
}

struct LabPolarCase {
    colour::Lab lab;
    colour::Lch lch;
};

class LchTable : public ::testing::TestWithParam<LabPolarCase> {};

TEST_P(LchTable, BothWays) {
    const LabPolarCase& c = GetParam();
    const colour::Lch lch = colour::toLch(c.lab);
    EXPECT_NEAR(lch.chroma, c.lch.chroma, 1e-12);
    EXPECT_NEAR(lch.hue, c.lch.hue, 1e-12);
    const colour::Lab lab = colour::toLab(c.lch);
    EXPECT_NEAR(lab.a, c.lab.a, 1e-12);
    EXPECT_NEAR(lab.b, c.lab.b, 1e-12);
}

// One in each quadrant, so the hue comes out in [0, 360) and not in (-180, 180].
INSTANTIATE_TEST_SUITE_P(Quadrants, LchTable,
                         ::testing::Values(LabPolarCase{{50, 3, 4}, {50, 5, 53.13010235415598}},
                                           LabPolarCase{{50, -3, 4}, {50, 5, 126.86989764584402}},
                                           LabPolarCase{{50, -3, -4}, {50, 5, 233.13010235415598}},
                                           LabPolarCase{{50, 3, -4}, {50, 5, 306.86989764584402}}));

// A hue is powerless (NaN) for a grey in every cylindrical form, and reads as 0 on the way back.
TEST(Cylinder, GreysHaveNoHue) {
    EXPECT_TRUE(std::isnan(colour::toLch(colour::Lab{50, 0.001, -0.001}).hue));
    EXPECT_FALSE(std::isnan(colour::toLch(colour::Lab{50, 0.002, 0}).hue));
    EXPECT_TRUE(std::isnan(colour::toOkLch(colour::OkLab{0.5, 0.000002, 0.000003}).hue));
    EXPECT_FALSE(std::isnan(colour::toOkLch(colour::OkLab{0.5, 0.00001, 0}).hue));
    EXPECT_TRUE(std::isnan(colour::toHsl(colour::Srgb{0.4, 0.4, 0.4}).hue));
    EXPECT_TRUE(std::isnan(colour::toHwb(colour::Srgb{0.4, 0.4, 0.4}).hue));
    const colour::Lab lab = colour::toLab(colour::Lch{50, 0, std::nan("")});
    EXPECT_EQ(lab.a, 0.0);
    EXPECT_EQ(lab.b, 0.0);
    const colour::Srgb grey = colour::toSrgb(Hsl{std::nan(""), 0, 40});
    EXPECT_NEAR(grey.red, 0.4, 1e-12);
    EXPECT_NEAR(grey.blue, 0.4, 1e-12);
}

} // namespace
