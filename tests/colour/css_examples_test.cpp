#include "colour/cylinder.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One colour of CSS Color 4's sample rows: the same five colours are written as lab(), lch(), oklab() and
// oklch() in its examples, and shown as sRGB percentages. Each value carries its printed digits only.
//
// Within one notation pair (lab() and lch(), oklab() and oklch()) the samples agree to their printed digits, and
// so does lab() with the sRGB shown, to one unit of the last printed digit (1e-4). The OKLab samples agree with
// the others only to about 1e-3 in sRGB and 1.3e-4 in OKLab, more than their digits, so those two checks are
// held to that: a slip in a matrix or a transfer function moves these colours by far more.
struct SampleColour {
    colour::Srgb srgb; // percent / 100, two decimals of a percent
    colour::Lab lab;
    colour::Lch lch; // chroma and hue to one decimal
    colour::OkLab okLab;
    colour::OkLch okLch;
};

const SampleColour kSamples[] = {
    {{0.4906, 0.1387, 0.1590},
     {29.2345, 39.3825, 20.0664},
     {29.2345, 44.2, 27},
     {0.40101, 0.1147, 0.0453},
     {0.40101, 0.12332, 21.555}},
    {{0.7761, 0.3634, 0.0245},
     {52.2345, 40.1645, 59.9971},
     {52.2345, 72.2, 56.2},
     {0.59686, 0.1009, 0.1192},
     {0.59686, 0.15619, 49.7694}},
    {{0.6165, 0.5751, 0.0928},
     {60.2345, -5.3654, 58.956},
     {60.2345, 59.2, 95.2},
     {0.65125, -0.0320, 0.1274},
     {0.65125, 0.13138, 104.097}},
    {{0.4073, 0.6512, 0.2235},
     {62.2345, -34.9638, 47.7721},
     {62.2345, 59.2, 126.2},
     {0.66016, -0.1084, 0.1114},
     {0.66016, 0.15546, 134.231}},
    {{0.3829, 0.6727, 0.9385},
     {67.5345, -8.6911, -41.6019},
     {67.5345, 42.5, 258.2},
     {0.72322, -0.0465, -0.1150},
     {0.72322, 0.12403, 247.996}},
};

class CssSamples : public ::testing::TestWithParam<SampleColour> {};

TEST_P(CssSamples, LchIsLabInPolarFormToItsPrintedDigits) {
    const SampleColour& c = GetParam();
    const colour::Lch lch = colour::toLch(c.lab);
    EXPECT_DOUBLE_EQ(lch.lightness, c.lab.lightness);
    EXPECT_NEAR(lch.chroma, c.lch.chroma, 0.05);
    EXPECT_NEAR(lch.hue, c.lch.hue, 0.05);
}

TEST_P(CssSamples, OkLchIsOkLabInPolarFormToItsPrintedDigits) {
    const SampleColour& c = GetParam();
    const colour::OkLch okLch = colour::toOkLch(c.okLab);
    EXPECT_NEAR(okLch.chroma, c.okLch.chroma, 0.00005);
    EXPECT_NEAR(okLch.hue, c.okLch.hue, 0.05);
}

TEST_P(CssSamples, OkLchShowsAsItsSrgbPercentages) {
    const SampleColour& c = GetParam();
    const colour::Srgb srgb = colour::toSrgb(colour::toLinearRgb(colour::toOkLab(c.okLch)));
    EXPECT_NEAR(srgb.red, c.srgb.red, 0.001);
    EXPECT_NEAR(srgb.green, c.srgb.green, 0.001);
    EXPECT_NEAR(srgb.blue, c.srgb.blue, 0.001);
}

TEST_P(CssSamples, LabShowsAsItsSrgbPercentages) {
    const SampleColour& c = GetParam();
    const colour::Srgb srgb = colour::toSrgb(colour::toLinearRgb(c.lab));
    EXPECT_NEAR(srgb.red, c.srgb.red, 0.0001);
    EXPECT_NEAR(srgb.green, c.srgb.green, 0.0001);
    EXPECT_NEAR(srgb.blue, c.srgb.blue, 0.0001);
}

TEST_P(CssSamples, LabAndOkLabNameTheSameColour) {
    const SampleColour& c = GetParam();
    const colour::OkLab okLab = colour::toOkLab(colour::toLinearRgb(c.lab));
    EXPECT_NEAR(okLab.lightness, c.okLab.lightness, 0.00003);
    EXPECT_NEAR(okLab.a, c.okLab.a, 0.00015);
    EXPECT_NEAR(okLab.b, c.okLab.b, 0.00015);
}

INSTANTIATE_TEST_SUITE_P(Samples, CssSamples, ::testing::ValuesIn(kSamples));

} // namespace
