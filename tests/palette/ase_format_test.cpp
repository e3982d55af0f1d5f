// Adobe swatch files built here block by block from the published layout, and every way they can lie.
#include "palette_cases.h"

#include <bit>
#include <cmath>
#include <limits>

using namespace palette_cases;

namespace {

// Writes ASE bytes by hand, so the tests do not lean on the writer under test.
struct AseBuilder {
    // Concatenated blocks, each a big-endian u16 type, a u32 body length and the body; bytes()
    // later puts the header in front of them.
    QByteArray blocks;
    // Blocks appended so far; bytes() writes this as the header's block count unless a different
    // count is claimed.
    std::uint32_t count = 0;

    // Big-endian, with the high byte first, so 0x0102 becomes 01 02.
    static void u16(QByteArray& out, std::uint16_t v) {
        out.append(char(v >> 8));
        out.append(char(v & 0xFF));
    }
    // Two big-endian halves, high half first, so 0x01020304 becomes 01 02 03 04.
    static void u32(QByteArray& out, std::uint32_t v) {
        u16(out, std::uint16_t(v >> 16));
        u16(out, std::uint16_t(v & 0xFFFF));
    }
    // A u16 length in UTF-16 units that counts the closing NUL, then the units, then that NUL;
    // u"A" gives 00 02 00 41 00 00, six bytes.
    static QByteArray name(const std::u16string& text) {
        QByteArray out;
        u16(out, std::uint16_t(text.size() + 1));
        for (char16_t c : text)
            u16(out, c);
        u16(out, 0);
        return out;
    }
    // The length field holds the body size alone, without the six bytes of type and length;
    // returning *this lets blocks chain.
    AseBuilder& block(std::uint16_t type, const QByteArray& body) {
        u16(blocks, type);
        u32(blocks, std::uint32_t(body.size()));
        blocks += body;
        ++count;
        return *this;
    }
    AseBuilder& group(const std::u16string& text) { return block(0xC001, name(text)); }
    // A group end has an empty body, so its block is just six bytes.
    AseBuilder& end() { return block(0xC002, {}); }
    // The body is the name, four model bytes, one big-endian float bit pattern per value and a u16
    // colour type. The values are not checked against the model, so malformed colours can be built
    // on purpose.
    AseBuilder& colour(const std::u16string& text, const char* model, std::vector<float> values,
                       std::uint16_t type = 2) {
        QByteArray body = name(text);
        body.append(model, 4);
        for (float v : values)
            u32(body, std::bit_cast<std::uint32_t>(v));
        u16(body, type);
        return block(0x0001, body);
    }
    // A non-negative claimed value replaces the real count so the header can lie. The header is
    // the signature, four version bytes and the count, twelve bytes in all, so the first block
    // starts at offset 12.
    QByteArray bytes(std::int64_t claimed = -1) const {
        QByteArray out("ASEF\0\1\0\0", 8);
        u32(out, claimed < 0 ? count : std::uint32_t(claimed));
        return out + blocks;
    }
};

// Swatches that stand outside any group land in the fallback palette "datei".
palette::Collected read(const QByteArray& bytes) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    return palette::readAll(palette::Format::Ase, bytes, options);
}

// The first swatch sits before the group and the last has an empty name; end() closes the group.
TEST(AseReadTest, GroupsModelsAndConversions) {
    const QByteArray bytes = AseBuilder()
                                 .colour(u"Lose", "RGB ", {1.0f, 0.5f, 0.0f}, 0)
                                 .group(u"Gruppe Ü")
                                 .colour(u"Druck", "CMYK", {0.0f, 1.0f, 1.0f, 0.5f}, 1)
                                 .colour(u"Grau", "Gray", {0.5f})
                                 .colour(u"Weiß", "LAB ", {1.0f, 0.0f, 0.0f})
                                 .colour(u"", "LAB ", {0.5429f, 80.80f, 69.89f})
                                 .end()
                                 .bytes();
    const auto result = read(bytes);
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    // Four of the five swatches are CMYK, Gray or LAB, and only the RGB one is not among them.
    EXPECT_EQ(result.result.converted, 4);
    // The swatch before the group gets the palette "datei", the nameless swatch is named by its
    // sRGB hex, and 0.5 becomes 128 in every model here.
    const QString group = QStringLiteral("Gruppe Ü");
    // Lab 54.29/80.80/69.89 (D50) is sRGB red; D50 white maps to sRGB white through the Bradford adaptation.
    EXPECT_TRUE(
        sameEntries({entry("Import", "datei", "Lose", "255,128,0", "255,128,0", "255,128,0"),
                     entry("Import", group, "Druck", "128,0,0", "128,0,0", "128,0,0"),
                     entry("Import", group, "Grau", "128,128,128", "128,128,128", "128,128,128"),
                     entry("Import", group, QStringLiteral("Weiß"), "255,255,255", "255,255,255", "255,255,255"),
                     entry("Import", group, "#FF0000", "255,0,0", "255,0,0", "255,0,0")},
                    result.entries));
}

