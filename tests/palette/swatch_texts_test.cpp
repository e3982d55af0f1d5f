// The small texts every reader builds per swatch: colour texts, "#RRGGBB" names, the shown swatch names of an
// entry's three colours and the split of a mark into its three texts. Each case is written out by hand.
#include "palette/import_mapping.h"
#include "palette/own_marks.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    palette::Rgb rgb;
    const char* text;
    const char* hex;
};

class ColourTextTest : public testing::TestWithParam<ColourCase> {};

// Both texts are built from the same Rgb, so one case checks them together: the decimal text has
// no padding, while the hex name always has two upper-case digits per channel.
TEST_P(ColourTextTest, WritesDecimalAndUpperCaseHex) {
    EXPECT_EQ(palette::colourText(GetParam().rgb), QLatin1String(GetParam().text));
    EXPECT_EQ(palette::hexName(GetParam().rgb), QLatin1String(GetParam().hex));
}

// The cases cover both ends of the range and the points where padding differs. For {9,10,99},
// decimal gives "9,10,99" and hex gives 09, 0A and 63, so "#090A63". For {1,170,15}, 170 becomes
// "AA", which shows upper case.
INSTANTIATE_TEST_SUITE_P(Colours, ColourTextTest,
                         testing::Values(ColourCase{{0, 0, 0}, "0,0,0", "#000000"},
                                         ColourCase{{255, 255, 255}, "255,255,255", "#FFFFFF"},
                                         ColourCase{{9, 10, 99}, "9,10,99", "#090A63"},
                                         ColourCase{{100, 101, 200}, "100,101,200", "#6465C8"},
                                         ColourCase{{1, 170, 15}, "1,170,15", "#01AA0F"}));

// One shown-name case: the entry's name, the colour's number (1 to 3, or kOnlySwatch for a single
// swatch) and the text expected on screen. From number 2 on, the number goes after the name and
// before the colour part, so ("Rot", 3, 12) gives "Rot 12 (3)".
struct ShownCase {
    QString name;
    int colour;
    QString shown;
    int number = 1; // the number that sets an entry's names apart from an earlier entry's
};

class SwatchNameTest : public testing::TestWithParam<ShownCase> {};

// Checks the round trip: whatever swatchName builds, isSwatchName must accept for the same name,
// colour and number. A change to either function alone breaks this test.
TEST_P(SwatchNameTest, ShowsTheNameOnOneLineWithTheColourNumber) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(palette::swatchName(c.name, c.colour, c.number), c.shown);
    EXPECT_TRUE(palette::isSwatchName(c.shown, c.name, c.colour, c.number));
}

// These cases show how the name is folded onto one line. Leading and trailing white space,
// including an em space, is trimmed. Each inner run of spaces, a newline, a tab, a control
// character or a no-break space becomes a single space, so "nul\x01x\x7F" gives "nul x". A blank
// or empty name leaves only "(n)", with no leading space. Non-ASCII letters and emoji are kept,
// and colour 10 is written as "10".
INSTANTIATE_TEST_SUITE_P(Names, SwatchNameTest,
                         testing::Values(ShownCase{QStringLiteral("Rot"), 1, QStringLiteral("Rot (1)")},
                                         ShownCase{QStringLiteral("Tiefes Blau"), 3, QStringLiteral("Tiefes Blau (3)")},
                                         ShownCase{QString(), 2, QStringLiteral("(2)")},
                                         ShownCase{QStringLiteral("  Rand  "), 1, QStringLiteral("Rand (1)")},
                                         ShownCase{QStringLiteral("a  b"), 2, QStringLiteral("a b (2)")},
                                         ShownCase{QStringLiteral("Zeile\nzwei"), 1, QStringLiteral("Zeile zwei (1)")},
                                         ShownCase{QStringLiteral("Tab\there"), 3, QStringLiteral("Tab here (3)")},
                                         ShownCase{QStringLiteral("nul\x01x\x7F"), 1, QStringLiteral("nul x (1)")},
                                         ShownCase{QStringLiteral("a\u00A0b"), 2, QStringLiteral("a b (2)")},
                                         ShownCase{QStringLiteral("\u2003Geviert"), 1, QStringLiteral("Geviert (1)")},
                                         ShownCase{QStringLiteral(" "), 1, QStringLiteral("(1)")},
                                         ShownCase{QStringLiteral("Grün 🎨"), 2, QStringLiteral("Grün 🎨 (2)")},
                                         ShownCase{QStringLiteral("Zehn"), 10, QStringLiteral("Zehn (10)")}));

