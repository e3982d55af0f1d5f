// LibreOffice colour tables: each of the reader's rules, the program's own entries in them, and their refusals.
#include "palette_cases.h"

#include "palette/formats.h"

using namespace palette_cases;
using palette::Format;

namespace {

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ooo:color-table "
                         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                         "xmlns:ooo=\"http://openoffice.org/2004/office\" "
                         "xmlns:tessora=\"urn:x-tessora:farbfundus:1\">\n";
const QByteArray kTail = "</ooo:color-table>\n";

core::Entry swatch(const QString& name, const char* colour) {
    return entry("Import", "datei", name, colour, colour, colour);
}

// A colour element of an entry of the program's own: its part ("1", "2", "3" or "1-3") and its texts as written.
QByteArray own(const char* part, const char* colour,
               const char* texts = "tessora:kategorie=\"K\" "
                                   "tessora:palette=\"P\" tessora:name=\"N\"") {
    return QByteArray("<draw:color draw:name=\"N (") + part + ")\" draw:color=\"" + colour + "\" " + texts +
           " tessora:farbe=\"" + part + "\"/>\n";
}

struct SocCase {
    const char* label;
    QByteArray body; // between the table's start and end tags
    std::vector<core::Entry> expected;
    const char* warning; // what the one warning says; nullptr for none
};

class SocReadTest : public ::testing::TestWithParam<SocCase> {};

TEST_P(SocReadTest, ReadsEachRule) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    const QByteArray bytes = kHead + GetParam().body + kTail;
    const auto read = palette::readAll(Format::Soc, bytes, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
    if (GetParam().warning) {
        ASSERT_EQ(read.result.warnings.size(), 1);
        EXPECT_TRUE(read.result.warnings[0].contains(QString::fromUtf8(GetParam().warning)))
            << read.result.warnings[0].toStdString();
    } else {
        EXPECT_TRUE(read.result.warnings.isEmpty()) << read.result.warnings.join(u'\n').toStdString();
    }
    EXPECT_EQ(palette::detectFormat(bytes, u"ohne_endung"), Format::Soc);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SocReadTest,
    ::testing::Values(
        // draw:color is "#rrggbb" in either case, each channel in its place; an unnamed swatch is named by it.
        SocCase{"hex_colours",
                "<draw:color draw:name=\"A\" draw:color=\"#0a0b0c\"/>\n"
                "<draw:color draw:name=\"B\" draw:color=\"#FF8000\"/>\n<draw:color draw:color=\"#010203\"/>\n",
                {swatch("A", "10,11,12"), swatch("B", "255,128,0"), swatch("#010203", "1,2,3")},
                nullptr},
        // OpenOffice.org 1.x's drawing namespace, another prefix, and a colour below another element are read; the
        // attributes are those in the element's namespace (an unprefixed one has none).
        SocCase{"namespaces_and_depth",
                "<d:color xmlns:d=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" d:name=\"A\" "
                "d:color=\"#102030\"/>\n<color xmlns=\"http://openoffice.org/2000/drawing\" "
                "xmlns:o=\"http://openoffice.org/2000/drawing\" name=\"x\" o:name=\"B\" "
                "o:color=\"#000000\"/>\n<x><draw:color draw:name=\"C\" draw:color=\"#ffffff\"/></x>\n",
                {swatch("A", "16,32,48"), swatch("B", "0,0,0"), swatch("C", "255,255,255")},
                nullptr},
        // A colour in a foreign namespace is passed over; a table of nothing else is warned about.
        SocCase{"foreign_beside_known",
                "<f:color xmlns:f=\"urn:fremd\" f:name=\"F\" f:color=\"#111111\"/>\n"
                "<draw:color draw:name=\"A\" draw:color=\"#222222\"/>\n",
                {swatch("A", "34,34,34")},
                nullptr},
        SocCase{"only_foreign",
                "<f:color xmlns:f=\"urn:fremd\" f:color=\"#111111\"/>\n",
                {},
                "unbekannter Namensraum „urn:fremd“"},
        SocCase{"no_colour", "<x/>\n", {}, "die Farbtabelle enthält kein draw:color"},
        // The program's own entry: parts 1 to 3 in order, the texts of the first.
        SocCase{"own_three",
                own("1", "#010000") + own("2", "#000200") + own("3", "#000003") +
                    "<draw:color draw:name=\"danach\" draw:color=\"#040404\"/>\n",
                {entry("K", "P", "N", "1,0,0", "0,2,0", "0,0,3"), swatch("danach", "4,4,4")},
                nullptr},
        SocCase{
            "own_whole", own("1-3", "#0a0b0c"), {entry("K", "P", "N", "10,11,12", "10,11,12", "10,11,12")}, nullptr},
        // The texts are percent-escaped, and references resolved before.
        SocCase{"own_escaped_texts",
                own("1-3", "#000000",
                    "tessora:kategorie=\"K%7C%25 &amp;\" tessora:palette=\"%20P%20\" tessora:name=\"&#x4E;%0A\""),
                {entry("K|% &", " P ", "N\n", "0,0,0", "0,0,0", "0,0,0")},
                nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

struct SocError {
    const char* label;
    QByteArray bytes;
    std::int64_t line;
    const char* message;
};

class SocErrorTest : public ::testing::TestWithParam<SocError> {};

TEST_P(SocErrorTest, RefusedWithTheLine) {
    const auto read = palette::readAll(Format::Soc, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.error.contains(QString::fromUtf8(GetParam().message))) << read.result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, SocErrorTest,
    ::testing::Values(
        SocError{"not_a_table", "<?xml version=\"1.0\"?>\n<html/>", 2, "color-table fehlt"},
        // A hex colour is "#" and exactly its hex digits: nothing a number conversion would also take.
        SocError{"colour_name", kHead + "<draw:color draw:name=\"a\" draw:color=\"red\"/>" + kTail, 3, "#rrggbb"},
        SocError{"short_hex", kHead + "<draw:color draw:color=\"#12345\"/>" + kTail, 3, "#rrggbb"},
        SocError{"hex_0x", kHead + "<draw:color draw:color=\"#0xffff\"/>" + kTail, 3, "#rrggbb"},
        SocError{"hex_plus", kHead + "<draw:color draw:color=\"#+fffff\"/>" + kTail, 3, "#rrggbb"},
        SocError{"hex_space", kHead + "\n<draw:color draw:color=\"# fffff\"/>" + kTail, 4, "#rrggbb"},
        SocError{"no_colour_value", kHead + "<draw:color draw:name=\"a\"/>" + kTail, 3, "#rrggbb"},
        SocError{"own_out_of_order", kHead + own("2", "#000000") + kTail, 3, "Tessora-Farbe 1 eines Eintrags"},
        SocError{"plain_inside_own",
                 kHead + own("1", "#000000") + "<draw:color draw:name=\"b\" draw:color=\"#000000\"/>" + kTail, 4,
                 "Tessora-Farbe 2 eines Eintrags"},
        SocError{"whole_inside_own", kHead + own("1", "#000000") + own("1-3", "#000000") + kTail, 4,
                 "Tessora-Farbe 2 eines Eintrags"},
        SocError{"own_cut_at_end", kHead + own("1", "#000000") + own("2", "#000000") + kTail, 6,
                 "dem letzten Eintrag fehlen Farben"},
        SocError{"own_damaged_text",
                 kHead + own("1-3", "#000000", "tessora:kategorie=\"%zz\" tessora:palette=\"P\" tessora:name=\"N\"") +
                     kTail,
                 3, "beschädigter Tessora-Text"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
