// Adobe colour swatch files built here record by record from the published layout, and every way they can lie.
#include "palette/aco_format.h"
#include "palette/formats.h"
#include "palette_cases.h"

#include <string>

using namespace palette_cases;

namespace {

// Writes ACO bytes by hand, so the tests do not lean on the writer under test.
struct Colour {
    // The colour space code that precedes the four values; the tests use 0 for RGB and 1, 2, 7 and
    // 8 for the spaces the reader converts, and 3 and 12 as spaces it does not take.
    std::uint16_t space;
    // Always four 16-bit values a record, whatever the space needs; unused ones are written as
    // zero.
    std::array<std::uint16_t, 4> values;
    // Written only into a version 2 section; version 1 records carry no name.
    std::u16string name;
};

// Big-endian, high byte first: 0x1234 becomes the bytes 12 34.
void u16(QByteArray& out, std::uint16_t v) {
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}

// The high half first, so 3 becomes 00 00 00 03.
void u32(QByteArray& out, std::uint32_t v) {
    u16(out, std::uint16_t(v >> 16));
    u16(out, std::uint16_t(v & 0xFFFF));
}

// A name as version 2 stores it: the unit count with the closing NUL, the units, the NUL.
QByteArray name(const std::u16string& text) {
    QByteArray out;
    // The count includes the closing NUL, so u"ok" gives a count of 3 and ten bytes in all: four
    // of count, two units, the NUL unit.
    u32(out, std::uint32_t(text.size() + 1));
    for (char16_t c : text)
        u16(out, c);
    u16(out, 0);
    return out;
}

// A section is a four-byte header (version, count) and then ten bytes a colour, plus its name in
// version 2; claimed overrides the header's count so a file can promise more or fewer colours than
// follow, and -1 keeps the real count.
QByteArray section(std::uint16_t version, const std::vector<Colour>& colours, int claimed = -1) {
    QByteArray out;
    u16(out, version);
    // The cast lets a claim such as 0xFFFF be written as it stands.
    u16(out, std::uint16_t(claimed < 0 ? int(colours.size()) : claimed));
    for (const Colour& colour : colours) {
        u16(out, colour.space);
        for (std::uint16_t v : colour.values)
            u16(out, v);
        // Any version but 2 gets no names, so section(3, ...) has the layout of version 1.
        if (version == 2)
            out += name(colour.name);
    }
    return out;
}

// Both sections, as most files have them.
QByteArray both(const std::vector<Colour>& colours) {
    return section(1, colours) + section(2, colours);
}

// Entries read from the file take "datei" as their palette, which is what plain() expects.
palette::Collected read(const QByteArray& bytes, bool tripel = false) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    options.tripel = tripel;
    return palette::readAll(palette::Format::Aco, bytes, options);
}

// An imported colour shows as one entry with the same colour three times, category "Import".
core::Entry plain(const QString& name, const char* rgb) {
    return entry("Import", "datei", name, rgb, rgb, rgb);
}

TEST(AcoReadTest, ColourSpacesAndConversions) {
    // Sixteen-bit values map to bytes by dividing by 257: 65535 is 255 and 32896 is 128; 43690 of
    // 65535 is a hue of 240°. Lab a and b are signed hundredths stored as 16 bits, so
    // uint16_t(-7929) stands for a of -79.29.
    const auto result = read(both({
        {0, {65535, 32896, 0, 0}, u"Orange"},
        {1, {43690, 65535, 32896, 0}, u"HSB blau"},
        {2, {0, 65535, 65535, 65535}, u"Cyan"},
        {7, {10000, 0, 0, 0}, u"Weiß"},
        {7, {5429, 8080, 6989, 0}, u""},
        {7, {8782, std::uint16_t(-7929), 8099, 0}, u"Lab grün"},
        {8, {10000, 0, 0, 0}, u"Schwarz"},
        {8, {2500, 0, 0, 0}, u"Hellgrau"},
        {3, {1, 2, 3, 0}, u"Buchfarbe"},
    }));
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    // HSB 240°/100 %/50 % is dark blue; Lab white and red (D50) are sRGB white and red; Gray counts ink.
    EXPECT_TRUE(sameEntries({plain("Orange", "255,128,0"), plain("HSB blau", "0,0,128"), plain("Cyan", "0,255,255"),
                             plain(QStringLiteral("Weiß"), "255,255,255"), plain("#FF0000", "255,0,0"),
                             plain(QStringLiteral("Lab grün"), "0,255,0"), plain("Schwarz", "0,0,0"),
                             plain("Hellgrau", "191,191,191")},
                            result.entries));
    // Seven: the HSB, the CMYK, the three Lab and the two Gray colours; the RGB Orange needs no
    // conversion and the refused Buchfarbe is not counted.
    EXPECT_EQ(result.result.converted, 7);
    // The colour in space 3 is left out with one warning naming it, and the rest of the file is
    // still read.
    ASSERT_EQ(result.result.warnings.size(), 1);
    EXPECT_TRUE(result.result.warnings[0].contains(QStringLiteral("Buchfarbe")));
}

