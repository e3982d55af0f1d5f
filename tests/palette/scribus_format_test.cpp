// Scribus colour sets as Scribus writes them, old and new forms mixed, each of the reader's rules, the program's own
// entries in them, and their errors.
#include "palette_cases.h"

#include "palette/formats.h"

using namespace palette_cases;
using palette::Format;

namespace {

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Druck\">\n";

// One file the reader must accept: its raw bytes, the entries it should yield in order, and how
// many warnings it should give.
struct ScribusCase {
    const char* label;
    QByteArray bytes;
    // Compared in order, so a reader that reorders colours or merges parts wrongly fails here.
    std::vector<core::Entry> expected;
    // The number of warnings, not their text; the only case expecting one is unknown_space, for
    // the HSV colour it leaves out.
    int warnings;
    int converted = -1; // how many colours were converted from CMYK or Lab; -1 where the case does not say
};

// A plain swatch as the reader yields it: category "Import", the set's palette, and the one colour
// repeated in all three colour texts.
core::Entry swatch(const char* palette, const QString& name, const char* colour) {
    return entry("Import", palette, name, colour, colour, colour);
}

// Each ScribusCase is run once through ReadsSwatches.
class ScribusReadTest : public ::testing::TestWithParam<ScribusCase> {};

// Reads with a fallback palette so that a root without Name still gives its swatches a palette;
// bom_crlf_unnamed expects "datei" for exactly that reason.
TEST_P(ScribusReadTest, ReadsSwatches) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    const auto read = palette::readAll(Format::Scribus, GetParam().bytes, options);
    // Stops the case on a refusal and prints the reader's message, since nothing after it could be
    // compared.
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    // Joins the warnings one per line in the failure output so the unexpected ones can be read.
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
    EXPECT_EQ(read.result.warnings.size(), GetParam().warnings) << read.result.warnings.join(u'\n').toStdString();
    // Only cases that set converted check the count: mixed_forms expects 3, one each for Rot and
    // Dunkelrot (CMYK) and Schwarz (Lab), while Orange and Himmel, given in RGB, are not counted.
    if (GetParam().converted >= 0) {
        EXPECT_EQ(read.result.converted, GetParam().converted);
    }
    // The file name has no extension, so each accepted file must also be recognised as Scribus
    // from its bytes alone.
    EXPECT_EQ(palette::detectFormat(GetParam().bytes, u"ohne_endung"), Format::Scribus);
}

