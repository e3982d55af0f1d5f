// Reading pasted colour texts: every notation in its letter case and spacing variants, the colour kept as given
// (checked against the library's own conversions and CSS Color 4's printed examples), the bounds, and each
// refusal with the piece of text it names.
#include "colour/colour_text.h"
#include "colour/cylinder.h"
#include "colour/display_p3.h"
#include "colour/gamut.h"
#include "colour/lab.h"
#include "colour/named_colours.h"
#include "colour/oklab.h"
#include "colour/srgb.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace colour {
inline void PrintTo(const Rgb8& rgb, std::ostream* out) {
    *out << int(rgb.red) << ',' << int(rgb.green) << ',' << int(rgb.blue);
}
inline void PrintTo(TextFault fault, std::ostream* out) {
    *out << "fault " << int(fault);
}
} // namespace colour

namespace {

using colour::Rgb8;
using colour::TextFault;

struct StoredCase {
    const char* text;
    Rgb8 stored;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class StoredAs : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredAs, ReadsInsideSrgbAndStoresTheseBytes) {
    const colour::TextReading read = colour::readColourText(GetParam().text);
    ASSERT_TRUE(read.colour) << "fault " << int(read.fault) << " at \"" << read.part << '"';
    EXPECT_EQ(read.colour->stored, GetParam().stored);
    EXPECT_FALSE(read.colour->outsideSrgb);
}

INSTANTIATE_TEST_SUITE_P(
    Notations, StoredAs,
    ::testing::Values(
        // Tessora's own text, with and without blanks after the commas, and the ends of its range.
        StoredCase{"12,34,56", {12, 34, 56}}, StoredCase{"12, 34,  56", {12, 34, 56}},
        StoredCase{"  0,0,0\t", {0, 0, 0}}, StoredCase{"255,255,255", {255, 255, 255}},
        StoredCase{"007,08,9", {7, 8, 9}},
        // Hexadecimal in both lengths, alpha ignored, any case.
        StoredCase{"#abc", {0xAA, 0xBB, 0xCC}}, StoredCase{"#ABCD", {0xAA, 0xBB, 0xCC}},
        StoredCase{"#1a2B3c", {0x1A, 0x2B, 0x3C}}, StoredCase{"#1A2B3C00", {0x1A, 0x2B, 0x3C}},
        StoredCase{"\n #FFFFFF \n", {255, 255, 255}},
        // The integer as Tessora copies it: red + 256 green + 65536 blue.
        StoredCase{"0", {0, 0, 0}}, StoredCase{"255", {255, 0, 0}}, StoredCase{"65280", {0, 255, 0}},
        StoredCase{"3355443", {0x33, 0x33, 0x33}}, StoredCase{"16777215", {255, 255, 255}},
        StoredCase{"0016777215", {255, 255, 255}},
        // rgb() and rgba() in both syntaxes, percentages, none, alpha, clamping.
        StoredCase{"rgb(255 0 128)", {255, 0, 128}}, StoredCase{"RGBA(255,0,128,0.5)", {255, 0, 128}},
        StoredCase{"rgb( 10 , 20 , 30 )", {10, 20, 30}}, StoredCase{"rgb(100% 50% 0%)", {255, 128, 0}},
        StoredCase{"rgb(100%, 50%, 0%, 50%)", {255, 128, 0}}, StoredCase{"rgb(none 20 30/none)", {0, 20, 30}},
        StoredCase{"rgb(10 20 30/.5)", {10, 20, 30}}, StoredCase{"rgb(300 -5 127.6)", {255, 0, 128}},
        StoredCase{"rgba(1e1 2E1 +3e+1)", {10, 20, 30}}, StoredCase{"rgb(10 20% 30)", {10, 51, 30}},
        // hsl(), hsla(): CSS Color 4's own examples (lime, green, teal), angle units, numbers for percentages.
        StoredCase{"hsl(120deg 100% 50%)", {0, 255, 0}}, StoredCase{"hsl(120 100% 25%)", {0, 128, 0}},
        StoredCase{"HSLA(180, 100%, 25%, 1)", {0, 128, 128}}, StoredCase{"hsl(0.5turn 100 25)", {0, 128, 128}},
        StoredCase{"hsl(200grad 100% 50%)", {0, 255, 255}}, StoredCase{"hsl(3.14159265rad 100% 50%)", {0, 255, 255}},
        StoredCase{"hsl(-240 100% 50%)", {0, 255, 0}}, StoredCase{"hsl(none 0% 50%)", {128, 128, 128}},
        // hwb(): pure hues, whiteness and blackness, and their sum past 100% giving a grey.
        StoredCase{"hwb(0 0% 0%)", {255, 0, 0}}, StoredCase{"hwb(120 0% 50%)", {0, 128, 0}},
        StoredCase{"hwb(0 60% 60%)", {128, 128, 128}}, StoredCase{"HWB(240deg 100% 0%)", {255, 255, 255}},
        // Lab forms at the ends of lightness: white and black are inside sRGB despite the matrices' noise.
        StoredCase{"lab(100 0 0)", {255, 255, 255}}, StoredCase{"lab(0% 0 0)", {0, 0, 0}},
        StoredCase{"lch(100 0 none)", {255, 255, 255}}, StoredCase{"oklab(1 0 0)", {255, 255, 255}},
        StoredCase{"oklch(0% 0 0)", {0, 0, 0}}, StoredCase{"OKLab(100% 0 0)", {255, 255, 255}},
        // color() in the three spaces, within sRGB.
        StoredCase{"color(srgb 1 0.5 0)", {255, 128, 0}}, StoredCase{"color(SRGB 100% 50% 0% / 0.3)", {255, 128, 0}},
        StoredCase{"color(srgb-linear 1 0 0)", {255, 0, 0}}, StoredCase{"color(display-p3 1 1 1)", {255, 255, 255}},
        // Names in any case.
        StoredCase{"rebeccapurple", {0x66, 0x33, 0x99}}, StoredCase{"RebeccaPurple", {0x66, 0x33, 0x99}},
        StoredCase{" LightGoldenrodYellow ", {0xFA, 0xFA, 0xD2}}, StoredCase{"grey", {128, 128, 128}},
        StoredCase{"GRAY", {128, 128, 128}}));

// The colour kept unrounded as given, for ΔE and contrast: equal to the library's conversion of the values typed.
TEST(GivenColour, KeepsLabAndOkLabAsTypedAndMapsOnlyWhatIsOutside) {
    const auto lab = colour::readColourText("lab(52.2345 40.1645 59.9971)").colour;
    ASSERT_TRUE(lab);
    EXPECT_DOUBLE_EQ(lab->lab.lightness, 52.2345);
    EXPECT_DOUBLE_EQ(lab->lab.a, 40.1645);
    EXPECT_DOUBLE_EQ(lab->lab.b, 59.9971);
    EXPECT_FALSE(lab->outsideSrgb);
    EXPECT_EQ(lab->stored, colour::toRgb8(colour::Lab{52.2345, 40.1645, 59.9971}));

    const auto ok = colour::readColourText("oklch(0.7 0.1 200deg)").colour;
    ASSERT_TRUE(ok);
    const colour::OkLab expected = colour::toOkLab(colour::OkLch{0.7, 0.1, 200});
    EXPECT_DOUBLE_EQ(ok->okLab.a, expected.a);
    EXPECT_DOUBLE_EQ(ok->okLab.b, expected.b);

    const auto wide = colour::readColourText("lab(50 120 -30)").colour;
    ASSERT_TRUE(wide);
    EXPECT_TRUE(wide->outsideSrgb);
    EXPECT_DOUBLE_EQ(wide->lab.a, 120.0);
    const colour::Srgb mapped = colour::mapIntoSrgb(colour::Lab{50, 120, -30});
    EXPECT_EQ(wide->stored, colour::toRgb8(mapped));
    EXPECT_NE(wide->stored, colour::toRgb8(colour::Lab{50, 120, -30})); // mapped, not clamped channel by channel
}

TEST(GivenColour, ColorFunctionKeepsValuesBeyondSrgb) {
    const auto beyond = colour::readColourText("color(srgb 1.2 -0.1 0.5)").colour;
    ASSERT_TRUE(beyond);
    EXPECT_DOUBLE_EQ(beyond->srgb.red, 1.2);
    EXPECT_DOUBLE_EQ(beyond->srgb.green, -0.1);
    EXPECT_TRUE(beyond->outsideSrgb);
    EXPECT_TRUE(colour::inSrgbGamut(beyond->inSrgb));

    const auto p3 = colour::readColourText("color(display-p3 1 0 0)").colour;
    ASSERT_TRUE(p3);
    EXPECT_TRUE(p3->outsideSrgb);
    EXPECT_GT(p3->srgb.red, 1.0);
    EXPECT_EQ(p3->stored, colour::toRgb8(colour::mapIntoSrgb(colour::DisplayP3{1, 0, 0})));

    const auto linear = colour::readColourText("color(srgb-linear 0.5 0.2 0.1)").colour;
    ASSERT_TRUE(linear);
    const colour::Srgb encoded = colour::toSrgb(colour::LinearRgb{0.5, 0.2, 0.1});
    EXPECT_DOUBLE_EQ(linear->srgb.red, encoded.red);
    EXPECT_DOUBLE_EQ(linear->srgb.blue, encoded.blue);
}

// CSS Color 4 writes the same colour as lab(), lch(), oklab() and oklch() and shows it in sRGB percentages; each
// notation read must land on those percentages to the figures printed (the OKLab ones agree to about 1e-3).
struct PrintedExample {
    const char* text;
    colour::Srgb srgb;
    double tolerance;
};

void PrintTo(const PrintedExample& c, std::ostream* out) {
    *out << c.text;
}

class PrintedExamples : public ::testing::TestWithParam<PrintedExample> {};

TEST_P(PrintedExamples, LandOnThePrintedSrgb) {
    const auto read = colour::readColourText(GetParam().text).colour;
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->srgb.red, GetParam().srgb.red, GetParam().tolerance);
    EXPECT_NEAR(read->srgb.green, GetParam().srgb.green, GetParam().tolerance);
    EXPECT_NEAR(read->srgb.blue, GetParam().srgb.blue, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    CssColour4, PrintedExamples,
    ::testing::Values(PrintedExample{"lab(29.2345% 39.3825 20.0664)", {0.4906, 0.1387, 0.1590}, 1e-4},
                      PrintedExample{"lch(29.2345% 44.2 27)", {0.4906, 0.1387, 0.1590}, 2e-3},
                      PrintedExample{"oklab(40.101% 0.1147 0.0453)", {0.4906, 0.1387, 0.1590}, 1e-3},
                      PrintedExample{"oklch(40.101% 0.12332 21.555)", {0.4906, 0.1387, 0.1590}, 1e-3},
                      PrintedExample{"lab(67.5345% -8.6911 -41.6019)", {0.3829, 0.6727, 0.9385}, 1e-4},
                      PrintedExample{"oklch(72.322% 0.12403 247.996)", {0.3829, 0.6727, 0.9385}, 1e-3}));

// Percentages of each function's reference range: 100% of lab()'s a is 125, of lch()'s chroma 150, of oklab()'s a
// 0.4, of color()'s channels 1.
TEST(GivenColour, PercentagesScaleToEachFunctionsReferenceRange) {
    EXPECT_DOUBLE_EQ(colour::readColourText("lab(50% 40% -20%)").colour->lab.a, 50.0);
    EXPECT_DOUBLE_EQ(colour::readColourText("lab(50% 40% -20%)").colour->lab.b, -25.0);
    EXPECT_NEAR(colour::readColourText("lch(50 100% 0)").colour->lab.a, 150.0, 1e-12);
    EXPECT_DOUBLE_EQ(colour::readColourText("oklab(50% 50% 0)").colour->okLab.a, 0.2);
    EXPECT_DOUBLE_EQ(colour::readColourText("oklab(50% 50% 0)").colour->okLab.lightness, 0.5);
    EXPECT_DOUBLE_EQ(colour::readColourText("color(srgb 50% 0 0)").colour->srgb.red, 0.5);
}

struct RefusedCase {
    const char* label;
    std::string text;
    TextFault fault;
    const char* part; // the piece named; nullptr where it is the whole text or nothing
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.label;
}

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, GivesTheReasonAndNoColour) {
    const colour::TextReading read = colour::readColourText(GetParam().text);
    EXPECT_FALSE(read.colour);
    EXPECT_EQ(read.fault, GetParam().fault);
    if (GetParam().part) {
        EXPECT_EQ(read.part, GetParam().part);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Refused,
    ::testing::Values(RefusedCase{"empty", "", TextFault::Empty, nullptr},
                      RefusedCase{"blanks", " \t\n", TextFault::Empty, nullptr},
                      RefusedCase{"too_long", std::string(4097, ' ') + "red", TextFault::TooLong, nullptr},
                      RefusedCase{"transparent", "Transparent", TextFault::Transparent, "Transparent"},
                      RefusedCase{"unknown_name", "reddish", TextFault::UnknownName, "reddish"},
                      RefusedCase{"current_colour", "currentColor", TextFault::UnknownName, "currentColor"},
                      RefusedCase{"unknown_function", "rgbx(1 2 3)", TextFault::UnknownName, "rgbx"},
                      RefusedCase{"unknown_space", "color(rec2020 1 0 0)", TextFault::UnknownName, "rec2020"},
                      RefusedCase{"two_words", "red blue", TextFault::BadSyntax, "red blue"},
                      RefusedCase{"hex_five", "#12345", TextFault::BadHex, "#12345"},
                      RefusedCase{"hex_letter", "#12345g", TextFault::BadHex, "#12345g"},
                      RefusedCase{"hex_bare", "#", TextFault::BadHex, "#"},
                      RefusedCase{"triple_over_255", "256,0,0", TextFault::OutOfRange, "256"},
                      RefusedCase{"triple_two", "1,2", TextFault::ComponentCount, nullptr},
                      RefusedCase{"triple_four", "1,2,3,4", TextFault::ComponentCount, nullptr},
                      RefusedCase{"triple_blank_before_comma", "1 ,2,3", TextFault::BadSyntax, nullptr},
                      RefusedCase{"triple_negative", "-1,2,3", TextFault::BadSyntax, nullptr},
                      RefusedCase{"integer_over", "16777216", TextFault::OutOfRange, "16777216"},
                      RefusedCase{"integer_fraction", "12.5", TextFault::BadSyntax, nullptr},
                      RefusedCase{"nan", "rgb(NaN 0 0)", TextFault::NotFinite, "NaN"},
                      RefusedCase{"infinity", "lab(50 -infinity 0)", TextFault::NotFinite, "-infinity"},
                      RefusedCase{"beyond_double", "oklab(0.5 1e999 0)", TextFault::NotFinite, "1e999"},
                      // Finite, but so large that the colour's conversions overflow.
                      RefusedCase{"overflowing_lab", "lab(58 1e200 -77)", TextFault::NotFinite, nullptr},
                      RefusedCase{"overflowing_lch", "lch(50 1e300 30)", TextFault::NotFinite, nullptr},
                      RefusedCase{"missing_component", "rgb(1 2)", TextFault::ComponentCount, nullptr},
                      RefusedCase{"extra_component", "lab(1 2 3 4)", TextFault::ComponentCount, nullptr},
                      RefusedCase{"legacy_five", "rgb(1,2,3,4,5)", TextFault::ComponentCount, nullptr},
                      RefusedCase{"alpha_missing", "rgb(1 2 3 /)", TextFault::ComponentCount, nullptr},
                      RefusedCase{"two_alphas", "rgb(1 2 3 / 0.5 0.5)", TextFault::ComponentCount, nullptr},
                      RefusedCase{"two_slashes", "rgb(1 2 / 3 / 4)", TextFault::BadSyntax, nullptr},
                      RefusedCase{"unknown_unit", "rgb(1px 2 3)", TextFault::WrongUnit, "1px"},
                      RefusedCase{"angle_in_rgb", "rgb(1deg 2 3)", TextFault::WrongUnit, "1deg"},
                      RefusedCase{"percent_hue", "hsl(50% 100% 50%)", TextFault::WrongUnit, "50%"},
                      RefusedCase{"angle_alpha", "hwb(0 0% 0% / 1deg)", TextFault::WrongUnit, "1deg"},
                      RefusedCase{"legacy_mixed", "rgb(1, 50%, 3)", TextFault::WrongUnit, "50%"},
                      RefusedCase{"legacy_hsl_numbers", "hsl(120, 100, 50)", TextFault::WrongUnit, "100"},
                      RefusedCase{"legacy_none", "rgb(none, 2, 3)", TextFault::BadSyntax, "none"},
                      RefusedCase{"legacy_lab", "lab(50, 0, 0)", TextFault::BadSyntax, nullptr},
                      RefusedCase{"legacy_and_blanks", "rgb(1 2, 3)", TextFault::BadSyntax, nullptr},
                      RefusedCase{"unclosed", "rgb(1 2 3", TextFault::BadSyntax, nullptr},
                      RefusedCase{"nested", "rgb(var(--x) 2 3)", TextFault::BadSyntax, nullptr},
                      RefusedCase{"after_close", "rgb(1 2 3) red", TextFault::BadSyntax, nullptr},
                      RefusedCase{"word_as_component", "rgb(red 2 3)", TextFault::BadSyntax, "red"}),
    [](const auto& info) { return std::string(info.param.label); });

// 4,096 bytes are read (blanks around the colour count); one byte more is refused before anything is looked at.
TEST(ColourTextBound, LongestTextIsReadOneMoreIsRefused) {
    const std::string padded = std::string(colour::kMaxColourTextBytes - 3, ' ') + "red";
    EXPECT_TRUE(colour::readColourText(padded).colour);
    EXPECT_EQ(colour::readColourText(padded + " ").fault, TextFault::TooLong);
}

TEST(NamedColours, TheTableHoldsCssColour4sNamesOnceEach) {
    const auto table = colour::namedColours();
    EXPECT_EQ(table.size(), 148u);
    std::set<std::string_view> names;
    for (const colour::NamedColour& named : table) {
        names.insert(named.name);
        std::string upper(named.name);
        for (char& c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        EXPECT_EQ(colour::namedColour(upper), named.rgb) << upper;
    }
    EXPECT_EQ(names.size(), 148u);
    EXPECT_FALSE(colour::namedColour("transparent"));
    // A few from across the table, typed again from the list of names.
    EXPECT_EQ(colour::namedColour("aliceblue"), (Rgb8{240, 248, 255}));
    EXPECT_EQ(colour::namedColour("darkslategrey"), (Rgb8{47, 79, 79}));
    EXPECT_EQ(colour::namedColour("mediumvioletred"), (Rgb8{199, 21, 133}));
    EXPECT_EQ(colour::namedColour("yellowgreen"), (Rgb8{154, 205, 50}));
}

} // namespace
