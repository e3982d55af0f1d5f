#include "colour/lab.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using colour::Lab;

TEST(Lab, WhiteAndBlackSitOnTheAxis) {
    const Lab white = colour::toLab(colour::Rgb8{255, 255, 255});
    EXPECT_NEAR(white.lightness, 100.0, 1e-9);
    EXPECT_NEAR(white.a, 0.0, 1e-4);
    EXPECT_NEAR(white.b, 0.0, 1e-4);
    const Lab black = colour::toLab(colour::Rgb8{0, 0, 0});
    EXPECT_EQ(black.lightness, 0.0);
    EXPECT_EQ(black.a, 0.0);
    EXPECT_EQ(black.b, 0.0);
}

TEST(Lab, BradfordTakesTheD65WhiteToTheD50White) {
    const colour::XyzD50 adapted =
        colour::toXyzD50(colour::Xyz{0.3127 / 0.3290, 1.0, (1.0 - 0.3127 - 0.3290) / 0.3290});
    EXPECT_NEAR(adapted.x, 0.3457 / 0.3585, 1e-6);
    EXPECT_NEAR(adapted.y, 1.0, 1e-6);
    EXPECT_NEAR(adapted.z, (1.0 - 0.3457 - 0.3585) / 0.3585, 1e-6);
    const colour::Xyz back = colour::toXyz(adapted);
    EXPECT_NEAR(back.x, 0.3127 / 0.3290, 1e-12);
    EXPECT_NEAR(back.z, (1.0 - 0.3127 - 0.3290) / 0.3290, 1e-12);
}

// The two Bradford matrices are each other's inverse to the last digits CSS Color 4 prints; a matrix copied
// with fewer digits moves colours by 1e-8, too little for any byte but not for this.
TEST(Lab, AdaptationThereAndBackIsTheSameXyz) {
    for (const colour::Xyz xyz :
         {colour::Xyz{0.2, 0.5, 0.9}, colour::Xyz{0.9, 0.3, 0.05}, colour::Xyz{0.4, 0.4, 0.4}}) {
        const colour::Xyz back = colour::toXyz(colour::toXyzD50(xyz));
        EXPECT_NEAR(back.x, xyz.x, 1e-14);
        EXPECT_NEAR(back.y, xyz.y, 1e-14);
        EXPECT_NEAR(back.z, xyz.z, 1e-14);
    }
}

// Lab values on both pieces of the CIE function: the cube root above epsilon and the straight line below it (a
// lightness under 8 and a, b that push x or z below it).
class LabXyzRoundTrip : public ::testing::TestWithParam<Lab> {};

TEST_P(LabXyzRoundTrip, ComesBack) {
    const Lab lab = GetParam();
    const Lab back = colour::toLab(colour::toXyzD50(lab));
    EXPECT_NEAR(back.lightness, lab.lightness, 1e-9);
    EXPECT_NEAR(back.a, lab.a, 1e-9);
    EXPECT_NEAR(back.b, lab.b, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BothPieces, LabXyzRoundTrip,
                         ::testing::Values(Lab{50, 20, -30}, Lab{90, -60, 80}, Lab{5, 0, 0}, Lab{5, 10, -10},
                                           Lab{7.9, -3, 4}, Lab{30, -120, 100}, Lab{0, 0, 0}, Lab{100, 0, 0}));

// The point on each side of the threshold: a Y of exactly epsilon gives L = 8, and a lightness of 8 gives it back.
TEST(Lab, TheTwoPiecesMeetAtLightnessEight) {
    const double epsilon = 216.0 / 24389.0;
    EXPECT_NEAR(colour::toLab(colour::XyzD50{0.3457 / 0.3585 * epsilon, epsilon, 0.825105 * epsilon}).lightness, 8.0,
                1e-12);
    EXPECT_NEAR(colour::toXyzD50(Lab{8.0, 0, 0}).y, epsilon, 1e-15);
}

// Little CMS, the field's colour management library, with its own sRGB profile and a D50 Lab profile, converts
// a grid of sRGB colours without optimisation (every pixel through the full pipeline). Its sRGB profile adapts
// to the ICC's D50 (0.9642, 1, 0.8249) and its Lab is measured against that white, where CSS Color 4's D50 comes
// from x, y = 0.3457, 0.3585 (0.96430, 1, 0.82510). That white alone accounts for the whole difference: our
// formulas with the ICC's white put in differ from ours by 0.00943 at most on this grid, which is what Little
// CMS differs by, so the tolerance is 0.01 on each of L, a and b. Rounding in Little CMS is far below that.
class LittleCms {
public:
    LittleCms() {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
        transform_ = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                        cmsFLAGS_NOOPTIMIZE);
        cmsCloseProfile(srgb);
        cmsCloseProfile(lab);
    }
    ~LittleCms() { cmsDeleteTransform(transform_); }
    LittleCms(const LittleCms&) = delete;
    LittleCms& operator=(const LittleCms&) = delete;

    std::vector<cmsCIELab> toLab(const std::vector<double>& rgb) const {
        std::vector<cmsCIELab> lab(rgb.size() / 3);
        cmsDoTransform(transform_, rgb.data(), lab.data(), static_cast<cmsUInt32Number>(lab.size()));
        return lab;
    }

private:
    cmsHTRANSFORM transform_;
};

TEST(Lab, AgreesWithLittleCmsOnAGridOfSrgb) {
    std::vector<colour::Rgb8> colours;
    std::vector<double> units;
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                colours.push_back(
                    {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
                units.insert(units.end(), {r / 255.0, g / 255.0, b / 255.0});
            }
        }
    }
    const std::vector<cmsCIELab> theirs = LittleCms().toLab(units);
    double largest = 0.0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Lab ours = colour::toLab(colours[i]);
        const double difference = std::max(
            {std::abs(ours.lightness - theirs[i].L), std::abs(ours.a - theirs[i].a), std::abs(ours.b - theirs[i].b)});
        largest = std::max(largest, difference);
        EXPECT_LT(difference, 0.01) << int(colours[i].red) << "," << int(colours[i].green) << ","
                                    << int(colours[i].blue) << ": ours " << ours.lightness << " " << ours.a << " "
                                    << ours.b << ", theirs " << theirs[i].L << " " << theirs[i].a << " " << theirs[i].b;
    }
    std::cout << "largest Lab difference to Little CMS over " << colours.size() << " colours: " << largest << "\n";
}

} // namespace
