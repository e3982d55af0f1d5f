#include "colour/srgb.h"
#include "colour/vision.h"

#include <gtest/gtest.h>

namespace {

using colour::Deficiency;
using colour::LinearRgb;

const Deficiency kAll[] = {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia,
                           Deficiency::Achromatopsia};

class EveryDeficiency : public ::testing::TestWithParam<Deficiency> {};

// The matrices' rows add up to 1 and achromatopsia keeps the luminance, so no grey changes.
TEST_P(EveryDeficiency, AGreyStaysTheSameGrey) {
    for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<std::uint8_t>(value);
        const colour::Srgb grey = colour::toSrgb(colour::Rgb8{v, v, v});
        const colour::Srgb seen = colour::simulate(GetParam(), grey);
        ASSERT_EQ(colour::toRgb8(seen), (colour::Rgb8{v, v, v})) << value;
        EXPECT_NEAR(seen.red, grey.red, 1e-5);
        EXPECT_NEAR(seen.blue, grey.blue, 1e-5);
    }
}

TEST_P(EveryDeficiency, ResultStaysInsideTheGamut) {
    for (const LinearRgb colour : {LinearRgb{0, 0, 1}, LinearRgb{1, 0, 1}, LinearRgb{0, 1, 1}, LinearRgb{1, 1, 0}}) {
        const LinearRgb seen = colour::simulate(GetParam(), colour);
        for (double channel : {seen.red, seen.green, seen.blue}) {
            EXPECT_GE(channel, 0.0);
            EXPECT_LE(channel, 1.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vision, EveryDeficiency, ::testing::ValuesIn(kAll));

struct PrimaryCase {
    Deficiency deficiency;
    LinearRgb primary;
    LinearRgb seen;
};

// A primary picks one column out of Machado, Oliveira and Fernandes's matrix; negative entries clamp to 0.
class PrimaryTable : public ::testing::TestWithParam<PrimaryCase> {};

TEST_P(PrimaryTable, GivesTheMatrixColumn) {
    const PrimaryCase& c = GetParam();
    const LinearRgb seen = colour::simulate(c.deficiency, c.primary);
    EXPECT_DOUBLE_EQ(seen.red, c.seen.red);
    EXPECT_DOUBLE_EQ(seen.green, c.seen.green);
    EXPECT_DOUBLE_EQ(seen.blue, c.seen.blue);
}

INSTANTIATE_TEST_SUITE_P(
    Machado2009, PrimaryTable,
    ::testing::Values(
        PrimaryCase{Deficiency::Protanopia, {1, 0, 0}, {0.152286, 0.114503, 0.0}},
        PrimaryCase{Deficiency::Protanopia, {0, 1, 0}, {1.0, 0.786281, 0.0}},
        PrimaryCase{Deficiency::Protanopia, {0, 0, 1}, {0.0, 0.099216, 1.0}},
        PrimaryCase{Deficiency::Deuteranopia, {1, 0, 0}, {0.367322, 0.280085, 0.0}},
        PrimaryCase{Deficiency::Deuteranopia, {0, 1, 0}, {0.860646, 0.672501, 0.042940}},
        PrimaryCase{Deficiency::Deuteranopia, {0, 0, 1}, {0.0, 0.047413, 0.968881}},
        PrimaryCase{Deficiency::Tritanopia, {1, 0, 0}, {1.0, 0.0, 0.004733}},
        PrimaryCase{Deficiency::Tritanopia, {0, 1, 0}, {0.0, 0.930809, 0.691367}},
        PrimaryCase{Deficiency::Tritanopia, {0, 0, 1}, {0.0, 0.147602, 0.303900}},
        // Achromatopsia: the primary's luminance, CSS Color 4's Y row of the sRGB matrix.
        PrimaryCase{Deficiency::Achromatopsia, {1, 0, 0}, {87098.0 / 409605, 87098.0 / 409605, 87098.0 / 409605}},
        PrimaryCase{Deficiency::Achromatopsia, {0, 0, 1}, {12673.0 / 175545, 12673.0 / 175545, 12673.0 / 175545}}));

// Red and green, told apart by normal vision, become close for the red-green deficiencies and not for
// tritanopia: the simulation moves colours the way the deficiency does.
TEST(Vision, RedAndGreenMeetOnlyForRedGreenDeficiencies) {
    const auto distance = [](Deficiency deficiency) {
        const LinearRgb red = colour::simulate(deficiency, colour::toLinearRgb(colour::Rgb8{200, 60, 40}));
        const LinearRgb green = colour::simulate(deficiency, colour::toLinearRgb(colour::Rgb8{90, 140, 40}));
        return std::abs(red.red - green.red) + std::abs(red.green - green.green) + std::abs(red.blue - green.blue);
    };
    EXPECT_LT(distance(Deficiency::Protanopia), distance(Deficiency::Tritanopia) / 2);
    EXPECT_LT(distance(Deficiency::Deuteranopia), distance(Deficiency::Tritanopia) / 2);
}

} // namespace
