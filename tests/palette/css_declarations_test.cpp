// How the CSS reader cuts a file into declarations: function names in any case, every colour notation CSS has,
// names only where they stand alone, addresses that hold no colour, colours outside sRGB and how many there were,
// the bound on one declaration's length, and the lines its errors name.
#include "colour/gamut.h"
#include "colour/lab.h"
#include "colour/srgb.h"
#include "palette/css_format.h"
#include "palette_cases.h"

using namespace palette_cases;

namespace {

// Each pair becomes an entry in the fallback palette "datei" with the same colour in all three
// slots, which is the shape a CSS swatch is read into.
std::vector<core::Entry> swatches(std::initializer_list<std::pair<QString, QString>> list) {
    std::vector<core::Entry> entries;
    for (const auto& [name, colour] : list)
        entries.push_back(entry("Import", "datei", name, colour, colour, colour));
    return entries;
}

// Every expected entry in this file sits in the fallback palette "datei".
palette::Collected readCss(const QByteArray& bytes) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    return palette::readAll(palette::Format::Css, bytes, options);
}

// A CSS text and the entries it must give.
struct CssCase {
    const char* label;
    QByteArray bytes;
    std::vector<core::Entry> expected;
};

class CssDeclarationTest : public ::testing::TestWithParam<CssCase> {};

