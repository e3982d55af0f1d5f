// How swatches of third-party files become entries: one each, or three at a time with tripel.
#include "palette_cases.h"

#include <optional>

using namespace palette_cases;

namespace {

// Five GPL swatches whose header Name becomes the palette. The third swatch has no name, which
// does not matter under tripel: each entry takes the name of its group's first swatch, a and then
// d.
const QByteArray kFive = "GIMP Palette\nName: Fünf\n1 1 1 a\n2 2 2 b\n3 3 3\n4 4 4 d\n5 5 5 e\n";

// Five swatches split into 1–3 and 4–5. The short second group is padded with its last colour
// (5,5,5). Because no option or mark names a category, both entries land in Import.
TEST(ImportMappingTest, TripelTakesThreeSwatchesAndFillsTheLeftoverWithTheLastColour) {
    palette::ImportOptions options;
    options.tripel = true;
    const auto read = palette::readAll(palette::Format::Gpl, kFive, options);
    // ASSERT rather than EXPECT, so a failed read stops before its empty entry list is compared.
    ASSERT_TRUE(read.result.ok);
    EXPECT_TRUE(sameEntries({entry("Import", QStringLiteral("Fünf"), "a", "1,1,1", "2,2,2", "3,3,3"),
                             entry("Import", QStringLiteral("Fünf"), "d", "4,4,4", "5,5,5", "5,5,5")},
                            read.entries));
}

// Qt's own warnings ("QString::arg: Argument missing …") while one lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&note); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // A function-local static, because the handler is a plain function pointer and cannot reach an
    // instance. The list outlives every instance, and nothing here clears it automatically.
    static QStringList& seen() {
        static QStringList messages;
        return messages;
    }

private:
    // Records every message of any type and does not pass it on to the previous handler. Anything
    // Qt logs while installed is therefore kept here instead of printed.
    static void note(QtMsgType, const QMessageLogContext&, const QString& message) { seen() << message; }
    QtMessageHandler previous_;
};

// Four swatches leave a last group of one unnamed swatch. Its colour fills all three slots, and
// its name is the colour's hex, #040404.
TEST(ImportMappingTest, TripelLeftoverOfOneRepeatsIt) {
    palette::ImportOptions options;
    options.tripel = true;
    // Cleared before the handler is installed, since the static list still holds whatever an
    // earlier test left in it.
    QtWarnings::seen().clear();
    // Lives to the end of the test, so the read, the warning text and the final check all run with
    // the handler in place.
    const QtWarnings warnings;
    const auto read =
        palette::readAll(palette::Format::Gpl, "GIMP Palette\n1 1 1 a\n2 2 2 b\n3 3 3 c\n4 4 4\n", options);
    ASSERT_TRUE(read.result.ok);
    ASSERT_EQ(read.entries.size(), 2u);
    // Only the leftover entry is checked. It is wrapped in a one-element vector so sameEntries can
    // compare it.
    EXPECT_TRUE(sameEntries({entry("Import", "", "#040404", "4,4,4", "4,4,4", "4,4,4")}, {read.entries[1]}));
    EXPECT_EQ(read.result.warnings, QStringList{"--tripel: 1 Farbe blieb übrig (die Anzahl ist nicht durch drei "
                                                "teilbar); ihr Eintrag „#040404“ hat sie dreimal."});
    // An empty list shows that building the warning text made Qt log nothing, for example no
    // argument mismatch from QString::arg.
    EXPECT_EQ(QtWarnings::seen(), QStringList());
}

// Explicit category and palette beat both the file's Name (Datei) and the mark's K | P. The names
// still come from the file: a from the swatch and N from the mark.
TEST(ImportMappingTest, ExplicitOptionsOverrideFileAndOwnTexts) {
    palette::ImportOptions options;
    options.category = QStringLiteral("Kat");
    options.palette = QStringLiteral("Pal");
    // The first swatch stands alone and becomes an entry with its one colour three times. The mark
    // line then binds the next three colour lines into a single entry.
    const QByteArray bytes = "GIMP Palette\nName: Datei\n1 2 3 a\n# Tessora-Eintrag: K | P | N\n1 1 1\n2 2 2\n3 3 3\n";
    const auto read = palette::readAll(palette::Format::Gpl, bytes, options);
    ASSERT_TRUE(read.result.ok);
    EXPECT_TRUE(sameEntries(
        {entry("Kat", "Pal", "a", "1,2,3", "1,2,3", "1,2,3"), entry("Kat", "Pal", "N", "1,1,1", "2,2,2", "3,3,3")},
        read.entries));
}