// An entry written as one swatch shows its name alone; a number from 2 on follows the name.
INSTANTIATE_TEST_SUITE_P(
    OnlySwatchAndNumbers, SwatchNameTest,
    testing::Values(ShownCase{QStringLiteral("Rot"), palette::kOnlySwatch, QStringLiteral("Rot")},
                    ShownCase{QStringLiteral("Rot (1)"), palette::kOnlySwatch, QStringLiteral("Rot (1)")},
                    ShownCase{QStringLiteral(" a  b "), palette::kOnlySwatch, QStringLiteral("a b")},
                    ShownCase{QString(), palette::kOnlySwatch, QString()},
                    ShownCase{QStringLiteral("Rot"), palette::kOnlySwatch, QStringLiteral("Rot 2"), 2},
                    ShownCase{QStringLiteral("Rot"), 3, QStringLiteral("Rot 12 (3)"), 12},
                    ShownCase{QStringLiteral("Zeile\nzwei"), 1, QStringLiteral("Zeile zwei 2 (1)"), 2},
                    ShownCase{QString(), palette::kOnlySwatch, QStringLiteral("2"), 2},
                    ShownCase{QString(), 2, QStringLiteral("3 (2)"), 3}));

// A text that must not count as the shown name for this name and colour. The test passes no
// number.
struct MismatchCase {
    QString text;
    QString name;
    int colour;
};

class SwatchNameMismatchTest : public testing::TestWithParam<MismatchCase> {};

// Called with three arguments, so the number is the function's default. Under it, "Rot 2" is
// refused for kOnlySwatch.
TEST_P(SwatchNameMismatchTest, IsNotTheShownName) {
    const MismatchCase& c = GetParam();
    EXPECT_FALSE(palette::isSwatchName(c.text, c.name, c.colour));
}

// The match is exact, not loose. Each of these fails: another colour, no space before "(", a
// trailing space, other letter case, a space before "(1)" for an empty name, other brackets, and a
// double space that the shown form would have folded. A bare name fails for colours 1 to 3, and a
// "(1)" suffix fails for kOnlySwatch.
INSTANTIATE_TEST_SUITE_P(
    Names, SwatchNameMismatchTest,
    testing::Values(MismatchCase{QStringLiteral("Rot (2)"), QStringLiteral("Rot"), 1},
                    MismatchCase{QStringLiteral("Rot(1)"), QStringLiteral("Rot"), 1},
                    MismatchCase{QStringLiteral("Rot (1) "), QStringLiteral("Rot"), 1},
                    MismatchCase{QStringLiteral("rot (1)"), QStringLiteral("Rot"), 1},
                    MismatchCase{QStringLiteral(" (1)"), QString(), 1},
                    MismatchCase{QStringLiteral("Rot [1]"), QStringLiteral("Rot"), 1},
                    MismatchCase{QStringLiteral("a  b (1)"), QStringLiteral("a  b"), 1},
                    MismatchCase{QStringLiteral("Rot"), QStringLiteral("Rot"), 1},
                    MismatchCase{QString(), QString(), 1},
                    MismatchCase{QStringLiteral("Rot (1)"), QStringLiteral("Rot"), palette::kOnlySwatch},
                    MismatchCase{QStringLiteral("Rot 2"), QStringLiteral("Rot"), palette::kOnlySwatch}));

// A mark's text, whether parseFields must accept it, and the category, palette and name expected
// from it.
struct FieldsCase {
    QString text;
    bool ok;
    QString first, second, third;
};

class ParseFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(ParseFieldsTest, SplitsAtExactlyTwoSeparators) {
    const FieldsCase& c = GetParam();
    // The split happens at each literal "/" first; then each part is trimmed and only then
    // percent-decoded. So "%2F" never splits, and a decoded "%20" survives the trim: "%2F%20"
    // gives "/ ".
    const auto entry = palette::parseFields(c.text, u'/');
    ASSERT_EQ(entry.has_value(), c.ok);
    if (!c.ok)
        return;
    EXPECT_EQ(entry->category, c.first);
    EXPECT_EQ(entry->palette, c.second);
    EXPECT_EQ(entry->name, c.third);
}