// A failed read stops the test at once and prints the reader's error.
TEST_P(CssDeclarationTest, ReadsTheColoursOfEachDeclaration) {
    const auto read = readCss(GetParam().bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
}

// "rgbx", "xrgb" and "hs" are not functions, so only the hex after them counts. A colour inside
// url() is not read, but one after it is. Alpha is dropped: rgbA(4,5,6,0.5) gives 4,5,6. Runs of
// spaces in a selector fold to one, and one declaration can give two swatches under one name.
// Names count only where they stand alone, and transparent and currentColor give nothing. A
// notation with wrong units or commas is skipped and the file still reads.
INSTANTIATE_TEST_SUITE_P(
    Css, CssDeclarationTest,
    ::testing::Values(
        CssCase{"function_names_in_any_case", "--a: RGB(1, 2, 3);\n--b: Hsl(120, 100%, 50%);\n--c: rgbA(4,5,6,0.5)",
                swatches({{"a", "1,2,3"}, {"b", "0,255,0"}, {"c", "4,5,6"}})},
        CssCase{"address_in_any_case", "--a: URL(bild.svg#fff) #010203;\n--b: Url(#abc)", swatches({{"a", "1,2,3"}})},
        CssCase{"not_a_function", "--a: rgbx(1,2,3);\n--b: xrgb(1,2,3);\n--c: hs(1,2,3) #0a0b0c",
                swatches({{"c", "10,11,12"}})},
        CssCase{"long_runs_between_marks",
                "--a:    1px   solid    #102030   ;   --b : #405060 !important;\n\n\t--c:\r\n#708090",
                swatches({{"a", "16,32,48"}, {"b", "64,80,96"}, {"c", "112,128,144"}})},
        CssCase{"selector_then_property", ".knopf   gross {\n  color:   #ffffff;\n}",
                swatches({{".knopf gross color", "255,255,255"}})},
        CssCase{"every_notation",
                "--a: hwb(120 0% 50%);\n--b: LAB(100 0 0);\n--c: oklch(0% 0 0 / 50%);\n--d: color(srgb 1 0.5 0);\n"
                "--e: RebeccaPurple;\n--f: 1px solid red;\n--g: lch(100% 0 none) oklab(1 0 0)",
                swatches({{"a", "0,128,0"},
                          {"b", "255,255,255"},
                          {"c", "0,0,0"},
                          {"d", "255,128,0"},
                          {"e", "102,51,153"},
                          {"f", "255,0,0"},
                          {"g", "255,255,255"},
                          {"g", "255,255,255"}})},
        CssCase{"names_only_standing_alone",
                "--a: $red;\n--b: .red;\n--c: (red: #000001);\n--d: var(--red) transparent currentColor;\n"
                "--e: darken(red, 10%);\n--f: 12 0 rgbx(255) Tan",
                swatches({{"c", "0,0,1"}, {"e", "255,0,0"}, {"f", "210,180,140"}})},
        CssCase{"refused_notations_skipped",
                "--a: rgb(1px 2 3) #010203;\n--b: lab(50, 0, 0);\n--c: hsl(120, 100, 50);\n--d: rgb(NaN 0 0)",
                swatches({{"a", "1,2,3"}})}),
    [](const auto& info) { return std::string(info.param.label); });

// A colour outside sRGB is stored as CSS's gamut mapping gives it, not clamped channel by channel, and counted.
TEST(CssOutsideSrgb, MapsAndCountsEachColourOutside) {
    // Two of the three colours lie outside sRGB, lab(50 120 -30) and display-p3 red. The #fff in
    // --b adds a fourth entry, so entries[2] is white.
    const auto read = readCss("--a: lab(50 120 -30);\n--b: color(display-p3 1 0 0) #fff;\n--c: oklch(0.6 0.1 30)");
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_EQ(read.result.outsideSrgb, 2);
    // Turns an sRGB colour into the "r,g,b" text that entries hold, through 8-bit channels.
    const auto text = [](colour::Srgb srgb) {
        const colour::Rgb8 bytes = colour::toRgb8(srgb);
        return palette::colourText({bytes.red, bytes.green, bytes.blue});
    };
    ASSERT_EQ(read.entries.size(), 4u);
    EXPECT_EQ(read.entries[0].colours[0], text(colour::mapIntoSrgb(colour::Lab{50, 120, -30})));
    // Clipping each channel gives another colour here, so a reader that only clipped would fail
    // this check.
    EXPECT_NE(read.entries[0].colours[0],
              text(colour::clipToSrgb(colour::toSrgb(colour::toLinearRgb(colour::Lab{50, 120, -30})))));
    EXPECT_EQ(read.entries[1].colours[0], text(colour::mapIntoSrgb(colour::DisplayP3{1, 0, 0})));
    EXPECT_EQ(read.entries[2].colours[0], QStringLiteral("255,255,255"));
}

// A declaration of exactly kMaxLineBytes bytes is read; one byte more is refused, at the line it starts on.
struct BoundCase {
    // extra is how many bytes the declaration runs past kMaxLineBytes: 0, 1, or kMaxLineBytes
    // itself.
    const char* label;
    qsizetype extra;
    bool ok;
};

class CssBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(CssBoundTest, OneDeclarationIsBounded) {
    const QByteArray start = "--b: #000000";
    // Spaces pad the declaration to kMaxLineBytes plus extra bytes, with the closing semicolon not
    // counted.
    const QByteArray declaration = start + QByteArray(palette::kMaxLineBytes - start.size() + GetParam().extra, ' ');
    // The line ends sit in a comment, which is no part of any declaration.
    const auto read = readCss("--a: #ffffff;/*\n\n*/" + declaration + ";\n--c: #010101;\n");
    // Either the whole file reads or it is refused; entries are compared only on success.
    EXPECT_EQ(read.result.ok, GetParam().ok) << read.result.error.toStdString();
    if (GetParam().ok) {
        EXPECT_TRUE(sameEntries(swatches({{"a", "255,255,255"}, {"b", "0,0,0"}, {"c", "1,1,1"}}), read.entries));
    } else {
        EXPECT_EQ(read.result.line, 3);
        EXPECT_TRUE(read.result.error.contains(QStringLiteral("länger als"))) << read.result.error.toStdString();
    }
}

// far_beyond makes the declaration twice the bound.
INSTANTIATE_TEST_SUITE_P(Css, CssBoundTest,
                         ::testing::Values(BoundCase{"at_the_bound", 0, true}, BoundCase{"one_byte_more", 1, false},
                                           BoundCase{"far_beyond", palette::kMaxLineBytes, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A file that must be refused, and the 1-based line its error names.
struct CssError {
    const char* label;
    QByteArray bytes;
    std::int64_t line;
};

class CssErrorLineTest : public ::testing::TestWithParam<CssError> {};

// Only the line is checked here, not the message.
TEST_P(CssErrorLineTest, NamesTheLine) {
    const auto read = readCss(GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Css, CssErrorLineTest,
    ::testing::Values(CssError{"comment_after_long_values", "--a: 1px solid   red;\n--b: rgb(1, 2, 3)\n/* offen", 3},
                      CssError{"utf8_after_a_run", "--a: #fff;   --b:   #000 \n  --c: x \xC3\x28;", 2},
                      CssError{"mark_without_colour", "--a: #fff;\n/* Tessora-Eintrag: a | b | c */\n--x-1:   5px;",
                               3}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
