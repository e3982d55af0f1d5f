/*
 * Checks the contrast functions against WCAG figures: the ratio of two byte colours in both
 * orders, the four-flag verdict that ratio earns, and the relative luminance behind it. The second
 * flag turns on at 3, the first and fourth at 4.5, and the third at 7, each inclusive.
 */
#include "colour/contrast.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

namespace {

using colour::Rgb8;

// Each case has its own tolerance: 1e-12 where the ratio is exact (21 and 1), and 0.005 where it
// is printed to two decimals.
struct RatioCase {
    Rgb8 text;
    Rgb8 background;
    double ratio;
    double tolerance;
    colour::ContrastVerdict verdict;
};

class ContrastTable : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ContrastTable, RatioAndVerdict) {
    const RatioCase& c = GetParam();
    const double ratio = colour::contrastRatio(colour::toSrgb(c.text), colour::toSrgb(c.background));
    EXPECT_NEAR(ratio, c.ratio, c.tolerance);
    // Swapping text and background must give the identical double, so the ratio cannot depend on
    // which colour comes first.
    EXPECT_DOUBLE_EQ(colour::contrastRatio(colour::toSrgb(c.background), colour::toSrgb(c.text)), ratio);
    EXPECT_EQ(colour::contrastVerdict(ratio), c.verdict);
}

// WCAG's own figures: white on black is 21:1, a colour on itself 1:1, and #767676 is the lightest grey that
// passes AA on white (about 4.54:1) while #777777 just misses it.
INSTANTIATE_TEST_SUITE_P(
    Wcag, ContrastTable,
    ::testing::Values(RatioCase{{255, 255, 255}, {0, 0, 0}, 21.0, 1e-12, {true, true, true, true}},
                      RatioCase{{18, 52, 86}, {18, 52, 86}, 1.0, 1e-12, {false, false, false, false}},
                      RatioCase{{0x76, 0x76, 0x76}, {255, 255, 255}, 4.54, 0.005, {true, true, false, true}},
                      RatioCase{{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48, 0.005, {false, true, false, false}},
                      RatioCase{{255, 0, 0}, {255, 255, 255}, 4.0, 0.005, {false, true, false, false}},
                      RatioCase{{0, 0, 255}, {255, 255, 255}, 8.59, 0.005, {true, true, true, true}}));

TEST(Contrast, RelativeLuminanceWeightsAndThreshold) {
    // A full primary linearises to 1 and the other channels to 0, so its luminance is just its
    // weight; the three weights sum to 1.
    EXPECT_DOUBLE_EQ(colour::relativeLuminance(colour::Srgb{1, 0, 0}), 0.2126);
    EXPECT_DOUBLE_EQ(colour::relativeLuminance(colour::Srgb{0, 1, 0}), 0.7152);
    EXPECT_DOUBLE_EQ(colour::relativeLuminance(colour::Srgb{0, 0, 1}), 0.0722);
    // WCAG 2.2's threshold is 0.04045: a channel of 0.04 lies on the straight piece, under 2.0's 0.03928 it
    // would not have.
    EXPECT_DOUBLE_EQ(colour::relativeLuminance(colour::Srgb{0.04, 0.04, 0.04}), 0.04 / 12.92);
    // 0.5 lies on the curved piece: ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.21404, and equal channels give
    // that value times the weights' sum of 1.
    EXPECT_NEAR(colour::relativeLuminance(colour::Srgb{0.5, 0.5, 0.5}), 0.21404114048223255, 1e-15);
}

struct VerdictCase {
    double ratio;
    colour::ContrastVerdict verdict;
};

class VerdictTable : public ::testing::TestWithParam<VerdictCase> {};

// 4.499 would round to 4.50 yet still fails, so the thresholds compare the raw ratio.
TEST_P(VerdictTable, ThresholdsAreInclusiveAndNotRounded) {
    EXPECT_EQ(colour::contrastVerdict(GetParam().ratio), GetParam().verdict) << GetParam().ratio;
}

INSTANTIATE_TEST_SUITE_P(
    Wcag, VerdictTable,
    ::testing::Values(VerdictCase{2.999, {false, false, false, false}}, VerdictCase{3.0, {false, true, false, false}},
                      VerdictCase{4.499, {false, true, false, false}}, VerdictCase{4.5, {true, true, false, true}},
                      VerdictCase{6.999, {true, true, false, true}}, VerdictCase{7.0, {true, true, true, true}}));

} // namespace
