/*
 * Tests the colour notations on known inputs. colourInteger reads a text of comma-separated
 * numbers as first + second × 256 + third × 65536. notationText shows that colour as decimal, as
 * hex, as the text itself, or as a web colour made of its low three bytes in the order red, green,
 * blue. readNumber is tested on its own for blanks, signs, the $ and % prefixes and 32-bit
 * wrap-around. colourTextOf turns an integer back into three byte values, and allColoursText joins
 * three notation texts with " | ".
 */
#include "core/notation.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    const char16_t* text;
    std::int32_t integer;
    const char* hex; // the integer's digits: blue, green, red
    const char* web; // the painted colour: red, green, blue
};

class ColourTable : public ::testing::TestWithParam<ColourCase> {};

// Worked example: "18,52,86" gives 18 + 52 × 256 + 86 × 65536 = 5649426, and its bytes 0x12, 0x34
// and 0x56 give the web text #123456.
TEST_P(ColourTable, IntegerDecimalHexAndWeb) {
    const ColourCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(core::colourInteger(text), c.integer) << text.toStdString();
    EXPECT_EQ(core::notationText(text, core::kDec), QString::number(c.integer));
    EXPECT_EQ(core::notationText(text, core::kHex), QString::fromLatin1(c.hex));
    EXPECT_EQ(core::notationText(text, core::kRgb), text);
    EXPECT_EQ(core::notationText(text, core::kWeb), QString::fromLatin1(c.web)) << text.toStdString();
}

// Missing components count as zero and a fourth is ignored, so "1,2,3,4" gives 1 + 512 + 196608 =
// 197121; a component stops at its first non-digit, so "12abc" reads as 12, and spaces around a
// number are skipped.
INSTANTIATE_TEST_SUITE_P(
    KnownColours, ColourTable,
    ::testing::Values(
        ColourCase{u"255,0,0", 255, "0000FF", "#FF0000"}, ColourCase{u"0,255,0", 65280, "00FF00", "#00FF00"},
        ColourCase{u"0,0,255", 16711680, "FF0000", "#0000FF"},
        ColourCase{u"255,255,255", 16777215, "FFFFFF", "#FFFFFF"}, ColourCase{u"0,0,0", 0, "000000", "#000000"},
        ColourCase{u"18,52,86", 5649426, "563412", "#123456"}, ColourCase{u"255,128,0", 33023, "0080FF", "#FF8000"},
        ColourCase{u"230,255,0", 65510, "00FFE6", "#E6FF00"}, ColourCase{u"10,11,12", 789258, "0C0B0A", "#0A0B0C"},
        // Out-of-range components carry into the next byte; the web text shows the bytes as painted, not the
        // numbers as written.
        ColourCase{u"300,0,0", 300, "00012C", "#2C0100"}, ColourCase{u"0,0,256", 16777216, "100000", "#000000"},
        ColourCase{u"-1,0,0", -1, "FFFFFF", "#FFFFFF"}, ColourCase{u"0,-1,0", -256, "FFFFFF", "#00FFFF"},
        ColourCase{u"255,255", 65535, "00FFFF", "#FFFF00"}, ColourCase{u"1,2,3,4", 197121, "030201", "#010203"},
        ColourCase{u"$FF,0,0", 255, "0000FF", "#FF0000"}, ColourCase{u"12abc,7,9", 591628, "09070C", "#0C0709"},
        ColourCase{u"abc", 0, "000000", "#000000"}, ColourCase{u"", 0, "000000", "#000000"},
        ColourCase{u" 12, 34 ,56", 3678732, "38220C", "#0C2238"}));

} // namespace

namespace {

struct NumberCase {
    const char16_t* text;
    std::int32_t value;
};

class ReadNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTable, ReadsTheForgivingWay) {
    const NumberCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(core::readNumber(text), c.value) << '"' << text.toStdString() << '"';
}

// Leading spaces and tabs are skipped, and the number ends at the first character that cannot
// continue it, so "1 2" reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Blanks, ReadNumberTable,
    ::testing::Values(NumberCase{u"  5", 5}, NumberCase{u"\t7", 7}, NumberCase{u" \t 9", 9}, NumberCase{u"5 ", 5},
                      NumberCase{u"1 2", 1},
                      // Only spaces and tabs are skipped; any other blank ends the number before it starts.
                      NumberCase{u"\n5", 0}, NumberCase{u"\r5", 0}, NumberCase{u"\u00A05", 0}));