// 171, 205, 239 are AB, CD, EF in hex, giving #ABCDEF with a leading hash and upper-case digits.
TEST(ImportMappingTest, UnnamedSwatchIsNamedAfterItsColourInUpperCaseHex) {
    const auto read = palette::readAll(palette::Format::Gpl, "GIMP Palette\n171 205 239\n");
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].name, QStringLiteral("#ABCDEF"));
}

// The CSS custom property carries no palette name, so the fallback is used. With no category
// option, kDefaultCategory applies.
TEST(ImportMappingTest, FallbackPaletteWhenTheFileNamesNone) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("dateiname");
    const auto read = palette::readAll(palette::Format::Css, "--a: #000;", options);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].palette, QStringLiteral("dateiname"));
    EXPECT_EQ(read.entries[0].category, palette::kDefaultCategory);
}

// A third-party file's texts are trimmed of spaces as the entry window trims typed ones; the program's own
// entries keep theirs exactly.
struct TrimCase {
    // Used as the test-name suffix by the generator lambda below.
    const char* label;
    palette::Format format;
    QByteArray bytes;
    // std::nullopt leaves the category to the file or the default; a value is passed as the
    // explicit option and arrives untrimmed.
    std::optional<QString> category;
    std::optional<QString> palette;
    core::Entry expected;
};

class ImportTrimTest : public ::testing::TestWithParam<TrimCase> {};

// The fallback palette datei applies only where the file names no palette, as in the SOC case and
// the blank Scribus case.
TEST_P(ImportTrimTest, TextsComeInTrimmed) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    options.category = GetParam().category;
    options.palette = GetParam().palette;
    const auto read = palette::readAll(GetParam().format, GetParam().bytes, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries({GetParam().expected}, read.entries));
}

// The cases cover SOC and Scribus names and the Scribus set name, all with surrounding spaces
// dropped. A name of only spaces trims to empty and falls back to the colour hex. Padded option
// values are trimmed too. In the program's own mark, the percent-encoded %20 spaces survive as "
// K" and "N ", because own entries are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportTrimTest,
    ::testing::Values(TrimCase{"soc_name", palette::Format::Soc,
                               "<ooo:color-table xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                               "xmlns:ooo=\"http://openoffice.org/2004/office\"><draw:color draw:name=\" Aluminum 1 \" "
                               "draw:color=\"#babdb6\"/></ooo:color-table>",
                               std::nullopt, std::nullopt,
                               entry("Import", "datei", "Aluminum 1", "186,189,182", "186,189,182", "186,189,182")},
                      TrimCase{
                          "scribus_name_and_set", palette::Format::Scribus,
                          "<SCRIBUSCOLORS Name=\" Druck \"><COLOR NAME=\"  Rot\" RGB=\"#ff0000\"/></SCRIBUSCOLORS>",
                          std::nullopt, std::nullopt, entry("Import", "Druck", "Rot", "255,0,0", "255,0,0", "255,0,0")},
                      TrimCase{"blank_name_is_the_colour", palette::Format::Scribus,
                               "<SCRIBUSCOLORS><COLOR NAME=\"   \" RGB=\"#010203\"/></SCRIBUSCOLORS>", std::nullopt,
                               std::nullopt, entry("Import", "datei", "#010203", "1,2,3", "1,2,3", "1,2,3")},
                      TrimCase{"options", palette::Format::Gpl, "GIMP Palette\n1 2 3 a\n", QStringLiteral(" Kat  "),
                               QStringLiteral("  Pal "), entry("Kat", "Pal", "a", "1,2,3", "1,2,3", "1,2,3")},
                      TrimCase{"own_entry_kept", palette::Format::Gpl,
                               "GIMP Palette\n# Tessora-Eintrag: %20K | P | N%20\n1 1 1\n2 2 2\n3 3 3\n", std::nullopt,
                               std::nullopt, entry(" K", "P", "N ", "1,1,1", "2,2,2", "3,3,3")}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