TEST(AcoReadTest, SectionsAndNames) {
    struct Case {
        const char* label;
        QByteArray bytes;
        std::vector<core::Entry> expected;
        qsizetype warnings;
    };
    const Colour red{0, {65535, 0, 0, 0}, u"Rot"};
    const Colour blue{0, {0, 0, 65535, 0}, u"Blau"};
    // A version 2 record built by hand: space 0, four zero values, then a name count of 2 with the
    // units "o" and "k" and no closing NUL unit, which the reader takes as the name "ok".
    QByteArray unclosed = section(2, {}, 1);
    u16(unclosed, 0);
    for (int i = 0; i < 4; ++i)
        u16(unclosed, 0);
    u32(unclosed, 2);
    u16(unclosed, u'o');
    u16(unclosed, u'k');
    // A record of ten zero bytes whose name count is 0; with no name the entry falls back to its
    // hex.
    QByteArray empty = section(2, {}, 1) + QByteArray(10, '\0');
    u32(empty, 0);
    const Case cases[] = {
        {"version_1_alone_has_no_names", section(1, {red}), {plain("#FF0000", "255,0,0")}, 0},
        {"version_2_alone", section(2, {red}), {plain("Rot", "255,0,0")}, 0},
        {"version_2_wins", section(1, {blue}) + section(2, {red}), {plain("Rot", "255,0,0")}, 0},
        {"counts_differ",
         section(1, {red}) + section(2, {red, blue}),
         {plain("Rot", "255,0,0"), plain("Blau", "0,0,255")},
         1},
        {"name_without_closing_nul", unclosed, {plain("ok", "0,0,0")}, 0},
        {"name_of_no_units", empty, {plain("#000000", "0,0,0")}, 0},
        {"surrogate_pair", section(2, {{0, {0, 0, 0, 0}, u"🎨"}}), {plain(QStringLiteral("🎨"), "0,0,0")}, 0},
        {"empty_sections", section(1, {}) + section(2, {}), {}, 0},
    };
    for (const Case& c : cases) {
        const auto result = read(c.bytes);
        ASSERT_TRUE(result.result.ok) << c.label << ": " << result.result.error.toStdString();
        EXPECT_TRUE(sameEntries(c.expected, result.entries)) << c.label;
        EXPECT_EQ(result.result.warnings.size(), c.warnings) << c.label;
    }
}

TEST(AcoReadTest, OwnEntriesOnlyFromThreeWholeRgbColoursInARow) {
    // Colour i is RGB with blue i × 257, which reads back as blue i; the names differ only in the
    // number in brackets.
    const auto own = [](int i, std::uint16_t space = 0) {
        return Colour{
            space, {0, 0, std::uint16_t(i * 257), 0}, u"K / P%2F / N (" + std::u16string(1, char16_t(u'0' + i)) + u")"};
    };
    // The three colours of a run become one entry, and "%2F" in the palette part of the name reads
    // back as a slash.
    const core::Entry ours = entry("K", "P/", "N", "0,0,1", "0,0,2", "0,0,3");
    const core::Entry first = plain("K / P%2F / N (1)", "0,0,1");
    const core::Entry second = plain("K / P%2F / N (2)", "0,0,2");
    const core::Entry third = plain("K / P%2F / N (3)", "0,0,3");
    const Colour other{0, {65535, 65535, 65535, 0}, u"anders"};
    const core::Entry otherEntry = plain("anders", "255,255,255");
    struct Case {
        const char* label;
        std::vector<Colour> colours;
        std::vector<core::Entry> expected;
    };
    // A run counts only as (1), (2), (3) straight after one another; a break, a restart, a missing
    // third or a colour not in RGB leaves each colour its own plain entry, and an escape that is
    // not two hex digits keeps the name as it stands.
    const Case cases[] = {
        {"whole", {own(1), own(2), own(3)}, {ours}},
        {"interrupted", {own(1), own(2), other, own(3)}, {first, second, otherEntry, third}},
        {"restarted", {own(1), own(1), own(2), own(3)}, {first, ours}},
        {"cut_at_the_end", {own(1), own(2)}, {first, second}},
        {"not_rgb", {own(1), own(2), own(3, 1)}, {first, second, plain("K / P%2F / N (3)", "3,3,3")}},
        {"bad_escape", {{0, {0, 0, 0, 0}, u"K / P%ZZ / N (1)"}}, {plain("K / P%ZZ / N (1)", "0,0,0")}},
    };
    for (const Case& c : cases) {
        const auto result = read(both(c.colours));
        ASSERT_TRUE(result.result.ok) << c.label << ": " << result.result.error.toStdString();
        EXPECT_TRUE(sameEntries(c.expected, result.entries)) << c.label;
    }
}

