// The tool's own JSON and CSV: exact texts in and out, and their errors.
#include "palette/formats.h"
#include "palette_cases.h"

using namespace palette_cases;
using palette::Format;

namespace {

// Covers several reader rules. The UTF-8 BOM before the header is skipped. A quoted field keeps
// commas, doubled quotes (as one quote) and a CRLF inside it unchanged. CRLF ends a record, and a
// blank line is passed over. Spaces inside quotes are kept, "" is an empty field, and a last
// record with no final newline is still read.
TEST(CsvReadTest, QuotingLineEndsAndBom) {
    const QByteArray bytes = "\xEF\xBB\xBFkategorie,palette,name,farbe1,farbe2,farbe3\n"
                             "a,\"b,c\",\"d \"\"e\"\"\r\nf\",1,2,3\r\n"
                             "\n"
                             "\" x \",,,,,\"\"\n"
                             "g,h,i,j,k,l";
    const auto read = palette::readAll(Format::Csv, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries({entry("a", "b,c", "d \"e\"\r\nf", "1", "2", "3"), entry(" x ", "", "", "", "", ""),
                             entry("g", "h", "i", "j", "k", "l")},
                            read.entries));
}

// A spreadsheet in a German locale separates with ";" (or a tab) and leaves a comma unquoted; the header tells.
TEST(CsvReadTest, TheHeaderTellsTheSeparator) {
    // The separator is taken from the header line, even when its names are quoted. After that, a
    // comma in "255,0,0" is an ordinary character, and only the chosen separator splits a record.
    // detectFormat must find CSV without a file extension.
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"semikolon", "kategorie;palette;name;farbe1;farbe2;farbe3\r\nK;P;\"a;b\";255,0,0;0,0,0;1,2,3\r\n"},
        {"semikolon_zitiert", "\"kategorie\";\"palette\";\"name\";\"farbe1\";\"farbe2\";\"farbe3\"\n"
                              "\"K\";\"P\";\"a;b\";\"255,0,0\";\"0,0,0\";\"1,2,3\"\n"},
        {"tabulator", "kategorie\tpalette\tname\tfarbe1\tfarbe2\tfarbe3\nK\tP\ta;b\t255,0,0\t0,0,0\t1,2,3\n"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(palette::detectFormat(bytes, u"ohne_endung"), Format::Csv);
        const auto read = palette::readAll(Format::Csv, bytes);
        ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
        EXPECT_TRUE(sameEntries({entry("K", "P", "a;b", "255,0,0", "0,0,0", "1,2,3")}, read.entries));
    }
}

// The writer always uses ",", CRLF record ends and the header first. It quotes a field only when
// it holds a comma, a quote (which is doubled), leading or trailing white space, or a line break.
// Empty fields stay bare.
TEST(CsvWriteTest, QuotesOnlyWhereNeeded) {
    const QByteArray bytes = palette::writeAll(
        Format::Csv, {entry("a", "b,c", "x\"y", " lead", "tail\t", "z\r\n"), entry("", "", "", "", "", "1,2,3")});
    EXPECT_EQ(bytes, "kategorie,palette,name,farbe1,farbe2,farbe3\r\n"
                     "a,\"b,c\",\"x\"\"y\",\" lead\",\"tail\t\",\"z\r\n\"\r\n"
                     ",,,,,\"1,2,3\"\r\n");
}

// Each text as the CSV writer puts it: those a spreadsheet would run get an apostrophe in front, inside quotes.
TEST(CsvWriteTest, NoSpreadsheetRunsAText) {
    // A field starting with =, +, -, @, a tab or a CR gets an apostrophe and quotes. A leading
    // apostrophe is itself guarded ("'x" gives "''x"), so the reader can strip exactly one. An "="
    // inside the text is left alone. Text starting with a quote is only quoted and doubled, since
    // its first character is the quote.
    const std::vector<std::pair<QString, QByteArray>> cases{
        {"=1+1", "\"'=1+1\""}, {"+49", "\"'+49\""},          {"-1,0,0", "\"'-1,0,0\""}, {"@A1", "\"'@A1\""},
        {"\tx", "\"'\tx\""},   {"\rx", "\"'\rx\""},          {"'x", "\"''x\""},         {"'", "\"''\""},
        {"a=b", "a=b"},        {"\"=x\"", "\"\"\"=x\"\"\""}, {"'=", "\"''=\""},
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray bytes = palette::writeAll(Format::Csv, {entry(text, "", "", "", "", "")});
        EXPECT_EQ(bytes, "kategorie,palette,name,farbe1,farbe2,farbe3\r\n" + field + ",,,,,\r\n");
    }
}

// Only a quoted field loses an apostrophe, and only one that guards a character the writer guards.
TEST(CsvReadTest, TakesOffOnlyTheWritersApostrophe) {
    // The apostrophe comes off only in a quoted field and only before a guarded character, and an
    // apostrophe counts as one. So quoted "'=x" gives "=x" and quoted "''" gives "'". Quoted "'a"
    // and a lone quoted "'" stay as they are, and unquoted "'=x" stays whole.
    const QByteArray bytes = "kategorie,palette,name,farbe1,farbe2,farbe3\n"
                             "'=x,\"'=x\",\"''\",\"'a\",\"'\",'\n";
    const auto read = palette::readAll(Format::Csv, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries({entry("'=x", "=x", "'", "'a", "'", "'")}, read.entries));
}

