// GIMP palettes as other programs write them, and every way a line can be wrong.
#include "palette_cases.h"

using namespace palette_cases;

namespace {

// One readable file: expected holds the entries in file order, compared with sameEntries.
struct GplCase {
    const char* label;
    QByteArray bytes;
    std::vector<core::Entry> expected;
};

// A plain GIMP swatch reads back as one "Import" entry whose three colours are the line's single
// colour.
std::vector<core::Entry> one(const QString& palette, const QString& name, const QString& colour) {
    return {entry(QStringLiteral("Import"), palette, name, colour, colour, colour)};
}

class GplReadTest : public ::testing::TestWithParam<GplCase> {};

TEST_P(GplReadTest, ReadsSwatches) {
    // fallbackPalette is the palette name used when the file has no "Name:" line.
    // "headers_and_tab" takes "Erde" from its header, while the others get "datei".
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    const auto read = palette::readAll(palette::Format::Gpl, GetParam().bytes, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
}

// In "no_name" the colour 16 32 48 gives the name "#102030" (16 = 0x10, 32 = 0x20, 48 = 0x30). In
// "own_mark" a "Tessora-Eintrag:" comment joins the next three colour lines into one entry, and
// %7C and %25 unescape to "|" and "%". A comment without the colon and text is no mark.
INSTANTIATE_TEST_SUITE_P(
    Files, GplReadTest,
    ::testing::Values(
        GplCase{"headers_and_tab", "GIMP Palette\nName: Erde\nColumns: 4\n#\n# Kommentar\n255   0   0\tRot\n",
                one("Erde", "Rot", "255,0,0")},
        GplCase{"several_spaces", "GIMP Palette\n  0 128 255    Himmel blau  \n",
                one("datei", "Himmel blau", "0,128,255")},
        GplCase{"no_name", "GIMP Palette\n16 32 48\n", one("datei", "#102030", "16,32,48")},
        GplCase{"umlauts_crlf_bom", "\xEF\xBB\xBFGIMP Palette\r\nName: Gr\xC3\xBCn\r\n1 2 3\tM\xC3\xBChle\r\n\r\n\r\n",
                one(QStringLiteral("Grün"), QStringLiteral("Mühle"), "1,2,3")},
        GplCase{"trailing_blank_lines", "GIMP Palette\n9 9 9 Grau\n\n  \n\t\n", one("datei", "Grau", "9,9,9")},
        GplCase{"foreign_comment_is_not_a_mark", "GIMP Palette\n# Tessora-Eintrag\n1 1 1 X\n",
                one("datei", "X", "1,1,1")},
        GplCase{"own_mark",
                "GIMP Palette\n# Tessora-Eintrag: K | P%7C | N%25\n1 2 3 a\n4 5 6 b\n7 8 9 c\n",
                {entry("K", "P|", "N%", "1,2,3", "4,5,6", "7,8,9")}},
        // A mark's text may end in a Unicode space (here U+0085) that only the escape shows.
        GplCase{"own_mark_text_ending_in_unicode_space",
                "GIMP Palette\n#\tTessora-Eintrag: K | P | N\xC2\x85 \n1 2 3 a\n4 5 6 b\n7 8 9 c\n",
                {entry("K", "P", QStringLiteral("N\u0085"), "1,2,3", "4,5,6", "7,8,9")}},
        GplCase{"empty", "GIMP Palette\n", {}},
        // Lines of plain ASCII and lines with other characters in turns, the longer before the shorter.
        GplCase{"ascii_and_umlaut_lines_in_turns",
                "GIMP Palette\nName: Gr\xC3\xBCne T\xC3\xB6ne und mehr\n1 2 3 kurz\n4 5 6 \xC3\x9F\n7 8 9 Ende\n",
                {entry("Import", QStringLiteral("Grüne Töne und mehr"), "kurz", "1,2,3", "1,2,3", "1,2,3"),
                 entry("Import", QStringLiteral("Grüne Töne und mehr"), QStringLiteral("ß"), "4,5,6", "4,5,6", "4,5,6"),
                 entry("Import", QStringLiteral("Grüne Töne und mehr"), "Ende", "7,8,9", "7,8,9", "7,8,9")}},
        // A byte order mark inside a name is a character of the name; a NUL byte is kept as it is.
        GplCase{"feff_and_nul_in_names",
                QByteArray("GIMP Palette\n1 1 1 a\xEF\xBB\xBF\n2 2 2 b\0c\n", 34),
                {entry("Import", "datei", QStringLiteral("a\uFEFF"), "1,1,1", "1,1,1", "1,1,1"),
                 entry("Import", "datei", QString::fromUtf8("b\0c", 3), "2,2,2", "2,2,2", "2,2,2")}}),
    [](const auto& info) { return std::string(info.param.label); });

// line is the 1-based line the reader must report, both in result.line and as the "Zeile N: "
// start of the error text.
struct GplError {
    const char* label;
    QByteArray bytes;
    std::int64_t line;
};

class GplErrorTest : public ::testing::TestWithParam<GplError> {};

TEST_P(GplErrorTest, RefusedWithTheLine) {
    const auto read = palette::readAll(palette::Format::Gpl, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.error.startsWith(QStringLiteral("Zeile %1: ").arg(GetParam().line)))
        << read.result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, GplErrorTest,
    ::testing::Values(GplError{"no_header", "Palette\n1 2 3\n", 1}, GplError{"empty_file", "", 1},
                      GplError{"above_255", "GIMP Palette\n\n300 0 0 Rot\n", 3},
                      GplError{"negative", "GIMP Palette\n-1 0 0\n", 2},
                      GplError{"two_numbers", "GIMP Palette\n1 2\n", 2},
                      GplError{"letters", "GIMP Palette\n1 2 x3 y\n", 2},
                      GplError{"invalid_utf8", "GIMP Palette\n1 2 3 \xC3\x28\n", 2},
                      GplError{"utf8_surrogate", "GIMP Palette\n1 2 3 \xED\xA0\x80\n", 2},
                      GplError{"mark_short_of_colours", "GIMP Palette\n# Tessora-Eintrag: a | b | c\n1 2 3\n", 2},
                      GplError{"mark_interrupted", "GIMP Palette\n# Tessora-Eintrag: a | b | c\n1 2 3\n# x\n", 4},
                      GplError{"broken_mark", "GIMP Palette\n# Tessora-Eintrag: a | b%zz | c\n", 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GplLimitTest, OverlongLineIsRefused) {
    QByteArray bytes = "GIMP Palette\n1 2 3 ";
    // Ten bytes past kMaxLineBytes, on top of the "1 2 3 " already on that line.
    bytes.append(QByteArray(palette::kMaxLineBytes + 10, 'x'));
    bytes.append("\n4 5 6\n");
    const auto read = palette::readAll(palette::Format::Gpl, bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, 2);
}

TEST(GplWriteTest, LooksAsGimpWritesIt) {
    // The third colour "x" is no colour and comes out as 0 0 0. The mark line carries category,
    // palette and name, while each swatch gets the name plus its position, "(1)" to "(3)".
    const QByteArray bytes = palette::writeAll(palette::Format::Gpl, {entry("K", "P", "Rot", "255,0,0", "7,80,9", "x")},
                                               {QStringLiteral("Meine"), -1});
    const QList<QByteArray> lines = bytes.split('\n');
    // Guards the indexing below, so a short output fails here instead of reading past the list.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], "GIMP Palette");
    EXPECT_EQ(lines[1], "Name: Meine");
    EXPECT_EQ(lines[2], "Columns: 3");
    EXPECT_TRUE(lines[3].startsWith("#"));
    EXPECT_EQ(lines[4], "# Tessora-Eintrag: K | P | Rot");
    // Each number is right-aligned in three characters, single-spaced, with a tab before the name.
    EXPECT_EQ(lines[5], "255   0   0\tRot (1)");
    EXPECT_EQ(lines[6], "  7  80   9\tRot (2)");
    EXPECT_EQ(lines[7], "  0   0   0\tRot (3)");
}

} // namespace
