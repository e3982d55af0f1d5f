// Krita palettes built here in memory: groups, colour models, and the archives and XML that are refused.
#include "palette_cases.h"
#include "zip_archives.h"

#include "palette/formats.h"
#include "palette/kpl_format.h"

#include <cstring>

using namespace palette_cases;
using palette::Format;

namespace {

QByteArray kplOf(const QByteArray& colorset) {
    return zipOf({{"mimetype", "application/x-krita-palette", true}, {"colorset.xml", colorset}});
}

// The archive with colorset.xml's uncompressed size rewritten in its local header and its directory entry.
QByteArray withDeclaredSize(QByteArray archive, std::uint32_t size) {
    const auto patch = [&](const char* signature, qsizetype nameAt, qsizetype sizeAt) {
        for (qsizetype at = archive.indexOf(signature); at >= 0; at = archive.indexOf(signature, at + 4))
            if (QByteArrayView(archive).sliced(at + nameAt).startsWith("colorset.xml"))
                for (int i = 0; i < 4; ++i)
                    archive[at + sizeAt + i] = char(size >> (8 * i));
    };
    patch("PK\x03\x04", 30, 22);
    patch("PK\x01\x02", 46, 24);
    return archive;
}

const QByteArray kSet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ColorSet name=\"Erde\" columns=\"4\" version=\"2.0\">\n";

core::Entry swatch(const char* palette, const QString& name, const char* colour) {
    return entry("Import", palette, name, colour, colour, colour);
}

struct KplCase {
    const char* label;
    QByteArray colorset;
    std::vector<core::Entry> expected;
    int warnings;
};

class KplReadTest : public ::testing::TestWithParam<KplCase> {};

TEST_P(KplReadTest, ReadsSwatches) {
    palette::ImportOptions options;
    options.fallbackPalette = QStringLiteral("datei");
    const QByteArray archive = kplOf(GetParam().colorset);
    const auto read = palette::readAll(Format::Kpl, archive, options);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_TRUE(sameEntries(GetParam().expected, read.entries));
    EXPECT_EQ(read.result.warnings.size(), GetParam().warnings) << read.result.warnings.join(u'\n').toStdString();
    EXPECT_EQ(palette::detectFormat(archive, u"ohne_endung"), Format::Kpl);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KplReadTest,
    ::testing::Values(
        KplCase{"groups_and_models",
                kSet +
                    "<ColorSetEntry name=\"Orange\" id=\"1\" spot=\"false\" bitdepth=\"U8\">"
                    "<Position row=\"0\" column=\"0\"/><RGB r=\"1\" g=\"0.5\" b=\"0\" space=\"x\"/></ColorSetEntry>\n"
                    "<Group name=\"Druck\" rows=\"2\">\n"
                    "<ColorSetEntry name=\"Dunkelrot\" bitdepth=\"F32\"><CMYK c=\"0\" m=\"1\" y=\"1\" k=\"0.5\"/>"
                    "</ColorSetEntry>\n"
                    "<ColorSetEntry name=\"Schwarz\"><Lab L=\"0\" a=\"0\" b=\"0\"/></ColorSetEntry>\n"
                    "<ColorSetEntry name=\"Grau\"><Gray g=\"0.25\"/></ColorSetEntry>\n"
                    "</Group>\n<ColorSetEntry name=\"Blau\"><RGB r=\"0\" g=\"0\" b=\"1\"/></ColorSetEntry>"
                    "</ColorSet>",
                {swatch("Erde", "Orange", "255,128,0"), swatch("Erde / Druck", "Dunkelrot", "128,0,0"),
                 swatch("Erde / Druck", "Schwarz", "0,0,0"), swatch("Erde / Druck", "Grau", "64,64,64"),
                 swatch("Erde", "Blau", "0,0,255")},
                0},
        // An unnamed set stands for the file name; a float value beyond 0…1 is clamped, with one warning.
        KplCase{"unnamed_set_clamped",
                "<Colorset><Group name=\"G\"><ColorSetEntry name=\"Hell\"><RGB r=\"1.5\" g=\"1\" b=\"-0.1\"/>"
                "</ColorSetEntry></Group><ColorSetEntry name=\"\"><RGB r=\"0\" g=\"0\" b=\"0\"/></ColorSetEntry>"
                "</Colorset>",
                {swatch("datei / G", "Hell", "255,255,0"), swatch("datei", "#000000", "0,0,0")},
                1},
        // Models this reader does not convert are left out with a warning each.
        KplCase{"unknown_model",
                kSet + "<ColorSetEntry name=\"x\"><XYZ x=\"0.1\" y=\"0.1\" z=\"0.1\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"leer\"/><ColorSetEntry name=\"y\"><Gray g=\"1\"/></ColorSetEntry>"
                       "</ColorSet>",
                {swatch("Erde", "y", "255,255,255")},
                2},
        // Each channel from its own attribute: no two of them give the same colour when swapped. The first child
        // in a known model is the colour; a position or a model not known before it changes nothing.
        KplCase{"channels_and_first_model",
                kSet + "<ColorSetEntry name=\"a\"><RGB r=\"0.2\" g=\"0.4\" b=\"0.6\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"b\"><CMYK c=\"1\" m=\"0\" y=\"0.5\" k=\"0\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"c\"><CMYK c=\"0\" m=\"0\" y=\"0\" k=\"0.75\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"d\"><Lab L=\"50\" a=\"0\" b=\"40\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"e\"><Position/><XYZ x=\"1\"/><RGB r=\"1\" g=\"0\" b=\"0\"/>"
                       "<CMYK c=\"1\" m=\"1\" y=\"1\" k=\"1\"/></ColorSetEntry>\n</ColorSet>",
                {swatch("Erde", "a", "51,102,153"), swatch("Erde", "b", "0,255,128"), swatch("Erde", "c", "64,64,64"),
                 swatch("Erde", "d", "134,118,47"), swatch("Erde", "e", "255,0,0")},
                0},
        // Groups of the program's own come back as their entries: three swatches in order, or the one swatch of an
        // entry whose colours are one, the number a group's fourth part gives in the swatch names. A group not
        // named so, or whose swatches are not, gives its swatches under "Set / Group"; what follows the group
        // is the set's again. Entries deeper than a group's are passed over.
        KplCase{"own_groups",
                kSet + "<Group name=\"K%2F / P / N\">\n"
                       "<ColorSetEntry name=\"N (1)\"><RGB r=\"1\" g=\"0\" b=\"0\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"N (2)\"><RGB r=\"0\" g=\"1\" b=\"0\"/></ColorSetEntry>\n"
                       "<ColorSetEntry name=\"N (3)\"><RGB r=\"0\" g=\"0\" b=\"1\"/></ColorSetEntry>\n"
                       "</Group>\n<Group name=\"A / B / E / 2\"><ColorSetEntry name=\"E 2\">"
                       "<RGB r=\"0\" g=\"0\" b=\"0\"/></ColorSetEntry></Group>\n"
                       "<Group name=\"A / B / F\"><ColorSetEntry name=\"F (2)\"><RGB r=\"1\" g=\"1\" b=\"1\"/>"
                       "</ColorSetEntry><x><ColorSetEntry name=\"tief\"><RGB r=\"0\" g=\"0\" b=\"0\"/>"
                       "</ColorSetEntry></x></Group>\n"
                       "<ColorSetEntry name=\"danach\"><Gray g=\"0\"/></ColorSetEntry></ColorSet>",
                {entry("K/", "P", "N", "255,0,0", "0,255,0", "0,0,255"),
                 entry("A", "B", "E", "0,0,0", "0,0,0", "0,0,0"), swatch("Erde / A / B / F", "F (2)", "255,255,255"),
                 swatch("Erde", "danach", "0,0,0")},
                0},
        // A group named like the program's own holds a converted colour: it stays the plain swatches it is.
        KplCase{"own_looking_group_with_cmyk",
                kSet + "<Group name=\"K / P / N\"><ColorSetEntry name=\"N (1)\"><RGB r=\"0\" g=\"0\" b=\"0\"/>"
                       "</ColorSetEntry><ColorSetEntry name=\"N (2)\"><CMYK c=\"0\" m=\"0\" y=\"0\" k=\"0\"/>"
                       "</ColorSetEntry><ColorSetEntry name=\"N (3)\"><RGB r=\"0\" g=\"0\" b=\"0\"/>"
                       "</ColorSetEntry></Group></ColorSet>",
                {swatch("Erde / K / P / N", "N (1)", "0,0,0"), swatch("Erde / K / P / N", "N (2)", "255,255,255"),
                 swatch("Erde / K / P / N", "N (3)", "0,0,0")},
                0}),
    [](const auto& info) { return std::string(info.param.label); });

struct KplError {
    const char* label;
    QByteArray bytes;
    std::int64_t line; // in colorset.xml; 0 for the archive's errors
    const char* message;
    QByteArray place; // how the message begins: a byte of the archive, or colorset.xml (and its line)
};

class KplErrorTest : public ::testing::TestWithParam<KplError> {};

TEST_P(KplErrorTest, Refused) {
    const auto read = palette::readAll(Format::Kpl, GetParam().bytes);
    EXPECT_FALSE(read.result.ok);
    EXPECT_EQ(read.result.line, GetParam().line) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.error.contains(QString::fromUtf8(GetParam().message))) << read.result.error.toStdString();
    EXPECT_TRUE(read.result.error.startsWith(QString::fromUtf8(GetParam().place))) << read.result.error.toStdString();
    EXPECT_TRUE(read.entries.empty());
}