// One sign is read, and the number must follow it directly: "+-5", "--5" and "- 5" all give 0.
INSTANTIATE_TEST_SUITE_P(Signs, ReadNumberTable,
                         ::testing::Values(NumberCase{u"-5", -5}, NumberCase{u"+5", 5}, NumberCase{u" -5", -5},
                                           NumberCase{u"+-5", 0}, NumberCase{u"--5", 0}, NumberCase{u"- 5", 0},
                                           NumberCase{u"-", 0}, NumberCase{u"-0", 0}));

// $ starts hex and % starts binary, and reading stops at the first digit outside the base, so
// "%102" gives 2 and "$ffg" gives 255; "0x10" gives 0 because only the 0 before x is read, and
// digits without $ are decimal, so "ff" gives 0.
INSTANTIATE_TEST_SUITE_P(Bases, ReadNumberTable,
                         ::testing::Values(NumberCase{u"$ff", 255}, NumberCase{u"$FF", 255}, NumberCase{u"$fF", 255},
                                           NumberCase{u"$ffg", 255}, NumberCase{u"-$10", -16}, NumberCase{u"$", 0},
                                           NumberCase{u"%101", 5}, NumberCase{u"%102", 2}, NumberCase{u"%2", 0},
                                           NumberCase{u"0x10", 0}, NumberCase{u"ff", 0}, NumberCase{u"12abc", 12},
                                           NumberCase{u"007", 7}, NumberCase{u"", 0}, NumberCase{u"abc", 0}));

// Values beyond 32 bits wrap modulo 2^32 into a signed result: 2147483648 becomes INT32_MIN,
// 4294967296 becomes 0 and 4294967301 becomes 5.
INSTANTIATE_TEST_SUITE_P(WrapAround, ReadNumberTable,
                         ::testing::Values(NumberCase{u"2147483647", 2147483647}, NumberCase{u"2147483648", INT32_MIN},
                                           NumberCase{u"4294967295", -1}, NumberCase{u"4294967296", 0},
                                           NumberCase{u"4294967301", 5}, NumberCase{u"-2147483648", INT32_MIN},
                                           NumberCase{u"-4294967295", 1}, NumberCase{u"$FFFFFFFF", -1},
                                           NumberCase{u"$100000000", 0},
                                           NumberCase{u"99999999999999999999", 1661992959}));

struct ColourTextCase {
    std::int32_t integer;
    const char* text;
};

class ColourTextOfTable : public ::testing::TestWithParam<ColourTextCase> {};

// Only the low three bytes are written, low byte first: 0x12345678 gives 0x78, 0x56 and 0x34, that
// is 120,86,52, and -1 gives 255,255,255.
TEST_P(ColourTextOfTable, UsesTheLowThreeBytes) {
    const ColourTextCase& c = GetParam();
    EXPECT_EQ(core::colourTextOf(c.integer), QString::fromLatin1(c.text)) << c.integer;
}

INSTANTIATE_TEST_SUITE_P(Integers, ColourTextOfTable,
                         ::testing::Values(ColourTextCase{16711680, "0,0,255"}, ColourTextCase{0, "0,0,0"},
                                           ColourTextCase{33023, "255,128,0"}, ColourTextCase{-1, "255,255,255"},
                                           ColourTextCase{255, "255,0,0"}, ColourTextCase{65280, "0,255,0"},
                                           ColourTextCase{0x12345678, "120,86,52"}, ColourTextCase{INT32_MIN, "0,0,0"},
                                           ColourTextCase{16777216, "0,0,0"}));

struct AllColoursCase {
    const char* colour1;
    const char* colour2;
    const char* colour3;
    QString notation;
    const char* expected;
};

class AllColoursTable : public ::testing::TestWithParam<AllColoursCase> {};

TEST_P(AllColoursTable, JoinsThreeNotationTexts) {
    const AllColoursCase& c = GetParam();
    EXPECT_EQ(core::allColoursText(QString::fromLatin1(c.colour1), QString::fromLatin1(c.colour2),
                                   QString::fromLatin1(c.colour3), c.notation),
              QString::fromLatin1(c.expected))
        << c.notation.toStdString();
}

