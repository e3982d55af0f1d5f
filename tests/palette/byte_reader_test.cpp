// The byte reader and writer under the binary palettes: every width and byte order, reads that end exactly at the
// end of the bytes, one byte short of it, on no bytes at all, and length fields that claim more than is there.
#include "palette/byte_reader.h"
#include "palette/byte_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using palette::ByteReader;

// 01 02 03 04: each width reads its first bytes of it, so a wrong byte order or width gives another value.
const QByteArray kCounting("\x01\x02\x03\x04", 4);

struct NumberCase {
    const char* label;
    qsizetype width;
    std::function<std::optional<std::uint64_t>(ByteReader&)> read;
    std::uint64_t expected;
};

template <typename T> std::optional<std::uint64_t> widened(const std::optional<T>& value) {
    return value ? std::optional<std::uint64_t>(*value) : std::nullopt;
}

const std::vector<NumberCase>& numberCases() {
    static const std::vector<NumberCase> cases = {
        {"u8", 1, [](ByteReader& in) { return widened(in.u8()); }, 0x01},
        {"u16be", 2, [](ByteReader& in) { return widened(in.u16be()); }, 0x0102},
        {"u16le", 2, [](ByteReader& in) { return widened(in.u16le()); }, 0x0201},
        {"u32be", 4, [](ByteReader& in) { return widened(in.u32be()); }, 0x01020304},
        {"u32le", 4, [](ByteReader& in) { return widened(in.u32le()); }, 0x04030201},
    };
    return cases;
}

TEST(ByteReaderTest, NumbersEndingExactlyAtTheEndAreRead) {
    for (const NumberCase& c : numberCases()) {
        SCOPED_TRACE(c.label);
        ByteReader in(QByteArrayView(kCounting).first(c.width));
        EXPECT_EQ(c.read(in), c.expected);
        EXPECT_EQ(in.position(), c.width);
        EXPECT_TRUE(in.atEnd());
        // The same bytes behind a prefix: the read starts where the reader stands.
        const QByteArray behind = QByteArray("\xAA\xBB", 2) + kCounting.first(c.width);
        ByteReader after(behind, 2);
        EXPECT_EQ(c.read(after), c.expected);
        EXPECT_TRUE(after.atEnd());
    }
}

TEST(ByteReaderTest, NumbersOneByteShortOrOnNothingFailAndStayPut) {
    for (const NumberCase& c : numberCases()) {
        SCOPED_TRACE(c.label);
        ByteReader shortOne(QByteArrayView(kCounting).first(c.width - 1));
        EXPECT_EQ(c.read(shortOne), std::nullopt);
        EXPECT_EQ(shortOne.position(), 0);
        ByteReader empty{QByteArrayView()};
        EXPECT_EQ(c.read(empty), std::nullopt);
        EXPECT_EQ(empty.position(), 0);
        // At the very end of a longer view.
        ByteReader atEnd(kCounting, kCounting.size());
        EXPECT_EQ(c.read(atEnd), std::nullopt);
        EXPECT_EQ(atEnd.position(), kCounting.size());
    }
}

TEST(ByteReaderTest, ReadsFollowEachOther) {
    ByteReader in(kCounting);
    EXPECT_EQ(in.u8(), 0x01);
    EXPECT_EQ(in.u16le(), 0x0302);
    EXPECT_EQ(in.u16be(), std::nullopt); // one byte left
    EXPECT_EQ(in.left(), 1);
    EXPECT_EQ(in.u8(), 0x04);
    EXPECT_TRUE(in.atEnd());
}