TEST(JsonReadTest, EscapesAndSingleObject) {
    const QByteArray bytes = "{\"farbe3\": \"\\u00e4\\ud83c\\udfa8\", \"kategorie\": \"a\\\"b\", \"palette\": \"\\n\","
                             " \"name\": \"%\", \"farbe1\": \"300,0,0\", \"farbe2\": \"\\u0000\"}";
    const auto read = palette::readAll(Format::Json, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(
        sameEntries({entry("a\"b", "\n", "%", "300,0,0", QString(QChar(0)), QStringLiteral("ä🎨"))}, read.entries));
}

// A text that must be refused, with the one-based line the refusal must name.
struct TableError {
    const char* label;
    Format format;
    QByteArray bytes;
    std::int64_t line;
};

class TableErrorTest : public ::testing::TestWithParam<TableError> {};

// Only the line and a non-empty message are checked here; the wording is free.
TEST_P(TableErrorTest, RefusedWithTheLine) {
    const auto read = palette::readAll(GetParam().format, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_FALSE(read.result.error.isEmpty());
}

// kOk is a valid object with all six keys present and empty, so the cases built on it fail only
// because of what surrounds it.
const QByteArray kHead = "kategorie,palette,name,farbe1,farbe2,farbe3\n";
const QByteArray kOk =
    "{\"kategorie\":\"\",\"palette\":\"\",\"name\":\"\",\"farbe1\":\"\",\"farbe2\":\"\",\"farbe3\":\"\"}";

INSTANTIATE_TEST_SUITE_P(
    Files, TableErrorTest,
    ::testing::Values(TableError{"csv_no_header", Format::Csv, "a,b,c,d,e,f\n", 1},
                      TableError{"csv_empty", Format::Csv, "", 1},
                      TableError{"csv_five_fields", Format::Csv, kHead + "a,b,c,d,e,f\na,b,c,d,e\n", 3},
                      TableError{"csv_seven_fields", Format::Csv, kHead + "a,b,c,d,e,f,g\n", 2},
                      TableError{"csv_open_quote", Format::Csv, kHead + "a,b,c,d,e,\"f\n\n", 2},
                      TableError{"csv_stray_quote", Format::Csv, kHead + "a,b\"c,d,e,f,g\n", 2},
                      TableError{"csv_text_after_quote", Format::Csv, kHead + "\"a\"x,b,c,d,e,f\n", 2},
                      TableError{"csv_invalid_utf8", Format::Csv, kHead + "a,b,c,d,e,\xE2\x82\n", 2},
                      TableError{"json_not_text", Format::Json, "[\n" + kOk + ",\n{\"kategorie\": 5}]", 3},
                      TableError{"json_missing_key", Format::Json, "[{\"kategorie\":\"a\"}]", 1},
                      TableError{"json_unknown_key", Format::Json, "[\n\n{\"farbe4\":\"a\"}]", 3},
                      TableError{"json_duplicate_key", Format::Json, "[{\"name\":\"a\",\"name\":\"b\"}]", 1},
                      TableError{"json_nested", Format::Json, "[[" + kOk + "]]", 1},
                      TableError{"json_lone_surrogate", Format::Json, "[{\"name\":\"\\udc00\"}]", 1},
                      TableError{"json_invalid_utf8", Format::Json, "[{\"name\":\"\xC0\x80\"}]", 1},
                      TableError{"json_unclosed", Format::Json, "[" + kOk + ",\n", 2},
                      TableError{"json_trailing", Format::Json, "[]\nx", 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TableLimitTest, OverlongRecordAndTextAreRefused) {
    const QByteArray big(palette::kMaxLineBytes + 10, 'x');
    const auto csv = palette::readAll(Format::Csv, kHead + "a,b,c,d,e,f\n" + big + "\n");
    EXPECT_FALSE(csv.result.ok);
    EXPECT_EQ(csv.result.line, 3);
    const auto json = palette::readAll(Format::Json, "[{\"name\":\"" + big + "\"}]");
    EXPECT_FALSE(json.result.ok);
    EXPECT_TRUE(json.result.error.contains(QStringLiteral("länger als"))) << json.result.error.toStdString();
}

// The reader takes a field as long as a record allows, more than the writers write (kMaxTextChars), so the file
// is made by hand.
TEST(TableLimitTest, LargeQuotedFieldsJustUnderTheLimitPass) {
    // Half the record limit is filled with commas, which forces quoting. All of them must land in
    // the first field, so the limit applies to the record as read, not to the text length the
    // writers keep to.
    const QByteArray text(palette::kMaxLineBytes / 2, ',');
    const QString field = QString::fromLatin1(text);
    const QByteArray bytes = kHead + "\"" + text + "\",,,,,\n";
    const auto read = palette::readAll(Format::Csv, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_EQ(read.entries.at(0).category, field);
}

} // namespace