// Exactly two separators are needed. Two parts, four parts, or a trailing "/" that leaves an empty
// fourth part are refused, and so is an empty text, which has no separator at all. "//" gives
// three empty fields. An escape cut short ("%2 ") or one with non-hex digits ("%zz") refuses the
// whole text.
INSTANTIATE_TEST_SUITE_P(Marks, ParseFieldsTest,
                         testing::Values(FieldsCase{QStringLiteral("K / P / N"), true, QStringLiteral("K"),
                                                    QStringLiteral("P"), QStringLiteral("N")},
                                         FieldsCase{QStringLiteral("//"), true, QString(), QString(), QString()},
                                         FieldsCase{QStringLiteral("  a b  /c/ d "), true, QStringLiteral("a b"),
                                                    QStringLiteral("c"), QStringLiteral("d")},
                                         FieldsCase{QStringLiteral("%25 / %2F%20 / x%0Ay"), true, QStringLiteral("%"),
                                                    QStringLiteral("/ "), QStringLiteral("x\ny")},
                                         FieldsCase{QStringLiteral("a / b"), false, {}, {}, {}},
                                         FieldsCase{QStringLiteral("a / b / c / d"), false, {}, {}, {}},
                                         FieldsCase{QStringLiteral("a / b / c /"), false, {}, {}, {}},
                                         FieldsCase{QStringLiteral("a / b%2 / c"), false, {}, {}, {}},
                                         FieldsCase{QStringLiteral("a / b%zz / c"), false, {}, {}, {}},
                                         FieldsCase{QString(), false, {}, {}, {}}));

// A group text, whether it parses, the name expected, and the number. The number defaults to 1
// when there is no fourth part.
struct GroupCase {
    QString text;
    bool ok;
    QString name;
    int number = 1;
};

class ParseGroupTextTest : public testing::TestWithParam<GroupCase> {};

// A fourth part is the writer's number only when it is written as the writer writes it: 2 or more, no leading
// zero; a real name that ends like a number keeps it, since its own "/" is escaped.
TEST_P(ParseGroupTextTest, TakesTheWritersNumberAsAFourthPart) {
    const GroupCase& c = GetParam();
    const auto group = palette::parseGroupText(c.text);
    ASSERT_EQ(group.has_value(), c.ok);
    if (!c.ok)
        return;
    EXPECT_EQ(group->entry.category, QStringLiteral("K"));
    EXPECT_EQ(group->entry.name, c.name);
    EXPECT_EQ(group->number, c.number);
    // groupText must give back the very same text. So it writes " / n" only for n of 2 or more and
    // escapes a "/" inside the name as "%2F". The name "N / 2" comes back as "N %2F 2", with its
    // spaces left bare.
    EXPECT_EQ(palette::groupText(group->entry, group->number), c.text) << "written back the same";
}

// These are refused because the writer never writes them: a number 1, a leading zero, letters, an
// empty fourth part, a ten-digit value and a fifth part. In "N 2 / 3", the "2" stays part of the
// name because it is not its own part.
INSTANTIATE_TEST_SUITE_P(Marks, ParseGroupTextTest,
                         testing::Values(GroupCase{QStringLiteral("K / P / N"), true, QStringLiteral("N")},
                                         GroupCase{QStringLiteral("K / P / N / 2"), true, QStringLiteral("N"), 2},
                                         GroupCase{QStringLiteral("K / P / N / 110"), true, QStringLiteral("N"), 110},
                                         GroupCase{QStringLiteral("K / P / N %2F 2"), true, QStringLiteral("N / 2")},
                                         GroupCase{QStringLiteral("K / P / N 2 / 3"), true, QStringLiteral("N 2"), 3},
                                         GroupCase{QStringLiteral("K / P / N / 1"), false, {}},
                                         GroupCase{QStringLiteral("K / P / N / 02"), false, {}},
                                         GroupCase{QStringLiteral("K / P / N / x"), false, {}},
                                         GroupCase{QStringLiteral("K / P / N / "), false, {}},
                                         GroupCase{QStringLiteral("K / P / N / 9999999999"), false, {}},
                                         GroupCase{QStringLiteral("K / P / N / 2 / 3"), false, {}}));

} // namespace

namespace {

// The part text matches the shown names above: "Rot (1)" for colour 1, and "1-3" for an entry
// written as one swatch.
TEST(ColourNumberTextTest, NamesTheColourAsTheWritersWriteIt) {
    EXPECT_EQ(palette::colourNumberText(1), QStringLiteral("1"));
    EXPECT_EQ(palette::colourNumberText(2), QStringLiteral("2"));
    EXPECT_EQ(palette::colourNumberText(3), QStringLiteral("3"));
    EXPECT_EQ(palette::colourNumberText(palette::kOnlySwatch), QStringLiteral("1-3")) << "all three in one";
}

} // namespace