// Each case is named after its label, so a failing case shows which form of file broke.
INSTANTIATE_TEST_SUITE_P(
    Files, ScribusReadTest,
    ::testing::Values(
        // Old hex forms and the SPACE form in one file; CMYK and Lab become sRGB as ASE's do.
        ScribusCase{"mixed_forms",
                    kHead + "<COLOR NAME=\"Orange\" RGB=\"#FF8000\"/>\n"
                            "<COLOR NAME=\"Rot\" CMYK=\"#00ffff00\"/>\n"
                            "<COLOR NAME=\"Himmel\" SPACE=\"RGB\" R=\"0\" G=\"128\" B=\"255\"/>\n"
                            "<COLOR NAME=\"Dunkelrot\" SPACE=\"CMYK\" C=\"0\" M=\"100\" Y=\"100\" K=\"50\"/>\n"
                            "<COLOR NAME=\"Schwarz\" SPACE=\"Lab\" L=\"0\" A=\"0\" B=\"0\"/>\n"
                            "</SCRIBUSCOLORS>\n",
                    {swatch("Druck", "Orange", "255,128,0"), swatch("Druck", "Rot", "255,0,0"),
                     swatch("Druck", "Himmel", "0,128,255"), swatch("Druck", "Dunkelrot", "128,0,0"),
                     swatch("Druck", "Schwarz", "0,0,0")},
                    0,
                    3},
        // Each channel from its own attribute: no two of them give the same colour when swapped.
        ScribusCase{"channels_in_their_places",
                    kHead + "<COLOR NAME=\"a\" CMYK=\"#00ff0000\"/>\n<COLOR NAME=\"b\" CMYK=\"#ff000080\"/>\n"
                            "<COLOR NAME=\"c\" SPACE=\"CMYK\" C=\"100\" M=\"0\" Y=\"50\" K=\"0\"/>\n"
                            "<COLOR NAME=\"d\" SPACE=\"CMYK\" C=\"0\" M=\"0\" Y=\"0\" K=\"75\"/>\n"
                            "<COLOR NAME=\"e\" SPACE=\"Lab\" L=\"50\" A=\"0\" B=\"40\"/>\n"
                            "<COLOR NAME=\"f\" SPACE=\"Lab\" L=\"50\" A=\"0\" B=\"0\"/>\n"
                            "<COLOR NAME=\"g\" SPACE=\"RGB\" R=\"1\" G=\"2\" B=\"3\"/>\n</SCRIBUSCOLORS>\n",
                    {swatch("Druck", "a", "255,0,255"), swatch("Druck", "b", "0,127,127"),
                     swatch("Druck", "c", "0,255,128"), swatch("Druck", "d", "64,64,64"),
                     swatch("Druck", "e", "134,118,47"), swatch("Druck", "f", "119,119,119"),
                     swatch("Druck", "g", "1,2,3")},
                    0,
                    6},
        // A SPACE with one single channel missing is read from its combined attribute.
        ScribusCase{"single_channel_missing",
                    kHead + "<COLOR NAME=\"a\" SPACE=\"RGB\" R=\"1\" G=\"2\" RGB=\"#0a0b0c\"/>\n"
                            "<COLOR NAME=\"b\" SPACE=\"CMYK\" C=\"0\" M=\"0\" K=\"0\" CMYK=\"#ff000000\"/>\n"
                            "</SCRIBUSCOLORS>\n",
                    {swatch("Druck", "a", "10,11,12"), swatch("Druck", "b", "0,255,255")},
                    0,
                    1},
        // The program's own entries: parts 1 to 3 in order with the texts of the first, or one part "1-3"; COLOR
        // elements deeper than the root's children are passed over.
        ScribusCase{"own_entries",
                    kHead + "<COLOR NAME=\"N (1)\" RGB=\"#010000\" TessoraEintrag=\"Tessora-Eintrag: K%7C | P | N\" "
                            "TessoraFarbe=\"1\"/>\n<COLOR NAME=\"N (2)\" RGB=\"#000200\" TessoraFarbe=\"2\"/>\n"
                            "<g><COLOR NAME=\"tief\" RGB=\"#ffffff\"/></g>\n"
                            "<COLOR NAME=\"N (3)\" CMYK=\"#ffff0000\" TessoraFarbe=\"3\"/>\n"
                            "<COLOR NAME=\"E\" RGB=\"#0a0b0c\" TessoraEintrag=\"Tessora-Eintrag: A | B | E\" "
                            "TessoraFarbe=\"1-3\"/>\n</SCRIBUSCOLORS>\n",
                    {entry("K|", "P", "N", "1,0,0", "0,2,0", "0,0,255"),
                     entry("A", "B", "E", "10,11,12", "10,11,12", "10,11,12")},
                    0,
                    1},
        // Spot and registration colours keep their name and values; RGB wins over CMYK when both are given.
        ScribusCase{"spot_register_both",
                    kHead + "<COLOR NAME=\"Sonder &amp; Co\" Spot=\"1\" CMYK=\"#000000ff\"/>\n"
                            "<COLOR NAME=\"Passer\" Register=\"1\" Spot=\"0\" RGB=\"#000000\" CMYK=\"#ffffffff\"/>\n"
                            "<COLOR NAME=\"Beide\" RGB=\"#0a0b0c\" CMYK=\"#00000000\"/></SCRIBUSCOLORS>",
                    {swatch("Druck", QStringLiteral("Sonder & Co"), "0,0,0"), swatch("Druck", "Passer", "0,0,0"),
                     swatch("Druck", "Beide", "10,11,12")},
                    0},
        // Only the combined attribute beside SPACE (a single K at most): the colour comes from it, as Scribus
        // reads it; single channels all present win over it.
        ScribusCase{"space_with_combined_only",
                    kHead + "<COLOR NAME=\"Black\" SPACE=\"CMYK\" CMYK=\"#000000ff\" K=\"100\"/>\n"
                            "<COLOR NAME=\"Rot\" SPACE=\"CMYK\" CMYK=\"#00ffff00\"/>\n"
                            "<COLOR NAME=\"Blau\" SPACE=\"RGB\" RGB=\"#0000ff\" B=\"255\"/>\n"
                            "<COLOR NAME=\"Kanäle\" SPACE=\"RGB\" R=\"1\" G=\"2\" B=\"3\" RGB=\"#ffffff\"/>\n"
                            "</SCRIBUSCOLORS>\n",
                    {swatch("Druck", "Black", "0,0,0"), swatch("Druck", "Rot", "255,0,0"),
                     swatch("Druck", "Blau", "0,0,255"), swatch("Druck", QStringLiteral("Kanäle"), "1,2,3")},
                    0},
        ScribusCase{"bom_crlf_unnamed",
                    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<SCRIBUSCOLORS>\r\n"
                    "<COLOR NAME=\"Gr\xC3\xBCn\" RGB=\"#00ff00\"/>\r\n<COLOR NAME=\"\" RGB=\"#010203\"/>\r\n"
                    "</SCRIBUSCOLORS>\r\n",
                    {swatch("datei", QStringLiteral("Grün"), "0,255,0"), swatch("datei", "#010203", "1,2,3")},
                    0},
        // A colour space this reader does not know is left out with a warning; the rest still comes in.
        ScribusCase{"unknown_space",
                    kHead + "<COLOR NAME=\"Neu\" SPACE=\"HSV\" H=\"1\" S=\"1\" V=\"1\"/>\n"
                            "<COLOR NAME=\"Alt\" RGB=\"#ffffff\"/><GRADIENT NAME=\"x\"/></SCRIBUSCOLORS>",
                    {swatch("Druck", "Alt", "255,255,255")},
                    1}),
    [](const auto& info) { return std::string(info.param.label); });

