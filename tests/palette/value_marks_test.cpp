// Stored values that are no clean text (NULL, numbers, blobs, bytes that are not UTF-8) in the tool's CSV and
// JSON: each written as its mark and read back as the same value; clean texts as before; a broken mark refused
// with its line.
#include "palette/formats.h"
#include "palette_cases.h"

#include <limits>

using namespace palette_cases;
using palette::Format;
using Type = core::StoredValue::Type;

namespace {

core::StoredValue text(const QByteArray& bytes) {
    return {Type::Text, 0, 0, bytes};
}

core::StoredValue blob(const QByteArray& bytes) {
    return {Type::Blob, 0, 0, bytes};
}

core::StoredValue integer(qint64 value) {
    return {Type::Integer, value, 0, {}};
}

core::StoredValue real(double value) {
    return {Type::Real, 0, value, {}};
}

// An entry whose name is stored as the value.
core::Entry withName(const core::StoredValue& value) {
    core::Entry stored = entry("K", "P", "", "1,2,3", "4,5,6", "7,8,9");
    core::setStoredValue(stored, 2, value);
    return stored;
}

struct MarkCase {
    const char* label;
    core::StoredValue value;
    QByteArray csv;  // the name's field
    QByteArray json; // the name's value
};

// The four kinds of bytes that are not UTF-8 each stay apart instead of all becoming U+FFFD. A clean text that
// would read as a mark goes into a text mark in CSV; one that only looks a little like a mark (as a text in
// another program's file may) is written and read as the text it is.
const std::vector<MarkCase> kMarks{
    {"null", {}, "\x10null", "null"},
    {"integer", integer(-42), "\x10zahl:-42", R"({"zahl": "-42"})"},
    {"real", real(1.5), "\x10zahl:1.5", R"({"zahl": "1.5"})"},
    {"real_whole", real(2), "\x10zahl:2.0", R"({"zahl": "2.0"})"},
    {"real_infinite", real(-std::numeric_limits<double>::infinity()), "\x10zahl:-inf", R"({"zahl": "-inf"})"},
    {"blob", blob(QByteArray("\x00\xFF\x41", 3)),
     "\x10"
     "blob:00FF41",
     R"({"blob": "00FF41"})"},
    {"blob_empty", blob(""),
     "\x10"
     "blob:",
     R"({"blob": ""})"},
    {"byte_ff", text("Gr\xFCn"), "\x10text:Gr\\xFCn", R"({"text": "Gr\\xFCn"})"},
    {"surrogate", text("\xED\xA0\x80"), "\x10text:\\xED\\xA0\\x80", R"({"text": "\\xED\\xA0\\x80"})"},
    {"overlong", text("\xC0\xAF"), "\x10text:\\xC0\\xAF", R"({"text": "\\xC0\\xAF"})"},
    {"u_fffe", text("\xEF\xBF\xBE"), "\x10text:\\xEF\\xBF\\xBE", R"({"text": "\\xEF\\xBF\\xBE"})"},
    {"backslash_quote_comma", text("\\x\"a,\xFF"), "\"\x10text:\\\\x\"\"a,\\xFF\"", R"({"text": "\\\\x\"a,\\xFF"})"},
    {"clean_like_a_mark", text("\x10null"), "\x10text:\x10null", R"("\u0010null")"},
    {"clean_with_lead", text("\x10nullig"), "\x10nullig", R"("\u0010nullig")"},
    {"clean_lead_alone", text("\x10"), "\x10", R"("\u0010")"},
    {"clean_keyword_without_lead", text("zahl:1"), "zahl:1", R"("zahl:1")"},
};

const QByteArray kCsvHead = "kategorie,palette,name,farbe1,farbe2,farbe3\r\n";

QByteArray csvWith(const QByteArray& name) {
    return kCsvHead + "K,P," + name + ",\"1,2,3\",\"4,5,6\",\"7,8,9\"\r\n";
}

QByteArray jsonWith(const QByteArray& name) {
    return "[\n  {\"kategorie\": \"K\", \"palette\": \"P\", \"name\": " + name +
           ", \"farbe1\": \"1,2,3\", \"farbe2\": \"4,5,6\", \"farbe3\": \"7,8,9\"}\n]\n";
}

