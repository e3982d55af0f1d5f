// Scribus's zipped swatch sets built here in memory: several colour sets in one archive, members that are none,
// and the archives that are refused.
#include "palette_cases.h"
#include "zip_archives.h"

#include "palette/formats.h"

using namespace palette_cases;
using palette::Format;

namespace {

QByteArray setOf(const char* nameAttribute, const QByteArray& colours) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS") + nameAttribute + ">\n" + colours +
           "</SCRIBUSCOLORS>\n";
}

const QByteArray kDruck =
    setOf(" Name=\"Druck\"", "<COLOR NAME=\"Rot\" RGB=\"#ff0000\"/>\n"
                             "<COLOR NAME=\"Black\" SPACE=\"CMYK\" CMYK=\"#000000ff\" K=\"100\"/>\n");
const QByteArray kUnnamed = setOf("", "<COLOR NAME=\"Blau\" SPACE=\"RGB\" R=\"0\" G=\"0\" B=\"255\"/>\n");

core::Entry swatch(const char* palette, const char* name, const char* colour) {
    return entry("Import", palette, name, colour, colour, colour);
}

struct SbzCase {
    const char* label;
    std::vector<Member> members;
    std::vector<core::Entry> expected;
    int warnings;
};

class SbzReadTest : public ::testing::TestWithParam<SbzCase> {};

TEST_P(SbzReadTest, ReadsEverySetInTheArchive) {
    const QByteArray archive = zipOf(GetParam().members);
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("archiv");
    const auto read = palette::readAll(Format::Sbz, archive, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
    EXPECT_EQ(read.result.warnings.size(), GetParam().warnings) << read.result.warnings.join(u'\n').toStdString();
    EXPECT_EQ(palette::detectFormat(archive, u"ohne_endung"), Format::Sbz);
    EXPECT_EQ(palette::detectFormat(archive, u"farben.sbz"), Format::Sbz);
}

INSTANTIATE_TEST_SUITE_P(Archives, SbzReadTest,
                         ::testing::Values(
                             // In the archive's order; a set without a Name is named after its member.
                             SbzCase{"two_sets",
                                     {{"Druck.xml", kDruck}, {"Web.xml", kUnnamed, true}},
                                     {swatch("Druck", "Rot", "255,0,0"), swatch("Druck", "Black", "0,0,0"),
                                      swatch("Web", "Blau", "0,0,255")},
                                     0},
                             // Members that are no colour set are passed over; an XML one with a warning.
                             SbzCase{"other_members",
                                     {{"Druck.xml", kDruck}, {"liesmich.txt", "Farben"}, {"notiz.xml", "<notiz/>"}},
                                     {swatch("Druck", "Rot", "255,0,0"), swatch("Druck", "Black", "0,0,0")},
                                     1}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SbzError {
    const char* label;
    QByteArray bytes;
    const char* message;
};

class SbzErrorTest : public ::testing::TestWithParam<SbzError> {};

TEST_P(SbzErrorTest, Refused) {
    const auto read = palette::readAll(Format::Sbz, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_TRUE(read.result.error.contains(QString::fromUtf8(GetParam().message))) << read.result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Archives, SbzErrorTest,
    ::testing::Values(SbzError{"not_zip", "<SCRIBUSCOLORS/>", "kein ZIP-Archiv"},
                      SbzError{"no_set", zipOf({{"notiz.xml", "<notiz/>"}}), "keine Scribus-Farbpalette im Archiv"},
                      // A refusal names the member and its line.
                      SbzError{"bad_colour",
                               zipOf({{"Druck.xml", kDruck},
                                      {"Kaputt.xml", setOf("", "<COLOR NAME=\"a\" RGB=\"#12345\"/>\n")}}),
                               "Kaputt.xml, Zeile 3"}),
    [](const auto& info) { return std::string(info.param.label); });

// A Krita palette is a ZIP archive too: its first member, the mimetype, tells it apart.
TEST(SbzDetectionTest, KritaPaletteStaysKrita) {
    const QByteArray kpl =
        zipOf({{"mimetype", "application/x-krita-palette", true}, {"colorset.xml", "<ColorSet name=\"a\"/>"}});
    EXPECT_EQ(palette::detectFormat(kpl, u"ohne_endung"), Format::Kpl);
}

} // namespace
