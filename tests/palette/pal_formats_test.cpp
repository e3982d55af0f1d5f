// JASC-PAL, RIFF palette, Paint.NET and HEX files as their published layouts describe them, and every way they can
// be wrong. RIFF fixtures are built byte by byte here, so each case shows the one field that is off.
#include "palette_cases.h"

#include <QtEndian>

using namespace palette_cases;
using palette::Format;

namespace {

// Writes the value low byte first whatever the host order, so 0x0300 becomes the bytes 00 03.
QByteArray le16(std::uint16_t value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The 32-bit counterpart, used for RIFF sizes and the chunk size fields.
QByteArray le32(std::uint32_t value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A chunk with the size its body has (or the one given), padded to an even length.
QByteArray chunk(const QByteArray& id, const QByteArray& body, std::optional<std::uint32_t> size = std::nullopt) {
    // The optional size replaces only the declared field, so a case can lie about a chunk's
    // length. The pad byte still follows the real body length. For example, chunk("offs", "abc")
    // is offs, 03 00 00 00, abc and one pad byte: 12 bytes.
    return id + le32(size.value_or(std::uint32_t(body.size()))) + body + (body.size() % 2 ? QByteArray(1, '\0') : "");
}

// The body of a "data" chunk: version, count and four bytes a colour (r, g, b, flags).
QByteArray paletteBody(std::uint16_t count, const QByteArray& colours, std::uint16_t version = 0x0300) {
    // The count is passed separately from the colour bytes, so a case can declare more or fewer
    // colours than it supplies.
    return le16(version) + le16(count) + colours;
}

QByteArray riff(const QByteArray& chunks, std::optional<std::uint32_t> size = std::nullopt) {
    // The RIFF size counts PAL plus the chunks but not the first 8 bytes. For example, an empty
    // data chunk of 12 bytes gives a size of 16 and a 24-byte file.
    return "RIFF" + le32(size.value_or(std::uint32_t(4 + chunks.size()))) + "PAL " + chunks;
}

const QByteArray kTwoColours("\xFF\x00\x00\x00\x00\x80\xFF\x04", 8); // red, and a blue with a flag byte set

// Swatches of a colours-only file as entries: named after their colour, in the fallback palette.
std::vector<core::Entry> colours(std::initializer_list<const char*> list) {
    // Each expected name is computed by the library's own hexName of paintedRgb, so the
    // expectation follows whatever naming the reader applies. The first entry() call only turns
    // the colour text into a colour.
    std::vector<core::Entry> entries;
    for (const char* colour : list) {
        const core::Entry painted = entry("", "", "", colour, colour, colour);
        entries.push_back(entry("Import", "datei", palette::hexName(palette::paintedRgb(painted.colours[0])), colour,
                                colour, colour));
    }
    return entries;
}

struct ReadCase {
    const char* label;
    Format format;
    QByteArray bytes;
    std::vector<core::Entry> expected;
    // Defaults to zero, so only the cases that expect warnings state a count.
    qsizetype warnings = 0;
};

class PalReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PalReadTest, ReadsSwatches) {
    palette::ImportOptions options;
    // Matches the datei that colours() puts into every expected entry.
    options.fallbackPalette = QStringLiteral("datei");
    const auto read = palette::readAll(GetParam().format, GetParam().bytes, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
    // On a mismatch, every warning text is printed, one per line.
    EXPECT_EQ(read.result.warnings.size(), GetParam().warnings) << read.result.warnings.join(u'\n').toStdString();
}

// The cases cover a BOM, CRLF line ends, tabs and trailing blank lines, which are all accepted.
// Unknown RIFF chunks are skipped. RIFF data chunk bytes beyond the declared count give one
// warning, and so do bytes after the RIFF end. Two non-opaque Paint.NET colours also give only one
// warning. The mark's %7C and %25 decode to | and %. Hex lines may drop the hash and mix upper and
// lower case.
INSTANTIATE_TEST_SUITE_P(
    Files, PalReadTest,
    ::testing::Values(
        ReadCase{"jasc", Format::Jasc, "JASC-PAL\n0100\n2\n255 0 0\n0 128 255\n", colours({"255,0,0", "0,128,255"})},
        ReadCase{"jasc_bom_crlf_trailing_blank_lines", Format::Jasc,
                 "\xEF\xBB\xBFJASC-PAL\r\n0100\r\n1\r\n  1\t2  3 \r\n\r\n\r\n  \r\n", colours({"1,2,3"})},
        ReadCase{"jasc_no_final_line_feed", Format::Jasc, "JASC-PAL\n0100\n1\n9 9 9", colours({"9,9,9"})},
        ReadCase{"jasc_empty", Format::Jasc, "JASC-PAL\r\n0100\r\n0\r\n", {}},
        ReadCase{"riff", Format::Riff, riff(chunk("data", paletteBody(2, kTwoColours))),
                 colours({"255,0,0", "0,128,255"})},
        ReadCase{"riff_unknown_chunks_skipped", Format::Riff,
                 riff(chunk("offs", "abc") + chunk("data", paletteBody(1, kTwoColours.first(4))) + chunk("none", "")),
                 colours({"255,0,0"})},
        // The last chunk may end the RIFF data without its pad byte.
        ReadCase{"riff_last_chunk_unpadded",
                 Format::Riff,
                 riff(chunk("data", paletteBody(0, {})) + chunk("note", "a").chopped(1)),
                 {}},
        ReadCase{"riff_bytes_past_colours", Format::Riff, riff(chunk("data", paletteBody(1, kTwoColours))),
                 colours({"255,0,0"}), 1},
        ReadCase{"riff_bytes_past_riff_end", Format::Riff,
                 riff(chunk("data", paletteBody(1, kTwoColours.first(4)))) + "rest", colours({"255,0,0"}), 1},
        ReadCase{"paintnet", Format::PaintNet, "; paint.net Palette File\n; Kommentar\nFFFF0000\nff0080ff\n",
                 colours({"255,0,0", "0,128,255"})},
        ReadCase{"paintnet_bom_crlf_blank_lines", Format::PaintNet, "\xEF\xBB\xBF;x\r\n\r\n  FF010203 \r\n\r\n",
                 colours({"1,2,3"})},
        // Two translucent colours, one warning.
        ReadCase{"paintnet_alpha_ignored_once", Format::PaintNet, "80FF0000\n00000000\nFF000000\n",
                 colours({"255,0,0", "0,0,0", "0,0,0"}), 1},
        ReadCase{"paintnet_own_mark",
                 Format::PaintNet,
                 "; Tessora-Eintrag: K | P%7C | N%25\nFF010203\nFF040506\nFF070809\n",
                 {entry("K", "P|", "N%", "1,2,3", "4,5,6", "7,8,9")}},
        ReadCase{"paintnet_foreign_comment_is_not_a_mark", Format::PaintNet, "; Tessora-Eintrag\nFF010101\n",
                 colours({"1,1,1"})},
        ReadCase{"hex", Format::Hex, "\xEF\xBB\xBF#ff0000\r\n\r\n0080FF\r\n  #AbCdEf\t\n\n",
                 colours({"255,0,0", "0,128,255", "171,205,239"})},
        ReadCase{"hex_empty", Format::Hex, "\n\n", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Text formats name the line; RIFF names the byte offset.
struct ErrorCase {
    const char* label;
    Format format;
    QByteArray bytes;
    std::int64_t line;
    std::int64_t offset = -1;
};

class PalErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PalErrorTest, RefusedWhereTheFaultIs) {
    const auto read = palette::readAll(GetParam().format, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_EQ(read.result.offset, GetParam().offset) << read.result.error.toStdString();
    // The expected prefix follows the offset. For example, riff_no_data_chunk expects "Byte 22: ",
    // and jasc_no_count expects "Zeile 3: ".
    const QString where = GetParam().offset >= 0 ? QStringLiteral("Byte %1: ").arg(GetParam().offset)
                                                 : QStringLiteral("Zeile %1: ").arg(GetParam().line);
    EXPECT_TRUE(read.result.error.startsWith(where)) << read.result.error.toStdString();
}

// RIFF offsets follow the builders: the 12-byte header, then the first chunk at 12, its size field
// at 16, its body at 20 and its count at 22. A 12-byte empty data chunk puts a second chunk at 24.
// chunk("offs", "ab") ends the file at 12 + 8 + 2 = 22, where the missing data chunk is reported.
// JASC counts that are too high blame the count line (3); counts that are too low blame the first
// extra colour line (6).
INSTANTIATE_TEST_SUITE_P(
    Files, PalErrorTest,
    ::testing::Values(
        ErrorCase{"jasc_empty_file", Format::Jasc, "", 1},
        ErrorCase{"jasc_no_header", Format::Jasc, "JASC\n0100\n0\n", 1},
        ErrorCase{"jasc_other_version", Format::Jasc, "JASC-PAL\n0200\n0\n", 2},
        ErrorCase{"jasc_no_version", Format::Jasc, "JASC-PAL\r\n", 2},
        ErrorCase{"jasc_no_count", Format::Jasc, "JASC-PAL\n0100\n", 3},
        ErrorCase{"jasc_count_not_a_number", Format::Jasc, "JASC-PAL\n0100\n-1\n", 3},
        // More colours than the rest of the file has bytes for: refused before any is read.
        ErrorCase{"jasc_huge_count", Format::Jasc, "JASC-PAL\n0100\n999999999\n1 2 3\n", 3},
        ErrorCase{"jasc_count_above_lines", Format::Jasc, "JASC-PAL\n0100\n3\n1 2 3\n\n\n\n\n\n\n\n\n4 5 6\n", 3},
        ErrorCase{"jasc_count_below_lines", Format::Jasc, "JASC-PAL\n0100\n1\n1 2 3\n\n4 5 6\n", 6},
        ErrorCase{"jasc_above_255", Format::Jasc, "JASC-PAL\n0100\n1\n256 0 0\n", 4},
        ErrorCase{"jasc_negative", Format::Jasc, "JASC-PAL\n0100\n1\n0 -1 0\n", 4},
        ErrorCase{"jasc_two_values", Format::Jasc, "JASC-PAL\n0100\n1\n1 2\n", 4},
        ErrorCase{"jasc_four_values", Format::Jasc, "JASC-PAL\n0100\n1\n1 2 3 4\n", 4},
        ErrorCase{"jasc_letters", Format::Jasc, "JASC-PAL\n0100\n1\n1 2 3x\n", 4},
        ErrorCase{"riff_truncated_header", Format::Riff, "RIFF\x04\0\0\0PA", 0, 0},
        ErrorCase{"riff_not_a_palette", Format::Riff, "RIFF\x04\0\0\0WAVE", 0, 0},
        ErrorCase{"riff_size_past_end", Format::Riff, riff(chunk("data", paletteBody(0, {})), 100), 0, 4},
        ErrorCase{"riff_chunk_size_past_end", Format::Riff, riff(chunk("data", paletteBody(0, {}), 5)), 0, 16},
        ErrorCase{"riff_truncated_chunk_header", Format::Riff, riff("data"), 0, 12},
        ErrorCase{"riff_no_data_chunk", Format::Riff, riff(chunk("offs", "ab")), 0, 22},
        ErrorCase{"riff_data_too_short", Format::Riff, riff(chunk("data", "\0\3")), 0, 16},
        ErrorCase{"riff_other_version", Format::Riff, riff(chunk("data", paletteBody(0, {}, 0x0200))), 0, 20},
        ErrorCase{"riff_huge_count", Format::Riff, riff(chunk("data", paletteBody(0xFFFF, kTwoColours))), 0, 22},
        ErrorCase{"riff_count_above_chunk", Format::Riff, riff(chunk("data", paletteBody(3, kTwoColours))), 0, 22},
        ErrorCase{"riff_second_data_chunk", Format::Riff,
                  riff(chunk("data", paletteBody(0, {})) + chunk("data", paletteBody(0, {}))), 0, 24},
        ErrorCase{"paintnet_six_digits", Format::PaintNet, "; x\nFFFF0000\nFF0000\n", 3},
        ErrorCase{"paintnet_nine_digits", Format::PaintNet, "FFFF00000\n", 1},
        ErrorCase{"paintnet_not_hex", Format::PaintNet, "; x\n\nFFGG0000\n", 3},
        ErrorCase{"paintnet_trailing_text", Format::PaintNet, "FFFF0000 ; rot\n", 1},
        ErrorCase{"paintnet_invalid_utf8", Format::PaintNet, "; \xC3\x28\n", 1},
        ErrorCase{"paintnet_mark_short_of_colours", Format::PaintNet, "; Tessora-Eintrag: a | b | c\nFF000000\n", 1},
        ErrorCase{"paintnet_mark_interrupted", Format::PaintNet, "; Tessora-Eintrag: a | b | c\nFF000000\n; x\n", 3},
        ErrorCase{"paintnet_broken_mark", Format::PaintNet, "; Tessora-Eintrag: a | b%zz | c\n", 1},
        ErrorCase{"hex_short", Format::Hex, "FF0000\nFF00\n", 2},
        ErrorCase{"hex_seven_digits", Format::Hex, "#FF00001\n", 1},
        ErrorCase{"hex_not_hex", Format::Hex, "\n\nGG0000\n", 3},
        ErrorCase{"hex_two_hashes", Format::Hex, "##FF0000\n", 1},
        ErrorCase{"hex_spaced", Format::Hex, "FF 00 00\n", 1}, ErrorCase{"hex_prefix_0x", Format::Hex, "0xFF0000\n", 1},
        ErrorCase{"hex_alpha", Format::Hex, "FF000080\n", 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PalLimitTest, OverlongLineIsRefused) {
    // Twice the limit, so any line measure is surely exceeded. The JASC case adds its header so
    // the long text sits where a colour line belongs.
    const QByteArray big(2 * palette::kMaxLineBytes, 'F');
    for (const Format format : {Format::Jasc, Format::PaintNet, Format::Hex}) {
        const QByteArray head = format == Format::Jasc ? "JASC-PAL\n0100\n1\n" : "";
        const auto read = palette::readAll(format, head + big);
        EXPECT_FALSE(read.result.ok) << palette::formatName(format).toStdString();
        EXPECT_TRUE(read.result.error.contains(QStringLiteral("länger als"))) << read.result.error.toStdString();
    }
}

// A count the file cannot hold is refused before the first colour reaches the sink.
TEST(PalLimitTest, DeclaredCountIsCheckedBeforeAnyColour) {
    // Both files declare three colours but hold two: JASC has two lines, and RIFF has 8 colour
    // bytes.
    const std::pair<Format, QByteArray> files[] = {
        {Format::Jasc, "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n"},
        {Format::Riff, riff(chunk("data", paletteBody(3, kTwoColours)))},
    };
    for (const auto& [format, bytes] : files) {
        const auto read = palette::readAll(format, bytes);
        EXPECT_FALSE(read.result.ok) << palette::formatName(format).toStdString();
        // A count of zero entries shows that no colour reached the sink before the refusal.
        EXPECT_EQ(read.result.entries, 0) << read.result.error.toStdString();
    }
}

// The bytes written for one entry, against the published layouts (RIFF built by the fixture's byte builder).
struct WriteCase {
    const char* label;
    Format format;
    QByteArray expected;
};

// Three different colours, so each writer emits three swatches for the one entry.
const core::Entry kOneEntry = entry("K", "P", "N", "1,2,3", "4,5,6", "255,128,0");

class PalWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PalWriteTest, WritesThePublishedLayout) {
    // Compares the output byte for byte with the expected layout in the instantiation below.
    EXPECT_EQ(palette::writeAll(GetParam().format, {kOneEntry}), GetParam().expected);
}

// Without the entry count up front, JASC and RIFF hold the colours until the end; the bytes are the same.
TEST_P(PalWriteTest, WritesTheSameWithoutTheCountUpFront) {
    QByteArray bytes;
    // The sink appends each piece and returns true so the writer keeps going.
    const auto writer = palette::makeWriter(GetParam().format, [&](QByteArrayView piece) {
        bytes += piece;
        return true;
    });
    // Default options; the test relies on them carrying no announced entry count.
    writer->begin({});
    writer->add(kOneEntry);
    // end() returns an empty text on success; any text is an error message.
    EXPECT_TRUE(writer->end().isEmpty());
    EXPECT_EQ(bytes, GetParam().expected);
}

// JASC uses CRLF and a count of 3. Each RIFF colour has a zero fourth byte. Hex is upper case with
// no hash and ends lines with LF.
INSTANTIATE_TEST_SUITE_P(
    Formats, PalWriteTest,
    ::testing::Values(WriteCase{"jasc", Format::Jasc, "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6\r\n255 128 0\r\n"},
                      WriteCase{"riff", Format::Riff,
                                riff(chunk("data", paletteBody(3, QByteArray("\1\2\3\0\4\5\6\0\xFF\x80\0\0", 12))))},
                      WriteCase{"hex", Format::Hex, "010203\n040506\nFF8000\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PalWriteLimitTest, RiffRefusesMoreColoursThanItsCountHolds) {
    // 0xFFFF / 3 = 21845 entries, each of three colours, gives exactly 65535 colours. writeAll
    // still produces bytes for them.
    const std::vector<core::Entry> fits(0xFFFF / 3, kOneEntry);
    EXPECT_FALSE(palette::writeAll(Format::Riff, fits).isEmpty());
    for (const bool countUpFront : {true, false}) {
        const auto writer = palette::makeWriter(Format::Riff, [](QByteArrayView) { return true; });
        palette::WriteOptions options;
        // The loop below adds 21846 entries, one more than fits. The first pass announces that
        // count up front; the second passes -1 and only finds out at end(). Both must report the
        // limit.
        options.entryCount = countUpFront ? std::int64_t(fits.size()) + 1 : -1;
        writer->begin(options);
        for (std::size_t i = 0; i <= fits.size(); ++i)
            writer->add(kOneEntry);
        EXPECT_TRUE(writer->end().contains(QStringLiteral("höchstens 65535 Farben"))) << countUpFront;
    }
}

// Two entries are announced but only one is added. Both JASC and RIFF must report the shortfall at
// end().
TEST(PalWriteLimitTest, AnnouncedCountMustBeKept) {
    for (const Format format : {Format::Jasc, Format::Riff}) {
        const auto writer = palette::makeWriter(format, [](QByteArrayView) { return true; });
        palette::WriteOptions options;
        options.entryCount = 2;
        writer->begin(options);
        writer->add(kOneEntry);
        EXPECT_FALSE(writer->end().isEmpty()) << palette::formatName(format).toStdString();
    }
}

// Paint.NET shows what the file says; the colours this program writes are opaque.
TEST(PaintNetWriteTest, WrittenColoursAreOpaqueAndTheHeaderLeads) {
    // The file is written and then read back. Reading gives no warning for opaque colours only, as
    // the alpha case above shows, so an empty warning list means every written colour is opaque.
    const QByteArray bytes = palette::writeAll(Format::PaintNet, hostileEntries());
    // The header and palette lines must come first and end in CRLF.
    EXPECT_TRUE(bytes.startsWith("; paint.net Palette File\r\n; Palette: Tessora\r\n")) << bytes.toStdString();
    const auto read = palette::readAll(Format::PaintNet, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.warnings.isEmpty()) << read.result.warnings.join(u'\n').toStdString();
}

} // namespace