TEST(ValueMarksTest, CsvAndJsonWriteEachValueAsItsMarkAndReadItBack) {
    for (const MarkCase& mark : kMarks) {
        SCOPED_TRACE(mark.label);
        const core::Entry stored = withName(mark.value);
        const std::vector<std::pair<Format, QByteArray>> files{{Format::Csv, csvWith(mark.csv)},
                                                               {Format::Json, jsonWith(mark.json)}};
        for (const auto& [format, file] : files) {
            SCOPED_TRACE(palette::formatName(format).toStdString());
            EXPECT_EQ(palette::writeAll(format, {stored}), file);
            const auto read = palette::readAll(format, file);
            ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
            ASSERT_EQ(read.entries.size(), 1u);
            EXPECT_EQ(read.entries[0], stored);
            const core::StoredValue* exact = core::exactValue(read.entries[0], 2);
            EXPECT_EQ(exact ? *exact : text(read.entries[0].name.toUtf8()), mark.value);
        }
    }
}

struct BrokenMark {
    const char* label;
    Format format;
    QByteArray bytes;
};

TEST(ValueMarksTest, ABrokenMarkIsRefusedWithItsLine) {
    const QByteArray csvHead = "kategorie,palette,name,farbe1,farbe2,farbe3\n";
    const QByteArray okEntry = R"({"kategorie":"","palette":"","name":"","farbe1":"","farbe2":"","farbe3":""})";
    const auto jsonName = [&](const QByteArray& name) {
        return "[\n" + okEntry + ",\n" + R"({"kategorie":"","palette":"","name":)" + name +
               R"(,"farbe1":"","farbe2":"","farbe3":""}])";
    };
    const std::vector<BrokenMark> cases{
        {"csv_number_letters", Format::Csv, csvHead + ",,,,,\n,,\x10zahl:abc,,,\n"},
        {"csv_number_empty", Format::Csv, csvHead + ",,,,,\n,,\x10zahl:,,,\n"},
        {"csv_number_no_colon", Format::Csv, csvHead + ",,,,,\n,,\x10zahl,,,\n"},
        {"csv_number_too_large", Format::Csv, csvHead + ",,,,,\n,,\x10zahl:9223372036854775808,,,\n"},
        {"csv_number_nan", Format::Csv, csvHead + ",,,,,\n,,\x10zahl:nan,,,\n"},
        {"csv_blob_odd", Format::Csv,
         csvHead + ",,,,,\n,,\x10"
                   "blob:ABC,,,\n"},
        {"csv_blob_not_hex", Format::Csv,
         csvHead + ",,,,,\n,,\x10"
                   "blob:GG,,,\n"},
        {"csv_text_unknown_escape", Format::Csv, csvHead + ",,,,,\n,,\x10text:a\\n,,,\n"},
        {"csv_text_short_escape", Format::Csv, csvHead + ",,,,,\n,,\x10text:\\x4,,,\n"},
        {"csv_text_raw_bytes", Format::Csv, csvHead + ",,,,,\n,,\x10text:\xFF,,,\n"},
        {"csv_null_with_payload", Format::Csv, csvHead + ",,,,,\n,,\x10null:,,,\n"},
        {"json_unknown_keyword", Format::Json, jsonName(R"({"farbe": "1"})")},
        {"json_two_members", Format::Json, jsonName(R"({"zahl": "1", "blob": "00"})")},
        {"json_no_member", Format::Json, jsonName("{}")},
        {"json_number_payload", Format::Json, jsonName(R"({"zahl": 1})")},
        {"json_malformed_payload", Format::Json, jsonName(R"({"blob": "0"})")},
        {"json_nested_mark", Format::Json, jsonName(R"({"text": {"text": ""}})")},
    };
    for (const BrokenMark& broken : cases) {
        SCOPED_TRACE(broken.label);
        const auto read = palette::readAll(broken.format, broken.bytes);
        EXPECT_FALSE(read.result.ok);
        EXPECT_EQ(read.result.line, 3) << read.result.error.toStdString();
        EXPECT_TRUE(read.entries.size() == 1) << "the entry before the broken one is read";
    }
}

} // namespace
