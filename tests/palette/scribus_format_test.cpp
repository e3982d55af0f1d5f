// Scribus colour sets as Scribus writes them, old and new forms mixed, and their errors.
#include "palette_cases.h"

#include "palette/formats.h"

using namespace palette_cases;
using palette::Format;

namespace {

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Druck\">\n";

struct ScribusCase {
    const char* label;
    QByteArray bytes;
    std::vector<core::Entry> expected;
    int warnings;
};

core::Entry swatch(const char* palette, const QString& name, const char* colour) {
    return entry("Import", palette, name, colour, colour, colour);
}

class ScribusReadTest : public ::testing::TestWithParam<ScribusCase> {};

TEST_P(ScribusReadTest, ReadsSwatches) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    const auto read = palette::readAll(Format::Scribus, GetParam().bytes, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
    EXPECT_EQ(read.result.warnings.size(), GetParam().warnings) << read.result.warnings.join(u'\n').toStdString();
    EXPECT_EQ(palette::detectFormat(GetParam().bytes, u"ohne_endung"), Format::Scribus);
}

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
                    0},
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

struct ScribusError {
    const char* label;
    QByteArray bytes;
    std::int64_t line;
    const char* message;
};

class ScribusErrorTest : public ::testing::TestWithParam<ScribusError> {};

TEST_P(ScribusErrorTest, RefusedWithTheLine) {
    const auto read = palette::readAll(Format::Scribus, GetParam().bytes);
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

TEST(ScribusDepthTest, FifteenLevelsBelowTheRootAreRead) {
    const auto read = palette::readAll(Format::Scribus, nested(15));
    EXPECT_TRUE(read.result.ok) << read.result.error.toStdString();
}

} // namespace