struct AcoError {
    const char* label;
    QByteArray bytes;
    // The byte the reader names as where the file goes wrong; the error text starts with it.
    std::int64_t offset;
};

class AcoErrorTest : public ::testing::TestWithParam<AcoError> {};

TEST_P(AcoErrorTest, RefusedWithTheOffset) {
    const auto result = read(GetParam().bytes);
    EXPECT_FALSE(result.result.ok);
    EXPECT_EQ(result.result.offset, GetParam().offset) << result.result.error.toStdString();
    EXPECT_TRUE(result.result.error.startsWith(QStringLiteral("Byte %1: ").arg(GetParam().offset)))
        << result.result.error.toStdString();
}

// A version 2 section claiming one colour, its ten-byte record all zero, so the name count sits at
// byte 14, followed by whatever tail the case needs.
QByteArray named(std::uint32_t units, const QByteArray& tail) {
    QByteArray out = section(2, {}, 1) + QByteArray(10, '\0');
    u32(out, units);
    return out + tail;
}

// One RGB black named "A"; its version 1 section is 14 bytes and its version 2 section 22.
const Colour kBlack{0, {0, 0, 0, 0}, u"A"};

INSTANTIATE_TEST_SUITE_P(
    Files, AcoErrorTest,
    ::testing::Values(AcoError{"empty", QByteArray(), 0}, AcoError{"version_3", section(3, {}), 0},
                      AcoError{"header_cut", QByteArray("\0\1\0", 3), 0},
                      AcoError{"more_colours_claimed", section(1, {kBlack}, 2), 14},
                      AcoError{"huge_count_without_colours", section(2, {}, 0xFFFF), 4},
                      AcoError{"unknown_space", section(1, {{12, {0, 0, 0, 0}, u""}}), 4},
                      AcoError{"lab_lightness", section(1, {{7, {10001, 0, 0, 0}, u""}}), 6},
                      AcoError{"lab_a_below", section(1, {{7, {0, std::uint16_t(-12801), 0, 0}, u""}}), 8},
                      AcoError{"lab_b_above", section(1, {{7, {0, 0, 12701, 0}, u""}}), 10},
                      AcoError{"gray_above", section(1, {{8, {10001, 0, 0, 0}, u""}}), 6},
                      AcoError{"second_section_not_version_2", section(1, {kBlack}) + section(1, {kBlack}), 14},
                      AcoError{"lone_byte_after_version_1", section(1, {kBlack}) + QByteArray(1, '\2'), 14},
                      AcoError{"version_2_header_cut", section(1, {kBlack}) + QByteArray("\0\2\0", 3), 14},
                      AcoError{"bytes_after_version_2", both({kBlack}) + QByteArray("x"), 36},
                      AcoError{"name_longer_than_file", named(3, QByteArray(4, 'a')), 14},
                      AcoError{"name_of_four_billion_units", named(0xFFFFFFFF, {}), 14},
                      AcoError{"name_length_cut", section(2, {}, 1) + QByteArray(12, '\0'), 14},
                      AcoError{"nul_inside_name", section(2, {{0, {0, 0, 0, 0}, std::u16string(u"a\0b", 3)}}), 14},
                      AcoError{"lone_high_surrogate", section(2, {{0, {0, 0, 0, 0}, u"a\xD800"}}), 14},
                      AcoError{"lone_low_surrogate", section(2, {{0, {0, 0, 0, 0}, u"\xDC00"}}), 14},
                      AcoError{"version_1_checked_though_version_2_follows",
                               section(1, {{8, {20000, 0, 0, 0}, u""}}) + section(2, {kBlack}), 6}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AcoCutTest, EveryCutOfAValidFileIsAnErrorButTheEndOfVersion1) {
    // The file is written by the writer under test, then cut after every possible byte count below
    // its size.
    const QByteArray whole = palette::writeAll(palette::Format::Aco, hostileEntries());
    ASSERT_TRUE(read(whole).result.ok);
    // One colour for an entry whose three colours paint alike, else three.
    qsizetype colours = 0;
    for (const core::Entry& each : hostileEntries())
        colours += palette::swatchesOf(each);
    // The version 1 section is its four-byte header plus ten bytes a colour; a cut right there is
    // a complete version 1 file.
    const qsizetype version1End = 4 + 10 * colours;
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        // A cut of 0 reads an empty file, which is also refused.
        const auto result = read(whole.first(cut));
        if (cut == version1End) {
            // A file of version 1 alone: the colours without their names.
            ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
            EXPECT_EQ(qsizetype(result.entries.size()), colours);
            continue;
        }
        ASSERT_FALSE(result.result.ok) << "cut at " << cut;
        ASSERT_GE(result.result.offset, 0) << "cut at " << cut;
        // Wherever the file is cut, the offset named lies within the bytes that are there.
        ASSERT_LE(result.result.offset, cut) << "cut at " << cut;
    }
}

