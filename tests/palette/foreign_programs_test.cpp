// Our exports as the programs they are written for show them (foreign_readers.h): every colour of every entry
// comes through as a swatch of its own, in the entries' order, one swatch for an entry whose three colours are
// one, three otherwise; and our own reading of the same file restores every entry exactly.
#include "foreign_readers.h"
#include "palette_cases.h"

using namespace palette_cases;
using palette::Format;

namespace {

// The formats written for other programs: all but the tool's own CSV and JSON, which carry entries whole.
std::vector<Format> swatchListFormats() {
    std::vector<Format> formats;
    for (const palette::FormatInfo& info : palette::formats())
        if (info.write && !info.keepsAllTexts)
            formats.push_back(info.id);
    return formats;
}

// The formats whose programs keep one colour per name, or merge what shares a name: Krita (groups), LibreOffice,
// Scribus, Adobe's swatch panels (ASE), CSS and Sass. GIMP, Photoshop (ACO) and Paint.NET keep every colour.
const std::vector<Format> kKeyedByName{Format::Kpl, Format::Soc, Format::Scribus,
                                       Format::Ase, Format::Css, Format::Scss};

// The colours a program must show for the entries: one for an entry whose three colours paint alike, else all
// three, in order.
QStringList expectedColours(const std::vector<core::Entry>& entries) {
    QStringList colours;
    for (const core::Entry& each : entries) {
        const core::Entry shown = painted(each);
        const bool one = shown.colours[0] == shown.colours[1] && shown.colours[1] == shown.colours[2];
        for (int i = 0; i < (one ? 1 : 3); ++i)
            colours << shown.colours[std::size_t(i)];
    }
    return colours;
}

QStringList coloursOf(const std::vector<foreign_readers::Shown>& shown) {
    QStringList colours;
    for (const foreign_readers::Shown& swatch : shown)
        colours << swatch.colour;
    return colours;
}

std::string formatLabel(const ::testing::TestParamInfo<Format>& info) {
    return palette::formatName(info.param).toStdString();
}

// Written, shown by the format's program and read back by us: the program shows every colour, and a format with
// names gives every entry back exactly (colours as painted); one without names gives every colour back.
void expectEveryColourShownAndRestored(Format format, const std::vector<core::Entry>& entries) {
    const QByteArray bytes = palette::writeAll(format, entries);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(coloursOf(foreign_readers::shownSwatches(format, bytes)), expectedColours(entries))
        << bytes.toStdString();
    const auto read = palette::readAll(format, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    if (!palette::formatInfo(format).keepsNames) {
        QStringList readColours;
        for (const core::Entry& each : read.entries)
            readColours << each.colours[0];
        EXPECT_EQ(readColours, expectedColours(entries));
        return;
    }
    std::vector<core::Entry> expected;
    for (const core::Entry& each : entries)
        expected.push_back(painted(each));
    EXPECT_TRUE(sameEntries(expected, read.entries)) << bytes.toStdString();
}

class KeyedByNameTest : public ::testing::TestWithParam<Format> {};

// Entries that share category, palette and name (every import of unnamed swatches makes such), entries that
// share only the name, real names that look like the numbers a writer adds to set names apart, and two names
// Sass takes for one.
TEST_P(KeyedByNameTest, EntriesThatShareANameKeepEveryColour) {
    expectEveryColourShownAndRestored(GetParam(),
                                      {
                                          entry("Import", "Ps", "Untitled", "1,0,0", "2,0,0", "3,0,0"),
                                          entry("Import", "Ps", "Untitled", "4,0,0", "5,0,0", "6,0,0"),
                                          entry("Import", "Ps", "Untitled", "7,0,0", "8,0,0", "9,0,0"),
                                          entry("Import", "Ps", "Untitled 2", "10,0,0", "11,0,0", "12,0,0"),
                                          entry("Import", "Ps", "Untitled / 2", "13,0,0", "14,0,0", "15,0,0"),
                                          entry("Import", "Andere", "Untitled", "16,0,0", "17,0,0", "18,0,0"),
                                          entry("K", "P", "Blau_1", "19,0,0", "20,0,0", "21,0,0"),
                                          entry("K", "P", "Blau-1", "22,0,0", "23,0,0", "24,0,0"),
                                      });
}

INSTANTIATE_TEST_SUITE_P(Formats, KeyedByNameTest, ::testing::ValuesIn(kKeyedByName), formatLabel);

class SwatchListTest : public ::testing::TestWithParam<Format> {};

// A palette of 27 unnamed swatches (as GIMP names them "Untitled") imported and exported: the program shows the
// same 27 colours, and read back they are the same 27 entries, each with its colour three times.
TEST_P(SwatchListTest, ImportedPaletteKeepsItsSizeAndOrder) {
    QByteArray gpl = "GIMP Palette\nName: Ps\n";
    for (int i = 0; i < 27; ++i)
        gpl += QByteArray::number(i * 9) + ' ' + QByteArray::number(255 - i) + " 40\tUntitled\n";
    const auto imported = palette::readAll(Format::Gpl, gpl);
    ASSERT_EQ(imported.entries.size(), 27U);
    expectEveryColourShownAndRestored(GetParam(), imported.entries);
}

// Entries of one colour between entries of three, with names where the one swatch's name is another entry's
// colour name ("Blau (1)"), or where only the number of swatches tells two entries apart.
TEST_P(SwatchListTest, OneColourEntriesBetweenThreeColourEntries) {
    expectEveryColourShownAndRestored(GetParam(), {
                                                      entry("K", "P", "Blau (1)", "0,0,200", "0,0,200", "0,0,200"),
                                                      entry("K", "P", "Blau", "0,0,100", "0,0,101", "0,0,102"),
                                                      entry("K", "P", "Blau", "0,0,50", "0,0,50", "0,0,50"),
                                                      entry("K", "P", "Blau", "0,0,60", "0,0,60", "0,0,60"),
                                                      // Different texts, one painted colour: one swatch.
                                                      entry("K", "P", "Rot", "255,0,0", "255,00,0", "255,0,0"),
                                                      entry("K", "P", "", "1,1,1", "1,1,1", "1,1,1"),
                                                      entry("K", "P", "", "2,2,2", "2,2,2", "2,2,2"),
                                                      entry("K", "P", "", "3,3,3", "4,4,4", "5,5,5"),
                                                  });
}

INSTANTIATE_TEST_SUITE_P(Formats, SwatchListTest, ::testing::ValuesIn(swatchListFormats()), formatLabel);

} // namespace