// The block length covers five bytes after the colour type, so the reader must move on by the
// length and not stop where the colour's own fields end.
TEST(AseReadTest, ExtraBytesInABlockAreSkipped) {
    AseBuilder builder;
    QByteArray body = AseBuilder::name(u"X");
    body.append("RGB ", 4);
    for (int i = 0; i < 3; ++i)
        AseBuilder::u32(body, std::bit_cast<std::uint32_t>(0.0f));
    AseBuilder::u16(body, 2);
    body.append("extra");
    const auto result = read(builder.block(0x0001, body).bytes());
    ASSERT_TRUE(result.result.ok) << result.result.error.toStdString();
    EXPECT_EQ(result.entries.size(), 1u);
}

// The group name is joined by " / " like the writer's own groups, and one swatch has the "name
// (n)" form, but the other does not. The group is therefore read as one plain palette named "a / b
// / c", and both swatch names are kept.
TEST(AseReadTest, ForeignGroupThatLooksLikeOursButIsNotStaysPlain) {
    const QByteArray bytes = AseBuilder()
                                 .group(u"a / b / c")
                                 .colour(u"c (1)", "RGB ", {0, 0, 0})
                                 .colour(u"anders", "RGB ", {1, 1, 1})
                                 .end()
                                 .bytes();
    const auto result = read(bytes);
    ASSERT_TRUE(result.result.ok);
    EXPECT_TRUE(sameEntries({entry("Import", "a / b / c", "c (1)", "0,0,0", "0,0,0", "0,0,0"),
                             entry("Import", "a / b / c", "anders", "255,255,255", "255,255,255", "255,255,255")},
                            result.entries));
}

// One malformed file and the byte offset its refusal must report.
struct AseError {
    const char* label;
    QByteArray bytes;
    std::int64_t offset;
};

class AseErrorTest : public ::testing::TestWithParam<AseError> {};

// The offset must be stored in the result and must also lead the message as "Byte N: ".
TEST_P(AseErrorTest, RefusedWithTheOffset) {
    const auto result = read(GetParam().bytes);
    EXPECT_FALSE(result.result.ok);
    EXPECT_EQ(result.result.offset, GetParam().offset) << result.result.error.toStdString();
    EXPECT_TRUE(result.result.error.startsWith(QStringLiteral("Byte %1: ").arg(GetParam().offset)));
}

// Overwrites the four bytes at at with a big-endian length. In kOne, offset 14 is the first
// block's length field, after the 12-byte header and the 2-byte type.
QByteArray withLength(QByteArray bytes, qsizetype at, std::uint32_t length) {
    QByteArray field;
    AseBuilder::u32(field, length);
    bytes.replace(at, 4, field);
    return bytes;
}

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// One RGB swatch named "A" takes 42 bytes: 12 for the header, 6 for the block header and 24 for
// the body (6 name, 4 model, 12 floats, 2 type). In this layout the body starts at 18, the model
// at 24 and the floats at 28.
const QByteArray kOne = AseBuilder().colour(u"A", "RGB ", {0, 0, 0}).bytes();