TEST(AcoWriteTest, BothSectionsWithTheTextsInTheNames) {
    const QByteArray bytes =
        palette::writeAll(palette::Format::Aco, {entry("K/1", "P", "Rot", "255,0,0", "0,255,0", "0,0,255")});
    QByteArray expected;
    u16(expected, 1);
    u16(expected, 3);
    // Three RGB records, pure red, green and blue, each the space 0, the three values and a zero
    // fourth value: 4 + 3 × 10 = 34 bytes.
    for (const char* colour : {"\xFF\xFF\0\0\0\0", "\0\0\xFF\xFF\0\0", "\0\0\0\0\xFF\xFF"}) {
        u16(expected, 0);
        expected.append(colour, 6);
        u16(expected, 0);
    }
    EXPECT_EQ(bytes.first(34), expected);
    // The version 2 header follows right at 34, again with a count of 3.
    EXPECT_EQ(bytes.sliced(34, 4), QByteArray("\0\2\0\3", 4));
    // The name starts at 48, after the 4-byte header and the 10-byte record; the slash in the
    // category "K/1" is written as %2F, so the joined name has 19 units plus the NUL, 20 in all.
    EXPECT_EQ(bytes.sliced(48, 4 + 2 * 20), name(u"K%2F1 / P / Rot (1)"));
    EXPECT_EQ(bytes.sliced(38, 10), expected.sliced(4, 10));
}

// 21845 entries of three colours each are 65535, the most a 16-bit count holds; the loop adds one
// entry more, and end() reports it.
TEST(AcoWriteTest, HoldsAtMost21845Entries) {
    const std::vector<core::Entry> most(21845, entry("K", "P", "N", "1,2,3", "4,5,6", "7,8,9"));
    const QByteArray bytes = palette::writeAll(palette::Format::Aco, most);
    EXPECT_EQ(read(bytes).entries.size(), most.size());
    const auto writer = palette::makeWriter(palette::Format::Aco, [](QByteArrayView) { return true; });
    writer->begin({});
    for (std::size_t i = 0; i <= most.size(); ++i)
        writer->add(most[0]);
    EXPECT_EQ(writer->end(), QStringLiteral("ACO fasst höchstens 65535 Farben, also 21845 Einträge mit drei Farben"));
}

struct Detection {
    const char* label;
    QByteArray head;
    bool aco;
};

class AcoDetectionTest : public ::testing::TestWithParam<Detection> {};

TEST_P(AcoDetectionTest, ByContent) {
    EXPECT_EQ(palette::looksLikeAco(GetParam().head), GetParam().aco);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, AcoDetectionTest,
    ::testing::Values(Detection{"both", both({kBlack, {8, {1, 0, 0, 0}, u"g"}}), true},
                      Detection{"version_1", section(1, {kBlack}), true},
                      Detection{"version_2", section(2, {kBlack}), true},
                      Detection{"empty", section(1, {}) + section(2, {}), true},
                      Detection{"long_file_cut_by_detection",
                                section(2, std::vector<Colour>(400, kBlack)).first(palette::kSniffBytes), true},
                      Detection{"short_file_cut", section(1, {kBlack}, 2), false},
                      Detection{"unknown_space", section(1, {{12, {0, 0, 0, 0}, u""}}), false},
                      Detection{"second_section_not_version_2", section(1, {kBlack}) + section(1, {}), false},
                      Detection{"bytes_after_version_2", section(2, {kBlack}) + "x", false},
                      Detection{"version_0", QByteArray(768, '\0'), false}, Detection{"text", "GIMP Palette\n", false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
