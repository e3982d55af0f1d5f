// Adobe colour tables built here from the published layout: 256 colours, optionally a count and a transparent one.
#include "palette/formats.h"
#include "palette_cases.h"

#include <string>

using namespace palette_cases;

namespace {

// The table's colours are i,i+1,i+2 for colour i (wrapping), so every colour is told from its neighbours.
QByteArray table() {
    // 256 colours of three bytes, 768 in all; colour 255 wraps to 255,0,1.
    QByteArray out;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            out.append(char((i + c) & 0xFF));
    return out;
}

// The optional trailer: the count of colours in use and the index of the transparent one, each
// big-endian, making 772 bytes.
QByteArray withCount(std::uint16_t count, std::uint16_t transparent) {
    QByteArray out = table();
    for (std::uint16_t v : {count, transparent}) {
        out.append(char(v >> 8));
        out.append(char(v & 0xFF));
    }
    return out;
}

palette::Collected read(const QByteArray& bytes, bool tripel = false) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    options.tripel = tripel;
    return palette::readAll(palette::Format::Act, bytes, options);
}

// The expected entry for colour i; its string is built without wrapping, so it is only right up to
// colour 253, which is why colour 255 is checked by hand.
core::Entry colour(int i) {
    const QString rgb = QStringLiteral("%1,%2,%3").arg(i).arg(i + 1).arg(i + 2);
    return entry(QStringLiteral("Import"), QStringLiteral("datei"),
                 palette::hexName({std::uint8_t(i), std::uint8_t(i + 1), std::uint8_t(i + 2)}), rgb, rgb, rgb);
}

TEST(ActReadTest, CountsAndTransparency) {
    struct Case {
        const char* label;
        QByteArray bytes;
        std::vector<int> colours; // of the table, in order
        qsizetype warnings;
    };
    // A transparent index of 0xFFFF means none; an index inside the count drops that colour with a
    // warning, and an index at or past the count warns but drops nothing.
    const Case cases[] = {
        {"count_and_no_transparency", withCount(3, 0xFFFF), {0, 1, 2}, 0},
        {"transparent_left_out", withCount(3, 1), {0, 2}, 1},
        {"transparent_past_the_count", withCount(3, 3), {0, 1, 2}, 1},
        {"no_colours", withCount(0, 0xFFFF), {}, 0},
    };
    for (const Case& c : cases) {
        const auto result = read(c.bytes);
        ASSERT_TRUE(result.result.ok) << c.label << ": " << result.result.error.toStdString();
        std::vector<core::Entry> expected;
        for (int i : c.colours)
            expected.push_back(colour(i));
        EXPECT_TRUE(sameEntries(expected, result.entries)) << c.label;
        EXPECT_EQ(result.result.warnings.size(), c.warnings) << c.label;
    }
}

TEST(ActReadTest, WithoutCountAll256ColoursAsTheFileGivesThem) {
    const auto result = read(table());
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    ASSERT_EQ(result.entries.size(), 256u);
    EXPECT_TRUE(sameEntries({colour(0), colour(253)}, {result.entries[0], result.entries[253]}));
    EXPECT_EQ(result.entries[255].colours[0], QStringLiteral("255,0,1"));
}

TEST(ActReadTest, TripelMakesOneEntryOfThreeColours) {
    // With tripel, colours 0, 1 and 2 make one entry named by the first, and the lone fourth
    // colour fills all three places of its own entry.
    const auto result = read(withCount(4, 0xFFFF), true);
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    EXPECT_TRUE(sameEntries({entry("Import", "datei", "#000102", "0,1,2", "1,2,3", "2,3,4"),
                             entry("Import", "datei", "#030405", "3,4,5", "3,4,5", "3,4,5")},
                            result.entries));
}

struct ActError {
    const char* label;
    QByteArray bytes;
    std::int64_t offset;
};

class ActErrorTest : public ::testing::TestWithParam<ActError> {};

TEST_P(ActErrorTest, RefusedWithTheOffset) {
    const auto result = read(GetParam().bytes);
    EXPECT_FALSE(result.result.ok);
    // A refused file gives no entries at all, not the ones read before the fault.
    EXPECT_TRUE(result.entries.empty());
    EXPECT_EQ(result.result.offset, GetParam().offset) << result.result.error.toStdString();
    EXPECT_TRUE(result.result.error.startsWith(QStringLiteral("Byte %1: ").arg(GetParam().offset)))
        << result.result.error.toStdString();
}

// Each offset is where the fault begins: 767 where the last byte is missing, 768 where the count
// starts, 772 where nothing more may follow.
INSTANTIATE_TEST_SUITE_P(Files, ActErrorTest,
                         ::testing::Values(ActError{"empty", QByteArray(), 0},
                                           ActError{"one_byte_short", table().chopped(1), 767},
                                           ActError{"count_cut", withCount(3, 0xFFFF).chopped(2), 768},
                                           ActError{"byte_after_the_count", withCount(3, 0xFFFF) + "x", 772},
                                           ActError{"count_above_256", withCount(257, 0xFFFF), 768}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ActFormatTest, KnownByItsExtensionAlone) {
    // The content alone does not name ACT; only the extension does, in any case.
    EXPECT_EQ(palette::detectFormat(withCount(3, 0xFFFF), u"Web.ACT"), palette::Format::Act);
    EXPECT_EQ(palette::detectFormat(withCount(3, 0xFFFF), u"ohne_endung"), std::nullopt);
}

// Written: each entry's three colours in the table, the count of colours in use, no transparent colour; 85
// entries fill 255 of the 256 places, one more is refused rather than cut short.
TEST(ActWriteTest, ThreeColoursAnEntryUpToTheTablesSize) {
    const std::vector<core::Entry> two{entry("K", "P", "A", "1,2,3", "4,5,6", "300,0,0"),
                                       entry("K", "P", "B", "7,8,9", "10,11,12", "13,14,15")};
    const QByteArray bytes = palette::writeAll(palette::Format::Act, two);
    ASSERT_EQ(bytes.size(), 772);
    EXPECT_EQ(bytes.first(18),
              QByteArray("\x01\x02\x03\x04\x05\x06\x2C\x01\x00\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 18))
        << "\"300,0,0\" is written as the colour painted for it";
    // The count of colours in use, 2 × 3 = 6, then 0xFFFF for no transparent colour.
    EXPECT_EQ(bytes.sliced(768), QByteArray("\x00\x06\xFF\xFF", 4));
    // Read with tripel, the six colours become the two entries again.
    EXPECT_EQ(read(bytes, true).entries.size(), 2u);

    // 85 entries fill 255 places and still give the full 772 bytes; the loop below adds 86.
    const std::vector<core::Entry> most(85, two[0]);
    EXPECT_EQ(palette::writeAll(palette::Format::Act, most).size(), 772);
    const auto writer = palette::makeWriter(palette::Format::Act, [](QByteArrayView) { return true; });
    writer->begin({});
    for (int i = 0; i < 86; ++i)
        writer->add(two[0]);
    EXPECT_TRUE(writer->end().contains(QStringLiteral("höchstens 85 Einträge")));
}

} // namespace