// Worked example of the last case: 230,255,0 shows as #E6FF00, 300,0,0 carries into #2C0100, and
// abc reads as 0, giving #000000.
INSTANTIATE_TEST_SUITE_P(
    PrimaryColours, AllColoursTable,
    ::testing::Values(AllColoursCase{"255,0,0", "0,255,0", "0,0,255", core::kDec, "255 | 65280 | 16711680"},
                      AllColoursCase{"255,0,0", "0,255,0", "0,0,255", core::kHex, "0000FF | 00FF00 | FF0000"},
                      AllColoursCase{"255,0,0", "0,255,0", "0,0,255", core::kRgb, "255,0,0 | 0,255,0 | 0,0,255"},
                      AllColoursCase{"255,0,0", "0,255,0", "0,0,255", core::kWeb, "#FF0000 | #00FF00 | #0000FF"},
                      AllColoursCase{"230,255,0", "300,0,0", "abc", core::kWeb, "#E6FF00 | #2C0100 | #000000"}));

// With no row selected the commands copy the column titles of row -1.
INSTANTIATE_TEST_SUITE_P(
    ColumnTitles, AllColoursTable,
    ::testing::Values(AllColoursCase{"Farbe 1", "Farbe 2", "Farbe 3", core::kDec, "0 | 0 | 0"},
                      AllColoursCase{"Farbe 1", "Farbe 2", "Farbe 3", core::kHex, "000000 | 000000 | 000000"},
                      AllColoursCase{"Farbe 1", "Farbe 2", "Farbe 3", core::kRgb, "Farbe 1 | Farbe 2 | Farbe 3"},
                      AllColoursCase{"Farbe 1", "Farbe 2", "Farbe 3", core::kWeb, "#000000 | #000000 | #000000"}));

TEST(Notation, UnknownNotationGivesEmptyText) {
    // Notations are compared exactly, so neither case nor spelling variants are accepted.
    for (const QString& notation : {QStringLiteral("dec"), QStringLiteral("Hex"), QStringLiteral("rgb"),
                                    QStringLiteral("web"), QStringLiteral("#"), QStringLiteral("DEC "), QString()}) {
        EXPECT_TRUE(core::notationText(u"255,0,0", notation).isEmpty()) << notation.toStdString();
        // The joined text keeps its separators even when every part is empty, giving " |  | ".
        EXPECT_EQ(core::allColoursText(u"255,0,0", u"0,255,0", u"0,0,255", notation), QStringLiteral(" |  | "));
    }
}

// Decimal text covers the whole signed range, INT32_MIN included.
TEST(Notation, DecimalTextOfExtremes) {
    EXPECT_EQ(core::decimalText(INT32_MIN), QStringLiteral("-2147483648"));
    EXPECT_EQ(core::decimalText(INT32_MAX), QStringLiteral("2147483647"));
    EXPECT_EQ(core::decimalText(-1), QStringLiteral("-1"));
    EXPECT_EQ(core::decimalText(0), QStringLiteral("0"));
}

TEST(Notation, ColourTextOfRoundTripsThroughColourInteger) {
    // An odd stride spreads the values over the whole 32-bit range, negatives and high bytes included.
    int checked = 0;
    // Steps of 16777259 cover the signed range in 256 values; the masked compare holds because
    // colourTextOf keeps only the low three bytes, which read back as one 24-bit number.
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 16777259) {
        const auto value = static_cast<std::int32_t>(v);
        ASSERT_EQ(core::colourInteger(core::colourTextOf(value)), value & 0xFFFFFF) << value;
        ++checked;
    }
    for (std::int32_t value : {-1, 0, 1, 255, 256, 65535, 65536, 0xFFFFFF, 0x1000000, INT32_MAX, INT32_MIN}) {
        ASSERT_EQ(core::colourInteger(core::colourTextOf(value)), value & 0xFFFFFF) << value;
        ++checked;
    }
    // Every seventh value from -70000 to 70000, 20001 in all, crosses zero and the 16-bit
    // boundaries.
    for (std::int32_t value = -70000; value <= 70000; value += 7) {
        ASSERT_EQ(core::colourInteger(core::colourTextOf(value)), value & 0xFFFFFF) << value;
        ++checked;
    }
    // 256 stride values, 11 picked ones and 20001 small ones together pass this bound.
    EXPECT_GT(checked, 20000);
}

} // namespace
