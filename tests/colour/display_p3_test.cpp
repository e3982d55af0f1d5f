/*
 * Checks the Display P3 conversions against linear sRGB and OKLCH. P3 white must come out as
 * linear sRGB white, P3 green must give the OKLCH values CSS Color 4 prints and fall outside sRGB,
 * five P3 colours must survive a trip to linear sRGB and back, and sRGB red must land inside P3.
 * Each test chains toLinearRgb, toDisplayP3, toOkLab and toOkLch.
 */
#include "colour/cylinder.h"
#include "colour/display_p3.h"
#include "colour/oklab.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayP3, WhiteIsWhiteInSrgb) {
    // Both spaces use the D65 white, so full P3 white has to map to linear sRGB 1, 1, 1 with no
    // adaptation step.
    const colour::LinearRgb white = colour::toLinearRgb(colour::DisplayP3{1.0, 1.0, 1.0});
    EXPECT_NEAR(white.red, 1.0, 1e-12);
    EXPECT_NEAR(white.green, 1.0, 1e-12);
    EXPECT_NEAR(white.blue, 1.0, 1e-12);
}

// CSS Color 4's example of a colour sRGB cannot show: display-p3's green is oklch(84.883% 0.36853 145.645).
TEST(DisplayP3, GreenAsCssColor4PrintsIt) {
    const colour::LinearRgb linear = colour::toLinearRgb(colour::DisplayP3{0.0, 1.0, 0.0});
    const colour::OkLch okLch = colour::toOkLch(colour::toOkLab(linear));
    EXPECT_NEAR(okLch.lightness, 0.84883, 0.000005);
    EXPECT_NEAR(okLch.chroma, 0.36853, 0.000005);
    EXPECT_NEAR(okLch.hue, 145.645, 0.0005);
    // toLinearRgb does not clip, so a colour sRGB cannot show comes out with a negative channel.
    EXPECT_LT(linear.red, 0.0) << "display-p3's green lies outside sRGB";
}

class DisplayP3RoundTrip : public ::testing::TestWithParam<colour::DisplayP3> {};

TEST_P(DisplayP3RoundTrip, ThroughLinearSrgb) {
    const colour::DisplayP3 p3 = GetParam();
    // The 1e-12 bound holds only if the two matrices are each other's inverse to near double
    // precision.
    const colour::DisplayP3 back = colour::toDisplayP3(colour::toLinearRgb(p3));
    EXPECT_NEAR(back.red, p3.red, 1e-12);
    EXPECT_NEAR(back.green, p3.green, 1e-12);
    EXPECT_NEAR(back.blue, p3.blue, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Colours, DisplayP3RoundTrip,
                         ::testing::Values(colour::DisplayP3{1, 0, 0}, colour::DisplayP3{0, 1, 0},
                                           colour::DisplayP3{0, 0, 1}, colour::DisplayP3{0.25, 0.5, 0.75},
                                           colour::DisplayP3{0.02, 0.9, 0.3}));

// sRGB's red is inside display-p3, with smaller channels than 1 there.
TEST(DisplayP3, SrgbRedIsInsideDisplayP3) {
    // Channels between 0 and 1 in display-p3 are what place sRGB red inside that gamut.
    const colour::DisplayP3 red = colour::toDisplayP3(colour::LinearRgb{1.0, 0.0, 0.0});
    EXPECT_NEAR(red.red, 0.9175, 0.00005);
    EXPECT_NEAR(red.green, 0.2003, 0.00005);
    EXPECT_NEAR(red.blue, 0.1386, 0.00005);
}

} // namespace