const QByteArray kOneEntry =
    kSet + "<ColorSetEntry name=\"a\"><RGB r=\"0\" g=\"0\" b=\"0\"/></ColorSetEntry></ColorSet>";

QByteArray storedKpl(const QByteArray& colorset) {
    return zipOf({{"mimetype", "application/x-krita-palette", true}, {"colorset.xml", colorset, true}});
}

// The archive's directory: where its first entry begins.
qsizetype directoryOf(const QByteArray& archive) {
    return archive.indexOf("PK\x01\x02");
}

QByteArray atByte(qsizetype offset) {
    return "Byte " + QByteArray::number(offset) + ": ";
}

const QByteArray kNoColorset = zipOf({{"mimetype", "application/x-krita-palette", true}, {"profiles.xml", "<x/>"}});

// The archive with one byte of colorset.xml's compressed data changed.
QByteArray withDamagedColorset() {
    QByteArray archive = kplOf(kOneEntry + QByteArray("<!-- Füllung -->").repeated(20));
    const qsizetype header = archive.indexOf("PK\x03\x04", 1);
    const qsizetype data = header + 30 + qsizetype(std::strlen("colorset.xml"));
    archive[data + 10] = char(archive[data + 10] ^ 0x55);
    return archive;
}

// A directory whose end record points outside the archive.
QByteArray withDirectoryBeyondTheEnd() {
    QByteArray archive = kplOf(kOneEntry);
    const qsizetype record = archive.lastIndexOf("PK\x05\x06");
    for (int i = 0; i < 4; ++i)
        archive[record + 16 + i] = char(0x7F);
    return archive;
}

