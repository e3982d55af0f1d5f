#include "colour/delta_e.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace {

using colour::Lab;

struct PairCase {
    Lab first;
    Lab second;
    double deltaE;
};

// The 34 test pairs Sharma, Wu and Dalal (2005) published with their CIEDE2000 differences (kL = kC = kH = 1),
// in their order. They were chosen to catch the usual slips: the mean hue across 0/360 degrees, a' against a,
// neutral colours, and the hue rotation term around 275 degrees.
const PairCase kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

class SharmaPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(SharmaPairs, DeltaE2000BothWays) {
    const PairCase& c = GetParam();
    // The published differences are rounded to four decimals.
    EXPECT_NEAR(colour::deltaE2000(c.first, c.second), c.deltaE, 0.5e-4);
    EXPECT_NEAR(colour::deltaE2000(c.second, c.first), c.deltaE, 0.5e-4);
}

INSTANTIATE_TEST_SUITE_P(Published, SharmaPairs, ::testing::ValuesIn(kSharmaPairs));

TEST(DeltaE, SameColourIsZero) {
    for (const PairCase& c : kSharmaPairs) {
        EXPECT_EQ(colour::deltaE2000(c.first, c.first), 0.0);
        EXPECT_EQ(colour::deltaE76(c.second, c.second), 0.0);
    }
}

TEST(DeltaE, SeventySixAndOkAreStraightDistances) {
    EXPECT_DOUBLE_EQ(colour::deltaE76(Lab{50, 3, 4}, Lab{50, 0, 0}), 5.0);
    EXPECT_DOUBLE_EQ(colour::deltaE76(Lab{62, 0, 0}, Lab{50, 0, 0}), 12.0);
    EXPECT_DOUBLE_EQ(colour::deltaEOk(colour::OkLab{0.5, 0.03, 0.04}, colour::OkLab{0.5, 0.0, 0.0}), 0.05);
    EXPECT_DOUBLE_EQ(colour::deltaEOk(colour::OkLab{0.7, 0.0, 0.0}, colour::OkLab{0.5, 0.0, 0.0}), 0.2);
}

// Pairs across the whole Lab space, every hue quadrant and a neutral colour included, against Little CMS's own
// CIEDE2000 and CIE76. Both are computed in doubles from the same formula, so they agree to rounding. The
// formula jumps where two hues are exactly opposite (the mean hue turns by 180 degrees there), and which side
// a pair lands on is then up to the last bit of an arctangent, so no value on the a axis has its negative on it,
// and likewise for b: no two colours of the grid lie on opposite hues.
TEST(DeltaE, AgreesWithLittleCms) {
    const double axisA[] = {-97, -41, -6, 13, 52, 88};
    const double axisB[] = {-83, -29, 7, 36, 71, 100};
    std::vector<Lab> grid;
    for (double l = 0; l <= 100; l += 25) {
        for (double a : axisA) {
            for (double b : axisB) {
                grid.push_back({l, a, b});
            }
        }
    }
    grid.push_back({50, 0, 0});
    double largest = 0.0;
    for (const Lab& first : grid) {
        for (const Lab& second : grid) {
            const cmsCIELab theirFirst{first.lightness, first.a, first.b};
            const cmsCIELab theirSecond{second.lightness, second.a, second.b};
            const double ours = colour::deltaE2000(first, second);
            const double theirs = cmsCIE2000DeltaE(&theirFirst, &theirSecond, 1.0, 1.0, 1.0);
            largest = std::max(largest, std::abs(ours - theirs));
            ASSERT_NEAR(ours, theirs, 1e-9) << first.lightness << " " << first.a << " " << first.b << " / "
                                            << second.lightness << " " << second.a << " " << second.b;
            ASSERT_NEAR(colour::deltaE76(first, second), cmsDeltaE(&theirFirst, &theirSecond), 1e-9);
        }
    }
    std::cout << "largest CIEDE2000 difference to Little CMS over " << grid.size() * grid.size()
              << " pairs: " << largest << "\n";
}

} // namespace