// A file the reader must refuse, the line its result should report, and a piece of text its error
// must contain.
struct ScribusError {
    const char* label;
    QByteArray bytes;
    // Counted from 1 as in the files above; a case after kHead mostly expects 3, where its first
    // COLOR stands.
    std::int64_t line;
    // Only a part of the message is matched, so the rest of the wording may change without
    // breaking the case.
    const char* message;
};

class ScribusErrorTest : public ::testing::TestWithParam<ScribusError> {};

// Reads without options; only ok, the reported line and a part of the message are checked, not any
// entries read before the refusal.
TEST_P(ScribusErrorTest, RefusedWithTheLine) {
    const auto read = palette::readAll(Format::Scribus, GetParam().bytes);
    // A refusal must clear ok even when earlier colours in the same file were valid, as in
    // unknown_space_inside_own.
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.error.contains(QString::fromUtf8(GetParam().message))) << read.result.error.toStdString();
}

QByteArray nested(int depth) {
    return kHead + QByteArray("<a>").repeated(depth) + "\n" + QByteArray("</a>").repeated(depth) + "</SCRIBUSCOLORS>";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScribusErrorTest,
    ::testing::Values(
        ScribusError{"not_a_set", "<?xml version=\"1.0\"?>\n<html/>", 2, "SCRIBUSCOLORS fehlt"},
        ScribusError{"short_hex", kHead + "<COLOR NAME=\"a\" RGB=\"#12345\"/>", 3, "#rrggbb"},
        ScribusError{"bad_hex", kHead + "<COLOR NAME=\"a\" RGB=\"#12345g\"/>", 3, "#rrggbb"},
        ScribusError{"bad_cmyk", kHead + "\n<COLOR NAME=\"a\" CMYK=\"#ffffff\"/>", 4, "#ccmmyykk"},
        ScribusError{"rgb_out_of_range", kHead + "<COLOR NAME=\"a\" SPACE=\"RGB\" R=\"256\" G=\"0\" B=\"0\"/>", 3,
                     "R=\"256\""},
        ScribusError{"cmyk_missing_value", kHead + "<COLOR NAME=\"a\" SPACE=\"CMYK\" C=\"1\" M=\"1\" Y=\"1\"/>", 3,
                     "K=\"\""},
        ScribusError{"space_with_bad_combined", kHead + "<COLOR NAME=\"a\" SPACE=\"CMYK\" CMYK=\"#0000ff\"/>", 3,
                     "#ccmmyykk"},
        ScribusError{"no_value", kHead + "<COLOR NAME=\"a\"/>", 3, "ohne Farbwert"},
        ScribusError{"lab_out_of_range", kHead + "<COLOR NAME=\"a\" SPACE=\"Lab\" L=\"50\" A=\"0\" B=\"130\"/>", 3,
                     "B=\"130\" ist keine Zahl von -128 bis 127"},
        // A hex colour is "#" and exactly its hex digits: nothing a number conversion would also take.
        ScribusError{"hex_plus_per_byte", kHead + "<COLOR NAME=\"a\" RGB=\"#+1+2+3\"/>", 3, "#rrggbb"},
        ScribusError{"hex_space_per_byte", kHead + "<COLOR NAME=\"a\" RGB=\"# 1 2 3\"/>", 3, "#rrggbb"},
        ScribusError{"cmyk_plus", kHead + "<COLOR NAME=\"a\" CMYK=\"#+1+2+3+4\"/>", 3, "#ccmmyykk"},
        ScribusError{"cmyk_space", kHead + "<COLOR NAME=\"a\" CMYK=\"#ff ff ff\"/>", 3, "#ccmmyykk"},
        ScribusError{"feff_before_number",
                     kHead + "<COLOR NAME=\"X\" SPACE=\"RGB\" R=\"\xEF\xBB\xBF"
                             "1\" G=\"0\" B=\"0\"/>",
                     3, "ist keine Zahl"},
        ScribusError{"feff_before_hex", kHead + "<COLOR NAME=\"X\" RGB=\"\xEF\xBB\xBF#ff8000\"/>", 3, "#rrggbb"},
        ScribusError{"unknown_space_inside_own",
                     kHead + "<COLOR NAME=\"N (1)\" RGB=\"#000000\" TessoraEintrag=\"Tessora-Eintrag: K | P | N\" "
                             "TessoraFarbe=\"1\"/>\n<COLOR NAME=\"b\" SPACE=\"HSV\"/>",
                     4, "Tessora-Farbe 2"},
        ScribusError{"own_damaged_mark",
                     kHead + "<COLOR NAME=\"N\" RGB=\"#000000\" TessoraEintrag=\"Eintrag: K | P | N\" "
                             "TessoraFarbe=\"1-3\"/>",
                     3, "beschädigter Tessora-Text"},
        ScribusError{"own_cut_at_end",
                     kHead + "<COLOR NAME=\"N (1)\" RGB=\"#000000\" TessoraEintrag=\"Tessora-Eintrag: K | P | N\" "
                             "TessoraFarbe=\"1\"/>\n</SCRIBUSCOLORS>\n",
                     5, "dem letzten Eintrag fehlen Farben"},
        // 16 levels (root, 15 below) are read; the 17th is refused where it opens.
        ScribusError{"too_deep", nested(16), 3, "zu tief verschachtelt"},
        ScribusError{"entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaa\">]>\n<SCRIBUSCOLORS/>", 2,
                     "DTD"},
        ScribusError{"invalid_utf8", kHead + "<COLOR NAME=\"\xFF\" RGB=\"#000000\"/>", 3, "UTF-8"},
        ScribusError{"own_colour_out_of_order",
                     kHead + "<COLOR NAME=\"N (2)\" RGB=\"#000000\" TessoraEintrag=\"Tessora-Eintrag: K | P | N\" "
                             "TessoraFarbe=\"2\"/>",
                     3, "Tessora-Farbe 1"},
        ScribusError{"own_entry_cut",
                     kHead + "<COLOR NAME=\"N (1)\" RGB=\"#000000\" TessoraEintrag=\"Tessora-Eintrag: K | P | N\" "
                             "TessoraFarbe=\"1\"/>\n<COLOR NAME=\"b\" RGB=\"#000000\"/>",
                     4, "Tessora-Farbe 2"}),
    [](const auto& info) { return std::string(info.param.label); });