// Each offset is where the lie shows. 42 is the end of the only real block when two are claimed,
// and 28 is the body start 18 plus a claimed length of 10. 32 is the second float, or for Gray the
// colour type after its single float, and 40 is CMYK's fourth float. Header faults fall at 0 and
// 4, block faults at the block start 12, and name faults at the body start 18.
INSTANTIATE_TEST_SUITE_P(
    Files, AseErrorTest,
    ::testing::Values(AseError{"signature", QByteArray("ASEX\0\1\0\0\0\0\0\0", 12), 0},
                      AseError{"version", QByteArray("ASEF\0\2\0\0\0\0\0\0", 12), 4},
                      AseError{"more_blocks_claimed", AseBuilder().colour(u"A", "RGB ", {0, 0, 0}).bytes(2), 42},
                      AseError{"huge_count_without_blocks", AseBuilder().bytes(0xFFFFFFFF), 12},
                      AseError{"length_past_end", withLength(kOne, 14, 0x7FFFFFFF), 12},
                      AseError{"length_shorter_than_content", withLength(kOne, 14, 10), 28},
                      AseError{"name_longer_than_block",
                               AseBuilder().block(0xC001, QByteArray("\xFF\xFF\0A", 4)).bytes(), 18},
                      AseError{"lone_high_surrogate", AseBuilder().group(u"a\xD800").bytes(), 18},
                      AseError{"lone_low_surrogate", AseBuilder().colour(u"\xDC00", "RGB ", {0, 0, 0}).bytes(), 18},
                      AseError{"nul_inside_name", AseBuilder().group(std::u16string(u"a\0b", 3)).bytes(), 18},
                      AseError{"unknown_model", AseBuilder().colour(u"A", "HSV ", {0, 0, 0}).bytes(), 24},
                      AseError{"nan", AseBuilder().colour(u"A", "RGB ", {0, kNan, 0}).bytes(), 32},
                      AseError{"infinite", AseBuilder().colour(u"A", "CMYK", {0, 0, 0, kInf}).bytes(), 40},
                      AseError{"above_one", AseBuilder().colour(u"A", "RGB ", {1.5f, 0, 0}).bytes(), 28},
                      AseError{"lab_a_out_of_range", AseBuilder().colour(u"A", "LAB ", {0.5f, 300, 0}).bytes(), 32},
                      AseError{"colour_type", AseBuilder().colour(u"A", "Gray", {0}, 7).bytes(), 32},
                      AseError{"unknown_block", AseBuilder().block(0x0002, {}).bytes(), 12}),
    [](const auto& info) { return std::string(info.param.label); });

// Every proper prefix, from empty to one byte short, must be refused with an offset between 0 and
// the cut, and never read as a shorter palette.
TEST(AseCutTest, EveryCutOfAValidFileIsAnErrorNeverAPartialSuccess) {
    const QByteArray whole = palette::writeAll(palette::Format::Ase, hostileEntries());
    // The whole file must read, so the refusals below come from the cuts alone.
    ASSERT_TRUE(read(whole).result.ok);
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        const auto result = read(whole.first(cut));
        ASSERT_FALSE(result.result.ok) << "cut at " << cut;
        ASSERT_GE(result.result.offset, 0) << "cut at " << cut;
        ASSERT_LE(result.result.offset, cut) << "cut at " << cut;
    }
}

// One entry with three colours becomes a group block, three colour blocks and an end block, so the
// header's count ends in 5.
TEST(AseWriteTest, OwnGroupIsReadableAsPlainSwatches) {
    const QByteArray bytes =
        palette::writeAll(palette::Format::Ase, {entry("K/1", "P", "Rot", "255,0,0", "0,255,0", "0,0,255")});
    // Header, then the group "K%2F1 / P / Rot" with its swatches "Rot (1)" … "Rot (3)".
    EXPECT_TRUE(bytes.startsWith(QByteArray("ASEF\0\1\0\0\0\0\0\5", 12)));
    // The "/" inside "K/1" appears as %2F in the group name, while the parts are joined by " / ".
    const QString group = QStringLiteral("K%2F1 / P / Rot");
    QByteArray expectedName;
    // The loop leaves out the closing NUL, so the comparison covers only the length field and the
    // text.
    AseBuilder::u16(expectedName, std::uint16_t(group.size() + 1));
    for (QChar c : group)
        AseBuilder::u16(expectedName, c.unicode());
    // 18 is the first block's body: 12 header bytes plus 6 block header bytes.
    EXPECT_EQ(bytes.mid(18, expectedName.size()), expectedName);
}

} // namespace