INSTANTIATE_TEST_SUITE_P(
    Files, KplErrorTest,
    ::testing::Values(
        KplError{"not_a_zip", "GIMP Palette\nName: x\n", 0, "kein ZIP-Archiv", atByte(0)},
        // Cut off before its directory: the place is the end, where the directory is missing.
        KplError{"cut_archive", kplOf(kOneEntry).first(40), 0, "beschädigtes ZIP-Archiv (kein ZIP-Verzeichnis am Ende)",
                 atByte(40)},
        KplError{"directory_beyond_the_end", withDirectoryBeyondTheEnd(), 0,
                 "beschädigtes ZIP-Archiv (Verzeichnis und Inhalt passen nicht zusammen)",
                 atByte(withDirectoryBeyondTheEnd().lastIndexOf("PK\x05\x06"))},
        KplError{"no_colorset", kNoColorset, 0, "colorset.xml fehlt", atByte(directoryOf(kNoColorset))},
        // The declared size is checked before anything is inflated.
        KplError{"declared_too_big", withDeclaredSize(storedKpl(kOneEntry), (64u << 20) + 1), 0, "entpackt zu groß",
                 "colorset.xml "},
        // A size that claims less than the data holds is not believed either.
        KplError{"declared_too_small", withDeclaredSize(storedKpl(kOneEntry), 10), 0, "colorset.xml", "colorset.xml "},
        KplError{"damaged_colorset", withDamagedColorset(), 0,
                 "colorset.xml beschädigt (die gepackten Daten sind beschädigt oder abgeschnitten)", "colorset.xml "},
        KplError{"broken_xml", kplOf(kSet + "<ColorSetEntry name=\"a\">\n<RGB r=\"0\""), 4, "kein gültiges XML",
                 "colorset.xml, Zeile 4: "},
        KplError{"not_a_colorset", kplOf("<?xml version=\"1.0\"?>\n<html/>"), 2, "ColorSet fehlt",
                 "colorset.xml, Zeile 2: "},
        KplError{"bad_number", kplOf(kSet + "<ColorSetEntry><RGB r=\"rot\" g=\"0\" b=\"0\"/></ColorSetEntry>"), 3,
                 "r=\"rot\"", "colorset.xml, Zeile 3: "},
        KplError{"too_deep",
                 kplOf(kSet + "<Group>" + QByteArray("<x>").repeated(14) + "\n<x/>" + QByteArray("</x>").repeated(14) +
                       "</Group></ColorSet>"),
                 4, "zu tief verschachtelt", "colorset.xml, Zeile 4: "},
        KplError{"entity", kplOf("<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"a\">]>\n<ColorSet/>"), 2, "DTD",
                 "colorset.xml, Zeile 2: "},
        // A colorset.xml in UTF-16 is refused in the words of every text format.
        KplError{"utf16_colorset", kplOf(QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 12)), 0, "UTF-16",
                 "colorset.xml, UTF-16: bitte als UTF-8 speichern"}),
    [](const auto& info) { return std::string(info.param.label); });

// Other programs know a KPL by its first member: the mimetype, stored, before the deflated colorset.xml.
TEST(KplWriteTest, MimetypeComesFirstAndStored) {
    const QByteArray bytes = palette::writeAll(Format::Kpl, hostileEntries());
    zip_source_t* source = zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, nullptr);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, 0, 0, &stat), 0);
    EXPECT_STREQ(stat.name, "mimetype");
    EXPECT_EQ(stat.comp_method, ZIP_CM_STORE);
    ASSERT_EQ(zip_stat_index(archive, 1, 0, &stat), 0);
    EXPECT_STREQ(stat.name, "colorset.xml");
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(zip_get_num_entries(archive, 0), 2);
    zip_discard(archive);
}

} // namespace