// An unknown colour space is named in its warning, with the line of its COLOR.
TEST(ScribusWarningTest, UnknownSpaceNamesItsLine) {
    const auto read = palette::readAll(
        Format::Scribus,
        kHead + "\n<COLOR NAME=\"Neu\" SPACE=\"HSV\"/>\n<COLOR NAME=\"a\" RGB=\"#000000\"/></SCRIBUSCOLORS>");
    // A skipped colour space is no refusal: the file as a whole still reads as ok.
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    // The warning is compared whole, so its wording, the line and both quotation marks are all
    // part of what is checked.
    EXPECT_EQ(read.result.warnings,
              QStringList{QStringLiteral("Zeile 4: Farbe „Neu“ im unbekannten Farbraum „HSV“ übergangen")});
    // Only "a" comes in; the skipped colour leaves no entry behind.
    EXPECT_EQ(read.entries.size(), 1U);
}

// nested(15) gives the root plus 15 levels, 16 in all, the deepest the reader still accepts; with
// too_deep this pins the limit from both sides.
TEST(ScribusDepthTest, FifteenLevelsBelowTheRootAreRead) {
    const auto read = palette::readAll(Format::Scribus, nested(15));
    EXPECT_TRUE(read.result.ok) << read.result.error.toStdString();
}

} // namespace
