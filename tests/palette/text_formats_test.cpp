// SOC, CSS and SCSS files as other programs write them, and their errors.
#include "palette_cases.h"

#include <QRegularExpression>

#include "palette/css_format.h"
#include "palette/xml_scanner.h"

using namespace palette_cases;
using palette::Format;

namespace {

// One case of reading a file from another program: the format to read it as, its bytes, and the
// entries expected back, in order; the label names the instantiated test.
struct TextCase {
    const char* label;
    Format format;
    QByteArray bytes;
    std::vector<core::Entry> expected;
};

// Builds the entries expected from files that carry only a name and one colour: each gets category
// "Import", palette "datei" (the fallbackPalette that ReadsSwatches sets), and its one colour
// copied into all three colour fields. For example {"a", "10,11,12"} gives entry("Import",
// "datei", "a", "10,11,12", "10,11,12", "10,11,12").
std::vector<core::Entry> swatches(std::initializer_list<std::pair<QString, QString>> list) {
    std::vector<core::Entry> entries;
    for (const auto& [name, colour] : list)
        entries.push_back(entry("Import", "datei", name, colour, colour, colour));
    return entries;
}

class TextReadTest : public ::testing::TestWithParam<TextCase> {};

// The ASSERT stops the case before the entries are compared when the read fails, and prints the
// reader's message.
TEST_P(TextReadTest, ReadsSwatches) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    const auto read = palette::readAll(GetParam().format, GetParam().bytes, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
}

const QByteArray kSocHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ooo:color-table "
                            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                            "xmlns:ooo=\"http://openoffice.org/2004/office\">\n";

// Traced: "#00FF7f" gives 0,255,127 in either case of hex; an empty draw:name takes the colour's
// hex as its name; "#abcd" gives 170,187,204 with the fourth digit dropped; rgba at 50% gives
// 127.5, rounded to 128; hsla at 0.5turn (180°) gives 0,255,255. Non-custom properties are named
// by selector plus property, with runs of spaces collapsed (".a .b border"). url(), quoted
// strings, comments, var() and darken() yield nothing. 300 and -5 clamp to 255 and 0. A Sass map
// gives one entry per value, each named by the map.
INSTANTIATE_TEST_SUITE_P(
    Files, TextReadTest,
    ::testing::Values(
        TextCase{"soc", Format::Soc,
                 kSocHead +
                     "<draw:color draw:name=\"Gr\xC3\xBCn &amp; Blau\" draw:color=\"#00FF7f\"/>\n"
                     "<!-- Kommentar --><draw:color draw:name=\"\" draw:color=\"#000000\"/></ooo:color-table>\r\n",
                 swatches({{QStringLiteral("Grün & Blau"), "0,255,127"}, {"#000000", "0,0,0"}})},
        TextCase{"soc_bom_crlf", Format::Soc,
                 "\xEF\xBB\xBF" + QByteArray(kSocHead).replace("\n", "\r\n") +
                     "<draw:color draw:name=\"a\" draw:color=\"#0a0B0c\"/>\r\n</ooo:color-table>",
                 swatches({{"a", "10,11,12"}})},
        TextCase{"soc_openoffice_1", Format::Soc,
                 "<?xml version=\"1.0\"?>\n<office:color-table xmlns:office=\"http://openoffice.org/2000/office\" "
                 "xmlns:draw=\"http://openoffice.org/2000/drawing\">\n"
                 "<draw:color draw:name=\"Alt\" draw:color=\"#102030\"/></office:color-table>\n",
                 swatches({{"Alt", "16,32,48"}})},
        TextCase{"css_forms", Format::Css,
                 ":root {\n  --brand-red: #f00; /* rot */\n  --halb: #11223380;\n  --b: rgb(0 128 255 / 50%);\n"
                 "  --p: rgba(100%, 50%, 0%, .5);\n  --h: hsl(120deg 100% 25%);\n  --ha: hsla(0.5turn, 100%, 50%, 1);\n"
                 "  --kurz: #abcd;\n  --keine: var(--x);\n}\n.knopf:hover { color: #FFFFFF }\n",
                 swatches({{"brand-red", "255,0,0"},
                           {"halb", "17,34,51"},
                           {"b", "0,128,255"},
                           {"p", "255,128,0"},
                           {"h", "0,128,0"},
                           {"ha", "0,255,255"},
                           {"kurz", "170,187,204"},
                           {".knopf:hover color", "255,255,255"}})},
        TextCase{"css_names_and_non_colours", Format::Css,
                 ".btn-primary { background-color: #010203; background-image: url(bild.svg#ffffff), "
                 "url(\"x#000\"); content: \"#111111\"; /* color: #222222 */ }\n"
                 "@media print { .a  .b { border: 1px solid rgb(4, 5, 6) } }\ncolor: #070809;\n"
                 ":root { --marke: #0a0b0c }\n",
                 swatches({{".btn-primary background-color", "1,2,3"},
                           {".a .b border", "4,5,6"},
                           {"color", "7,8,9"},
                           {"marke", "10,11,12"}})},
        TextCase{"css_clamps", Format::Css, "--zu-viel: rgb(300, -5, 127.6)", swatches({{"zu-viel", "255,0,128"}})},
        TextCase{
            "scss", Format::Scss,
            "// Zeilenkommentar: #123456\n$accent: #0f0 !default;\n@use 'x';\n$map: (a: #000, b: #fff);\n"
            "$url: url(http://x/#fff);\n.a { &:hover { background: darken($accent, 10%); } }\n"
            "$gr\xC3\xBCn: #010203;\n",
            swatches(
                {{"accent", "0,255,0"}, {"map", "0,0,0"}, {"map", "255,255,255"}, {QStringLiteral("grün"), "1,2,3"}})}),
    [](const auto& info) { return std::string(info.param.label); });

// A file that must be refused, and the 1-based line the refusal must name.
struct TextError {
    const char* label;
    Format format;
    QByteArray bytes;
    std::int64_t line;
};

class TextErrorTest : public ::testing::TestWithParam<TextError> {};

// Only the verdict and the line are checked; the message is printed when the line differs.
TEST_P(TextErrorTest, RefusedWithTheLine) {
    const auto read = palette::readAll(GetParam().format, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextErrorTest,
    ::testing::Values(
        TextError{"soc_not_a_table", Format::Soc, "<?xml version=\"1.0\"?>\n<html/>", 2},
        TextError{"soc_bad_colour", Format::Soc, kSocHead + "<draw:color draw:name=\"a\" draw:color=\"red\"/>", 3},
        TextError{"soc_broken_xml", Format::Soc, kSocHead + "\n<draw:color draw:name=\"a\"", 4},
        TextError{"soc_invalid_utf8", Format::Soc, kSocHead + "<draw:color draw:name=\"\xFF\" draw:color=\"#000000\"/>",
                  3},
        TextError{"css_open_comment", Format::Css, "--a: #fff;\n/* offen\n", 2},
        TextError{"css_invalid_utf8", Format::Css, "--a: #fff;\n--b\xC0\xAF: #000;", 2},
        TextError{"css_mark_without_colours", Format::Css, "/* Tessora-Eintrag: a | b | c */\n--x-1: #000;\n", 1},
        TextError{"css_mark_then_no_colour", Format::Css, "/* Tessora-Eintrag: a | b | c */\n--x-1: 5px;\n", 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextLimitTest, OverlongDeclarationAndXmlTokenAreRefused) {
    const QByteArray big(2 * palette::kMaxLineBytes, 'x');
    const auto css = palette::readAll(Format::Css, "--a: #fff;\n--b: " + big + ";");
    EXPECT_FALSE(css.result.ok);
    EXPECT_EQ(css.result.line, 2);
    const auto soc = palette::readAll(Format::Soc, kSocHead + "<draw:color draw:name=\"" + big + "\"/>");
    EXPECT_FALSE(soc.result.ok);
    EXPECT_TRUE(soc.result.error.contains(QStringLiteral("länger als"))) << soc.result.error.toStdString();
}

// An XML token longer than the limit is refused at the line it starts on, however many lines it runs over.
struct LongTokenCase {
    const char* label;
    Format format;
    QByteArray before; // up to the token, which starts on the last line of this
    QByteArray after;  // what closes the token
    // Where the error must be reported: the line on which the token opens.
    std::int64_t line;
};

class XmlLongTokenTest : public ::testing::TestWithParam<LongTokenCase> {};

// Each case opens a token in before, then adds the filler lines, then closes it in after.
TEST_P(XmlLongTokenTest, RefusedAtTheLineItStarts) {
    // Each filler line is 999 'x' plus a newline, 1000 bytes, repeated 2 * kMaxLineBytes / 1000
    // times. The token then runs to about twice the limit while no single line comes near it, so
    // the reader must measure the token and not the line.
    const QByteArray lines = (QByteArray(999, 'x') + '\n').repeated(2 * palette::kMaxLineBytes / 1000);
    const auto read = palette::readAll(GetParam().format, GetParam().before + lines + GetParam().after);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.error.contains(QStringLiteral("länger als"))) << read.result.error.toStdString();
}

const QByteArray kScribusHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Druck\">\n";

INSTANTIATE_TEST_SUITE_P(
    Files, XmlLongTokenTest,
    ::testing::Values(
        LongTokenCase{"soc_attribute_value", Format::Soc, kSocHead + "<draw:color draw:name=\"", "\"/>", 3},
        LongTokenCase{"soc_comment", Format::Soc, kSocHead + "<draw:color draw:color=\"#000000\"/>\n\n<!--", "-->", 5},
        LongTokenCase{"scribus_text", Format::Scribus, kScribusHead + "<COLOR NAME=\"a\" RGB=\"#000000\">\n",
                      "</COLOR>", 3}),
    [](const auto& info) { return std::string(info.param.label); });

// SOC shares the guarded XML input of the other XML readers: a nesting bomb is refused at the first element past
// the bound, however deep the file goes, and each level declaring a namespace changes nothing.
struct SocBomb {
    const char* label;
    // The opening tag written once per level, each on a line of its own.
    QByteArray level;
    // How many such tags follow the table; none of them is ever closed.
    int levels;
};

class SocDepthTest : public ::testing::TestWithParam<SocBomb> {};

TEST_P(SocDepthTest, RefusedAtTheFirstElementTooDeep) {
    // One element a line: the table is line 2, its n-th nested element line 2 + n.
    QByteArray bytes = kSocHead + (GetParam().level + "\n").repeated(GetParam().levels);
    const auto read = palette::readAll(Format::Soc, bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, 2 + palette::kMaxXmlDepth);
    EXPECT_TRUE(read.result.error.contains(QStringLiteral("zu tief verschachtelt"))) << read.result.error.toStdString();
}

// just_too_deep has exactly the number of levels needed to trip the bound. thousands and
// namespaces go far past it and must still name the same line, so the reader stops at the first
// element that is too deep. Declaring a namespace on every level must not change that line.
INSTANTIATE_TEST_SUITE_P(Files, SocDepthTest,
                         ::testing::Values(SocBomb{"just_too_deep", "<a>", palette::kMaxXmlDepth},
                                           SocBomb{"thousands", "<a>", 2000},
                                           SocBomb{"namespaces", "<a xmlns:n=\"urn:x-ebene\">", 100000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SocDepthTest, DeepestAllowedIsRead) {
    // The table is depth 1, so kMaxXmlDepth - 1 nested levels reach depth kMaxXmlDepth exactly.
    // This test and the refused cases together pin the bound from both sides.
    const int inner = palette::kMaxXmlDepth - 1; // below the table
    const auto read = palette::readAll(Format::Soc, kSocHead + QByteArray("<a>").repeated(inner) +
                                                        QByteArray("</a>").repeated(inner) + "</ooo:color-table>");
    EXPECT_TRUE(read.result.ok) << read.result.error.toStdString();
}

// Only UTF-8 is read; a file declaring another encoding is refused at its declaration, whatever its bytes are, so
// nothing is ever decoded twice.
struct SocEncoding {
    const char* label;
    // Replaces encoding="UTF-8" in the head; an empty value removes the attribute altogether.
    QByteArray declaration;
    // The raw bytes of the colour's name.
    QByteArray name;
    // Whether the file must be accepted.
    bool read;
};

class SocEncodingTest : public ::testing::TestWithParam<SocEncoding> {};

TEST_P(SocEncodingTest, OnlyUtf8IsRead) {
    const QByteArray bytes = QByteArray(kSocHead).replace("encoding=\"UTF-8\"", GetParam().declaration) +
                             "<draw:color draw:name=\"" + GetParam().name +
                             "\" draw:color=\"#000000\"/></ooo:color-table>";
    const auto read = palette::readAll(Format::Soc, bytes);
    if (!GetParam().read) {
        EXPECT_FALSE(read.result.ok);
        EXPECT_EQ(read.result.line, 1);
        EXPECT_TRUE(read.result.error.contains(QStringLiteral("nur UTF-8"))) << read.result.error.toStdString();
        return;
    }
    // Both accepted forms, a lower-case "utf-8" and no encoding attribute at all, must give the
    // single entry "Grün".
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    ASSERT_EQ(read.entries.size(), 1U);
    EXPECT_EQ(read.entries[0].name, QStringLiteral("Grün"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SocEncodingTest,
    ::testing::Values(SocEncoding{"latin1_bytes", "encoding=\"ISO-8859-1\"", "Gr\xFCn", false},
                      SocEncoding{"utf8_bytes_declared_latin1", "encoding=\"ISO-8859-1\"", "Gr\xC3\xBCn", false},
                      SocEncoding{"utf8_bytes_declared_windows", "encoding='windows-1252'", "Gr\xC3\xBCn", false},
                      SocEncoding{"utf8_lower_case", "encoding=\"utf-8\"", "Gr\xC3\xBCn", true},
                      SocEncoding{"no_encoding", "", "Gr\xC3\xBCn", true}),
    [](const auto& info) { return std::string(info.param.label); });

// A mark comment is decoded into memory, so it is bounded like a declaration; any other comment is only scanned.
TEST(TextLimitTest, CssMarkCommentIsBoundedOtherCommentsAreNot) {
    const QByteArray big(2 * palette::kMaxLineBytes, 'x');
    const auto mark = palette::readAll(Format::Css, "--a: #fff;\n/* Tessora-Eintrag: " + big + " */\n--b: #000;");
    EXPECT_FALSE(mark.result.ok);
    EXPECT_EQ(mark.result.line, 2);
    EXPECT_TRUE(mark.result.error.contains(QStringLiteral("länger als"))) << mark.result.error.toStdString();
    const auto plain = palette::readAll(Format::Css, "--a: #fff;\n/* " + big + " */\n--b: #000;");
    // The plain comment is passed over, so both declarations around it are read: two entries.
    EXPECT_TRUE(plain.result.ok) << plain.result.error.toStdString();
    EXPECT_EQ(plain.entries.size(), 2U);
}

// Spaces and the characters : ; { } each become "-", and non-ASCII letters stay. A name starting
// with a digit or with "--" gets "farbe-" in front ("3 Farben" gives "farbe-3-Farben"), and an
// empty name gives "farbe".
TEST(CssWriteTest, IdentifiersAreValidAndReadable) {
    EXPECT_EQ(palette::cssIdentifier(QStringLiteral("Himmel Blau")), QStringLiteral("Himmel-Blau"));
    EXPECT_EQ(palette::cssIdentifier(QStringLiteral("a:b;c{d}")), QStringLiteral("a-b-c-d"));
    EXPECT_EQ(palette::cssIdentifier(QStringLiteral("Grün")), QStringLiteral("Grün"));
    EXPECT_EQ(palette::cssIdentifier(QStringLiteral("3 Farben")), QStringLiteral("farbe-3-Farben"));
    EXPECT_EQ(palette::cssIdentifier(QStringLiteral("--x")), QStringLiteral("farbe--x"));
    EXPECT_EQ(palette::cssIdentifier(QString()), QStringLiteral("farbe"));
}

// CSS puts each entry inside :root, as a mark comment (category, palette and name joined by " | ")
// followed by properties name-1 to name-3 in lower-case six-digit hex. For SCSS only the three $
// variables are checked, not any mark.
TEST(CssWriteTest, ScssAndCssShapes) {
    const std::vector<core::Entry> one{entry("K", "P", "Rot", "255,0,0", "0,255,0", "0,0,255")};
    const QByteArray css = palette::writeAll(Format::Css, one);
    EXPECT_TRUE(css.contains(":root {\n  /* Tessora-Eintrag: K | P | Rot */\n  --Rot-1: #ff0000;\n  --Rot-2: #00ff00;\n"
                             "  --Rot-3: #0000ff;\n}\n"))
        << css.toStdString();
    const QByteArray scss = palette::writeAll(Format::Scss, one);
    EXPECT_TRUE(scss.contains("\n$Rot-1: #ff0000;\n$Rot-2: #00ff00;\n$Rot-3: #0000ff;\n")) << scss.toStdString();
}

// Only the last definition of a name counts in CSS and Sass: entries that share a name, or whose names would
// become the same identifier, each get properties of their own, and every colour can be reached.
TEST(CssWriteTest, EveryEntryGetsPropertiesOfItsOwn) {
    // "Rot" appears in two palettes; "Rot 2" becomes the same identifier as "Rot-2" (space to
    // "-"), which also matches Rot's second property; "Rot!" is a further variant. Five entries
    // times three colours gives 15 properties.
    const std::vector<core::Entry> clashing{
        entry("K", "P", "Rot", "1,0,0", "2,0,0", "3,0,0"),      entry("K", "Q", "Rot", "4,0,0", "5,0,0", "6,0,0"),
        entry("K", "P", "Rot-2", "7,0,0", "8,0,0", "9,0,0"),    entry("K", "P", "Rot!", "10,0,0", "11,0,0", "12,0,0"),
        entry("K", "P", "Rot 2", "13,0,0", "14,0,0", "15,0,0"),
    };
    for (const Format format : {Format::Css, Format::Scss}) {
        const QString written = QString::fromUtf8(palette::writeAll(format, clashing));
        static const QRegularExpression property(QStringLiteral("^\\s*(--|\\$)([^:]+):"),
                                                 QRegularExpression::MultilineOption);
        QStringList names;
        for (auto match = property.globalMatch(written); match.hasNext();)
            names << match.next().captured(2);
        ASSERT_EQ(names.size(), 15) << written.toStdString();
        // removeDuplicates returns how many it removed, so 0 means all 15 names are distinct.
        EXPECT_EQ(names.removeDuplicates(), 0) << written.toStdString();
        EXPECT_EQ(names.first(), QStringLiteral("Rot-1")) << "the first keeps its name";
        // The renamed file must still read without error in its own format.
        EXPECT_TRUE(palette::readAll(format, written.toUtf8()).result.ok);
    }
}

} // namespace
