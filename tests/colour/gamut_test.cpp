#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/display_p3.h"
#include "colour/gamut.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using colour::OkLch;
using colour::Srgb;

OkLch okLchOf(Srgb srgb) {
    return colour::toOkLch(colour::toOkLab(colour::toLinearRgb(srgb)));
}

TEST(Gamut, AColourInsideSrgbIsUnchanged) {
    for (int r = 0; r < 256; r += 51) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 15) {
                const colour::Rgb8 bytes{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                         static_cast<std::uint8_t>(b)};
                const Srgb srgb = colour::toSrgb(bytes);
                const Srgb mapped = colour::mapIntoSrgb(okLchOf(srgb));
                ASSERT_EQ(colour::toRgb8(mapped), bytes);
                EXPECT_NEAR(mapped.red, srgb.red, 1e-9);
                EXPECT_NEAR(mapped.green, srgb.green, 1e-9);
                EXPECT_NEAR(mapped.blue, srgb.blue, 1e-9);
            }
        }
    }
}

// How far a colour lies from the line of the origin's lightness and hue with any chroma up to the origin's, in
// deltaEOK, found by walking that line in steps of 0.0005 (so the figure is at most 0.00025 too large).
double distanceFromChromaLine(OkLch origin, Srgb srgb) {
    const colour::OkLab point = colour::toOkLab(colour::toLinearRgb(srgb));
    double nearest = 1e9;
    for (double chroma = 0.0; chroma <= origin.chroma; chroma += 0.0005) {
        const colour::OkLab onLine = colour::toOkLab(OkLch{origin.lightness, chroma, origin.hue});
        nearest = std::min(nearest, colour::deltaEOk(point, onLine));
    }
    return nearest;
}

class OutsideColour : public ::testing::TestWithParam<OkLch> {};

// The mapped colour is inside the gamut and within the just noticeable difference (0.02) of a colour with the
// origin's lightness and hue and less chroma: chroma is what the search gives up. Plain clipping of these
// colours lands farther from that line, which is why the search exists.
TEST_P(OutsideColour, MapsIntoSrgbNearTheOriginsLightnessAndHue) {
    const OkLch origin = GetParam();
    const Srgb unmapped = colour::toSrgb(colour::toLinearRgb(colour::toOkLab(origin)));
    ASSERT_FALSE(colour::inSrgbGamut(unmapped));
    const Srgb mapped = colour::mapIntoSrgb(origin);
    EXPECT_TRUE(colour::inSrgbGamut(mapped));
    EXPECT_LT(distanceFromChromaLine(origin, mapped), 0.02 + 0.00025);
    EXPECT_GT(distanceFromChromaLine(origin, colour::clipToSrgb(unmapped)), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Gamut, OutsideColour,
                         ::testing::Values(OkLch{0.7, 0.4, 30}, OkLch{0.9, 0.3, 140}, OkLch{0.4, 0.35, 264},
                                           OkLch{0.62, 0.5, 330}, OkLch{0.97, 0.2, 100}));

// CSS Color 4's own examples: lab(50 150 0) and display-p3's green map into sRGB.
TEST(Gamut, LabAndDisplayP3OutsideSrgbMapInside) {
    const colour::Lab lab{50, 150, 0};
    const colour::DisplayP3 p3{0, 1, 0};
    const OkLch labOrigin = colour::toOkLch(colour::toOkLab(colour::toXyz(colour::toXyzD50(lab))));
    const OkLch p3Origin = colour::toOkLch(colour::toOkLab(colour::toXyz(colour::toLinearP3(p3))));
    for (const auto& [origin, mapped] :
         {std::pair{labOrigin, colour::mapIntoSrgb(lab)}, std::pair{p3Origin, colour::mapIntoSrgb(p3)}}) {
        for (double channel : {mapped.red, mapped.green, mapped.blue}) {
            EXPECT_GE(channel, 0.0);
            EXPECT_LE(channel, 1.0);
        }
        EXPECT_LT(distanceFromChromaLine(origin, mapped), 0.02 + 0.00025);
    }
}

struct LightnessCase {
    double lightness;
    Srgb expected;
};

class LightnessLimit : public ::testing::TestWithParam<LightnessCase> {};

TEST_P(LightnessLimit, GivesWhiteOrBlack) {
    const Srgb mapped = colour::mapIntoSrgb(OkLch{GetParam().lightness, 0.3, 200});
    EXPECT_EQ(mapped.red, GetParam().expected.red);
    EXPECT_EQ(mapped.green, GetParam().expected.green);
    EXPECT_EQ(mapped.blue, GetParam().expected.blue);
}

INSTANTIATE_TEST_SUITE_P(Gamut, LightnessLimit,
                         ::testing::Values(LightnessCase{1.0, {1, 1, 1}}, LightnessCase{1.2, {1, 1, 1}},
                                           LightnessCase{0.0, {0, 0, 0}}, LightnessCase{-0.1, {0, 0, 0}}));

// A chroma far beyond any colour still ends the search (no double lies between its bounds long before they are
// 0.0001 apart) in a colour inside sRGB.
TEST(Gamut, AHugeChromaEndsInsideSrgb) {
    for (const double chroma : {5.0, 1e30, 1e100}) {
        const Srgb mapped = colour::mapIntoSrgb(OkLch{0.5, chroma, 30.0});
        EXPECT_TRUE(colour::inSrgbGamut(mapped)) << chroma;
    }
}

// A colour just outside whose clipped form is within the just noticeable difference is simply clipped.
TEST(Gamut, NearlyInsideIsClipped) {
    const OkLch origin = okLchOf(Srgb{1.003, 0.5, 0.2});
    const Srgb mapped = colour::mapIntoSrgb(origin);
    EXPECT_DOUBLE_EQ(mapped.red, 1.0);
    EXPECT_NEAR(mapped.green, 0.5, 1e-9);
    EXPECT_NEAR(mapped.blue, 0.2, 1e-9);
}

TEST(Gamut, ClipAndTest) {
    EXPECT_TRUE(colour::inSrgbGamut(Srgb{0, 1, 0.5}));
    EXPECT_FALSE(colour::inSrgbGamut(Srgb{-0.001, 0.5, 0.5}));
    EXPECT_FALSE(colour::inSrgbGamut(Srgb{0.5, 0.5, 1.001}));
    const Srgb clipped = colour::clipToSrgb(Srgb{-0.2, 0.4, 1.3});
    EXPECT_EQ(clipped.red, 0.0);
    EXPECT_EQ(clipped.green, 0.4);
    EXPECT_EQ(clipped.blue, 1.0);
}

} // namespace