TEST(ByteReaderTest, BigEndianFloats) {
    struct Case {
        QByteArray bytes;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {QByteArray("\x3F\x80\x00\x00", 4), 1.0f},
        {QByteArray("\xC0\x49\x0F\xDB", 4), -3.14159274f},
        {QByteArray("\x00\x00\x00\x00", 4), 0.0f},
        {QByteArray("\x3F\x80\x00", 3), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        ByteReader in(c.bytes);
        EXPECT_EQ(in.f32be(), c.expected);
        EXPECT_EQ(in.position(), c.expected ? 4 : 0);
    }
}

TEST(ByteReaderTest, SlicesAndSkipsAreBounded) {
    struct Case {
        const char* label;
        qsizetype start;
        qsizetype count;
        bool there;
    };
    const Case cases[] = {
        {"all", 0, 4, true},           {"none", 0, 0, true},          {"to_the_end", 1, 3, true},
        {"one_too_many", 1, 4, false}, {"nothing_left", 4, 1, false}, {"negative", 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ByteReader in(kCounting, c.start);
        const std::optional<QByteArrayView> slice = in.bytes(c.count);
        ASSERT_EQ(slice.has_value(), c.there);
        if (slice) {
            EXPECT_EQ(*slice, QByteArrayView(kCounting).sliced(c.start, c.count));
        }
        EXPECT_EQ(in.position(), c.there ? c.start + c.count : c.start);
        ByteReader skipping(kCounting, c.start);
        EXPECT_EQ(skipping.skip(c.count), c.there);
        EXPECT_EQ(skipping.position(), in.position());
    }
}

// A part ends where the block ends, though the file goes on, and reports the file's offsets.
TEST(ByteReaderTest, PartsEndWhereTheirBlockEnds) {
    const QByteArray file("\x00\x02\xAB\xCD\xEF\x99", 6);
    ByteReader in(file);
    const std::optional<std::uint16_t> length = in.u16be();
    ASSERT_EQ(length, 2);
    std::optional<ByteReader> block = in.part(*length);
    ASSERT_TRUE(block);
    EXPECT_EQ(in.position(), 4);
    EXPECT_EQ(block->position(), 2);
    EXPECT_EQ(block->u16be(), 0xABCD);
    EXPECT_EQ(block->u8(), std::nullopt);
    EXPECT_TRUE(block->atEnd());
    EXPECT_EQ(in.u16be(), 0xEF99);
    // A block that claims more than the file holds is not handed out, and the reader stays before it.
    ByteReader lying(file, 2);
    EXPECT_FALSE(lying.part(5));
    EXPECT_EQ(lying.position(), 2);
}

TEST(ByteReaderTest, Utf16TextsAndLengthsThatLie) {
    // "A", U+1F3A8 as a surrogate pair, "z": four units, big-endian.
    const QByteArray units("\x00\x41\xD8\x3C\xDF\xA8\x00\x7A", 8);
    struct Case {
        const char* label;
        qsizetype start;
        qsizetype count; // units the length field claims
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"whole", 0, 4, QStringLiteral("A\U0001F3A8z")},
        {"none", 0, 0, QString()},
        {"exactly_to_the_end", 6, 1, QStringLiteral("z")},
        {"one_unit_short", 2, 4, std::nullopt},
        {"half_a_unit_left", 7, 1, std::nullopt},
        {"on_nothing", 8, 1, std::nullopt},
        // Lengths that would wrap if doubled in 32 bits, or are simply huge: refused before any allocation.
        {"wraps_in_32_bits", 0, qsizetype(0x80000000u), std::nullopt},
        {"largest_32_bit", 0, qsizetype(0xFFFFFFFFu), std::nullopt},
        {"negative", 0, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ByteReader in(units, c.start);
        QString text = QStringLiteral("before");
        const bool read = in.utf16be(c.count, text);
        ASSERT_EQ(read, c.expected.has_value());
        EXPECT_EQ(text, c.expected.value_or(QStringLiteral("before")));
        EXPECT_EQ(in.position(), read ? c.start + 2 * c.count : c.start);
    }
}

TEST(ByteReaderTest, Utf16Faults) {
    using palette::Utf16Fault;
    struct Case {
        const char* label;
        std::u16string text;
        Utf16Fault fault;
    };
    const Case cases[] = {
        {"empty", u"", Utf16Fault::None},
        {"plain", u"Blau", Utf16Fault::None},
        {"pair", u"a\xD83C\xDFA8", Utf16Fault::None},
        {"inner_nul", std::u16string(u"a\0b", 3), Utf16Fault::InnerNul},
        {"high_at_end", u"a\xD83C", Utf16Fault::LoneSurrogate},
        {"high_before_plain", u"\xD83Cx", Utf16Fault::LoneSurrogate},
        {"low_alone", u"\xDFA8", Utf16Fault::LoneSurrogate},
        // The first fault counts: a lone surrogate before a NUL is named as such.
        {"surrogate_then_nul", std::u16string(u"\xDFA8\0", 2), Utf16Fault::LoneSurrogate},
        {"nul_then_surrogate", std::u16string(u"\0\xDFA8", 2), Utf16Fault::InnerNul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(palette::utf16Fault(QStringView(c.text.data(), qsizetype(c.text.size()))), c.fault);
    }
}

TEST(ByteWriterTest, EveryWidthAndOrderGivesItsBytes) {
    struct Case {
        const char* label;
        std::function<void(QByteArray&)> put;
        QByteArray expected;
    };
    const Case cases[] = {
        {"u16be", [](QByteArray& out) { palette::putU16be(out, 0x0102); }, QByteArray("\x01\x02", 2)},
        {"u16le", [](QByteArray& out) { palette::putU16le(out, 0x0102); }, QByteArray("\x02\x01", 2)},
        {"u32be", [](QByteArray& out) { palette::putU32be(out, 0x01020304); }, QByteArray("\x01\x02\x03\x04", 4)},
        {"u32le", [](QByteArray& out) { palette::putU32le(out, 0x01020304); }, QByteArray("\x04\x03\x02\x01", 4)},
        {"f32be", [](QByteArray& out) { palette::putF32be(out, 1.0f); }, QByteArray("\x3F\x80\x00\x00", 4)},
        {"utf16be", [](QByteArray& out) { palette::putUtf16be(out, QStringLiteral("A\U0001F3A8")); },
         QByteArray("\x00\x41\xD8\x3C\xDF\xA8", 6)},
        {"utf16be_empty", [](QByteArray& out) { palette::putUtf16be(out, QString()); }, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QByteArray out("\xEE", 1); // appended after what is there
        c.put(out);
        EXPECT_EQ(out.toHex(), (QByteArray("\xEE", 1) + c.expected).toHex());
    }
}

} // namespace
