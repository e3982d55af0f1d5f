// One limit for a text on both sides: every format that can carry a name gives the import a name one character
// over the writers' limit (palette::kMaxTextChars), and the import refuses it, naming the file and the entry, and
// stores nothing; a name at the limit is stored, and the collection then exports to the same format where it is
// written. The files are built here from each format's published layout.
#include "core/database.h"
#include "exchange/export_engine.h"
#include "exchange/import_engine.h"
#include "palette/formats.h"
#include "palette/zip_archives.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace testing_support;
using palette::Format;

namespace {

void u16(QByteArray& out, std::uint16_t v) {
    out += char(v >> 8);
    out += char(v & 0xFF);
}

void u32(QByteArray& out, std::uint32_t v) {
    u16(out, std::uint16_t(v >> 16));
    u16(out, std::uint16_t(v & 0xFFFF));
}

// UTF-16 big-endian units and a closing NUL, as ACO and ASE store a name.
QByteArray utf16WithNul(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        u16(out, c.unicode());
    u16(out, 0);
    return out;
}

// One red swatch in a version 1 section, then the same with its name in a version 2 section.
QByteArray acoFile(const QString& name) {
    QByteArray colour;
    for (const std::uint16_t v : {0, 0xFFFF, 0, 0, 0}) // RGB, then four values
        u16(colour, v);
    QByteArray out;
    u16(out, 1);
    u16(out, 1);
    out += colour;
    u16(out, 2);
    u16(out, 1);
    out += colour;
    u32(out, std::uint32_t(name.size() + 1));
    return out + utf16WithNul(name);
}

// One red RGB swatch block.
QByteArray aseFile(const QString& name) {
    QByteArray body;
    u16(body, std::uint16_t(name.size() + 1));
    body += utf16WithNul(name) + "RGB ";
    for (const float v : {1.0f, 0.0f, 0.0f}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(body, bits);
    }
    u16(body, 2); // a normal swatch
    QByteArray out("ASEF\0\1\0\0", 8);
    u32(out, 1);
    u16(out, 1);
    u32(out, std::uint32_t(body.size()));
    return out + body;
}

// A KPL: the mimetype and colorset.xml.
QByteArray kplFile(const QString& name) {
    const QByteArray colorset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ColorSet name=\"Erde\" version=\"2.0\">"
                                "<ColorSetEntry name=\"" +
                                name.toUtf8() + "\"><RGB r=\"1\" g=\"0\" b=\"0\"/></ColorSetEntry></ColorSet>\n";
    return palette_cases::zipOf({{"mimetype", "application/x-krita-palette"}, {"colorset.xml", colorset}});
}

QByteArray scribusFile(const QString& name) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCRIBUSCOLORS Name=\"Druck\">\n<COLOR NAME=\"" +
           name.toUtf8() + "\" RGB=\"#FF0000\"/>\n</SCRIBUSCOLORS>\n";
}

QByteArray socFile(const QString& name) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ooo:color-table "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:ooo=\"http://openoffice.org/2004/office\">\n<draw:color draw:name=\"" +
           name.toUtf8() + "\" draw:color=\"#ff0000\"/>\n</ooo:color-table>\n";
}

// How each format carries a swatch's (or an entry's) name; the names are plain letters, which every format holds
// as they are.
const std::map<Format, std::function<QByteArray(const QString&)>> kFileWithName{
    {Format::Aco, acoFile},
    {Format::Ase, aseFile},
    {Format::Kpl, kplFile},
    {Format::Soc, socFile},
    {Format::Gpl,
     [](const QString& name) {
         return "GIMP Palette\n255 0 0\t" + name.toUtf8() + "\n";
     }},
    {Format::Scribus, scribusFile},
    {Format::Sbz,
     [](const QString& name) {
         return palette_cases::zipOf({{"Druck.xml", scribusFile(name)}});
     }},
    {Format::Css,
     [](const QString& name) {
         return ":root { --" + name.toUtf8() + ": #ff0000; }\n";
     }},
    {Format::Scss,
     [](const QString& name) {
         return "$" + name.toUtf8() + ": #ff0000;\n";
     }},
    {Format::PaintNet,
     [](const QString& name) {
         return "; paint.net Palette File\n; Tessora-Eintrag: K | P | " + name.toUtf8() +
                "\nFFFF0000\nFFFF0000\nFFFF0000\n";
     }},
    {Format::Csv,
     [](const QString& name) {
         return "kategorie,palette,name,farbe1,farbe2,farbe3\r\nK,P," + name.toUtf8() +
                ",\"1,2,3\",\"1,2,3\",\"1,2,3\"\r\n";
     }},
    {Format::Json,
     [](const QString& name) {
         return R"([{"kategorie": "K", "palette": "P", "name": ")" + name.toUtf8() +
                R"(", "farbe1": "1,2,3", "farbe2": "1,2,3", "farbe3": "1,2,3"}])";
     }},
};

struct Collection {
    WorkingFolder folder;
    QString path = QDir::current().filePath(QStringLiteral("colours.tsdb"));
    core::Database database;

    Collection() {
        folder.createCollection({entry("K", "P", "Vorher", "1,1,1", "1,1,1", "1,1,1")});
        database = core::Database(path, core::Database::OpenMode::ReadWrite);
    }

    exchange::ImportResult import(const QString& file) {
        return exchange::importFiles(database, path, {{file}, {}, {}, false});
    }
};

TEST(TextLimitTest, EveryFormatWithNamesRefusesANameOverTheLimitAndStoresOneAtIt) {
    for (const palette::FormatInfo& info : palette::formats()) {
        if (!info.keepsNames || info.id == Format::Picture) // a picture has colours, never names
            continue;
        SCOPED_TRACE(info.name.toStdString());
        const auto file = kFileWithName.find(info.id);
        ASSERT_NE(file, kFileWithName.end()) << "a format that can carry a name needs its file here";

        Collection collection;
        const QString tooLong = QStringLiteral("lang.") + info.extensions[0];
        writeFile(tooLong, file->second(QString(palette::kMaxTextChars + 1, u'n')));
        const exchange::ImportResult refused = collection.import(tooLong);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.failure, exchange::ImportFailure::File);
        EXPECT_TRUE(refused.error.startsWith(tooLong + u':') &&
                    refused.error.contains(QStringLiteral("Eintrag 1 („nnnn")) &&
                    refused.error.contains(QStringLiteral("name ist %1 Zeichen lang, höchstens %2 werden übernommen")
                                               .arg(palette::kMaxTextChars + 1)
                                               .arg(palette::kMaxTextChars)))
            << refused.error.toStdString();
        EXPECT_EQ(collection.folder.storedRows().size(), 1u);

        const QString atLimit = QStringLiteral("genau.") + info.extensions[0];
        writeFile(atLimit, file->second(QString(palette::kMaxTextChars, u'n')));
        const exchange::ImportResult stored = collection.import(atLimit);
        ASSERT_TRUE(stored.ok) << stored.error.toStdString();
        EXPECT_EQ(stored.added, 1);
        if (!info.write)
            continue; // read only: nothing to export it to
        exchange::ExportTarget target(QStringLiteral("ausgabe.") + info.extensions[0]);
        const exchange::ExportResult exported =
            exchange::exportEntries(collection.database, collection.path, {{}, info.id, {}}, target);
        EXPECT_TRUE(exported.ok) << exported.error.toStdString();
        EXPECT_EQ(exported.written, 2);
    }
}

} // namespace
