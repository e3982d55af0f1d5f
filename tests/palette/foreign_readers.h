#pragma once

// The swatches the programs a format is written for show of a file, each read by that program's described rules
// and written here from those descriptions, never from our readers: GIMP, Photoshop and Paint.NET list every
// colour; LibreOffice keeps one colour per name, so do Scribus and Adobe's swatch panels; in CSS the last
// definition of a name counts, and Sass takes "_" and "-" in a name for the same character; Krita merges the
// groups of one name, where the swatches of one place (row and column) overwrite each other. Formats without
// names (JASC, RIFF, HEX, ACT) show their colours in order, as our own readers give them.
#include "palette/formats.h"
#include "palette/import_mapping.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <bit>
#include <cmath>
#include <vector>
#include <zip.h>

namespace foreign_readers {

struct Shown {
    QString name;
    QString colour; // "r,g,b"
};

inline QString rgbText(int red, int green, int blue) {
    return palette::colourText({std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)});
}

inline QString rgbOfUnits(double red, double green, double blue) {
    const auto byte = [](double unit) {
        return int(std::lround(unit * 255));
    };
    return rgbText(byte(red), byte(green), byte(blue));
}

// A program that keeps one colour per name: a later colour of a name takes the earlier one's place. The names
// are compared as the program compares them (folded).
inline std::vector<Shown> onePerName(const std::vector<Shown>& all, QString (*folded)(const QString&) = nullptr) {
    std::vector<Shown> kept;
    QHash<QString, std::size_t> places;
    for (const Shown& swatch : all) {
        const QString key = folded ? folded(swatch.name) : swatch.name;
        if (const auto place = places.constFind(key); place != places.constEnd()) {
            kept[*place] = swatch;
            continue;
        }
        places.insert(key, kept.size());
        kept.push_back(swatch);
    }
    return kept;
}

inline QString sassFolded(const QString& name) {
    return QString(name).replace(u'_', u'-');
}

// GIMP: every line after the header that is no comment is a colour "R G B name".
inline std::vector<Shown> gimp(const QByteArray& bytes) {
    std::vector<Shown> shown;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    static const QRegularExpression colour(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*(.*)$"));
    for (const QString& line : lines.mid(1)) {
        const auto match = colour.match(line);
        if (match.hasMatch())
            shown.push_back({match.captured(4),
                             rgbText(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())});
    }
    return shown;
}

// Paint.NET: every line that is no ";" comment is a colour AARRGGBB.
inline std::vector<Shown> paintNet(const QByteArray& bytes) {
    std::vector<Shown> shown;
    for (const QString& line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n"))) {
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        const uint value = line.toUInt(nullptr, 16);
        shown.push_back({QString(), rgbText(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF))});
    }
    return shown;
}

inline std::uint16_t u16At(const QByteArray& bytes, qsizetype at) {
    return std::uint16_t(std::uint8_t(bytes[at]) << 8 | std::uint8_t(bytes[at + 1]));
}

inline std::uint32_t u32At(const QByteArray& bytes, qsizetype at) {
    return std::uint32_t(u16At(bytes, at)) << 16 | u16At(bytes, at + 2);
}

inline QString utf16At(const QByteArray& bytes, qsizetype at, qsizetype units) {
    QString text;
    for (qsizetype i = 0; i < units; ++i)
        text += QChar(u16At(bytes, at + 2 * i));
    return text;
}

// Photoshop's swatches: the colours of the version 2 section after version 1, with their names; all of them.
inline std::vector<Shown> photoshop(const QByteArray& bytes) {
    qsizetype at = 4 + 10 * qsizetype(u16At(bytes, 2));
    const int count = u16At(bytes, at + 2);
    at += 4;
    std::vector<Shown> shown;
    for (int i = 0; i < count; ++i) {
        const QString colour =
            rgbText(u16At(bytes, at + 2) / 257, u16At(bytes, at + 4) / 257, u16At(bytes, at + 6) / 257);
        const std::uint32_t units = u32At(bytes, at + 10);
        shown.push_back({utf16At(bytes, at + 14, qsizetype(units) - 1), colour});
        at += 14 + 2 * qsizetype(units);
    }
    return shown;
}

// Adobe's swatch panels read the colour blocks of an ASE file and keep one swatch per name.
inline std::vector<Shown> adobe(const QByteArray& bytes) {
    std::vector<Shown> all;
    const std::uint32_t blocks = u32At(bytes, 8);
    qsizetype at = 12;
    for (std::uint32_t b = 0; b < blocks; ++b) {
        const std::uint16_t type = u16At(bytes, at);
        const std::uint32_t length = u32At(bytes, at + 2);
        if (type == 0x0001) {
            const qsizetype units = u16At(bytes, at + 6);
            const qsizetype values = at + 8 + 2 * units + 4;
            const auto unit = [&](int i) {
                return double(std::bit_cast<float>(u32At(bytes, values + 4 * i)));
            };
            all.push_back({utf16At(bytes, at + 8, units - 1), rgbOfUnits(unit(0), unit(1), unit(2))});
        }
        at += 6 + qsizetype(length);
    }
    return onePerName(all);
}

inline QByteArray unzipped(const QByteArray& archive, const char* member) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), zip_uint64_t(archive.size()), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    QByteArray data;
    if (!zip)
        return data;
    if (zip_file_t* file = zip_fopen(zip, member, 0)) {
        char chunk[4096];
        for (zip_int64_t got; (got = zip_fread(file, chunk, sizeof chunk)) > 0;)
            data.append(chunk, qsizetype(got));
        zip_fclose(file);
    }
    zip_discard(zip);
    return data;
}

// Krita: the groups of one name are one group, in which each swatch has its place (row, column); a swatch put
// where another is takes its place.
inline std::vector<Shown> krita(const QByteArray& bytes) {
    QXmlStreamReader xml(unzipped(bytes, "colorset.xml"));
    QStringList groupOrder;
    QHash<QString, QMap<std::pair<int, int>, Shown>> groups;
    QString group;
    Shown swatch;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("Group"))
            group.clear();
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        const auto number = [&](const char* name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("Group")) {
            group = attributes.value(QStringLiteral("name")).toString();
            if (!groupOrder.contains(group))
                groupOrder << group;
        } else if (xml.name() == QLatin1String("ColorSetEntry")) {
            swatch.name = attributes.value(QStringLiteral("name")).toString();
        } else if (xml.name() == QLatin1String("RGB")) {
            swatch.colour = rgbOfUnits(number("r"), number("g"), number("b"));
        } else if (xml.name() == QLatin1String("Position")) {
            groups[group][{int(number("row")), int(number("column"))}] = swatch;
        }
    }
    std::vector<Shown> shown;
    for (const QString& name : groupOrder)
        for (const Shown& each : groups.value(name))
            shown.push_back(each);
    return shown;
}

// LibreOffice: the draw:color elements of the colour table, one per name.
inline std::vector<Shown> libreOffice(const QByteArray& bytes) {
    const QString draw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
    QXmlStreamReader xml(bytes);
    std::vector<Shown> all;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("color")) {
            const uint value = xml.attributes().value(draw, QStringLiteral("color")).sliced(1).toUInt(nullptr, 16);
            all.push_back({xml.attributes().value(draw, QStringLiteral("name")).toString(),
                           rgbText(int(value >> 16), int(value >> 8 & 0xFF), int(value & 0xFF))});
        }
    return onePerName(all);
}

// Scribus: the COLOR elements of the set, one per name.
inline std::vector<Shown> scribus(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    std::vector<Shown> all;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("COLOR")) {
            const uint value = xml.attributes().value(QStringLiteral("RGB")).sliced(1).toUInt(nullptr, 16);
            all.push_back({xml.attributes().value(QStringLiteral("NAME")).toString(),
                           rgbText(int(value >> 16), int(value >> 8 & 0xFF), int(value & 0xFF))});
        }
    return onePerName(all);
}

// CSS custom properties and Sass variables: the last definition of a name counts; Sass folds "_" into "-".
inline std::vector<Shown> styleSheet(const QByteArray& bytes, bool sass) {
    QString text = QString::fromUtf8(bytes);
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression declaration(QStringLiteral("(--|\\$)([^\\s:;{}]+)\\s*:\\s*#([0-9a-fA-F]{6})\\s*;"));
    std::vector<Shown> all;
    for (auto match = declaration.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const uint value = found.captured(3).toUInt(nullptr, 16);
        all.push_back({found.captured(2), rgbText(int(value >> 16), int(value >> 8 & 0xFF), int(value & 0xFF))});
    }
    return onePerName(all, sass ? sassFolded : nullptr);
}

// Formats without names: their colours in order.
inline std::vector<Shown> coloursInOrder(palette::Format format, const QByteArray& bytes) {
    std::vector<Shown> shown;
    for (const core::Entry& entry : palette::readAll(format, bytes).entries)
        shown.push_back({QString(), entry.colours[0]});
    return shown;
}

// What the program the format is written for shows of the file.
inline std::vector<Shown> shownSwatches(palette::Format format, const QByteArray& bytes) {
    using palette::Format;
    switch (format) {
    case Format::Gpl:
        return gimp(bytes);
    case Format::PaintNet:
        return paintNet(bytes);
    case Format::Aco:
        return photoshop(bytes);
    case Format::Ase:
        return adobe(bytes);
    case Format::Kpl:
        return krita(bytes);
    case Format::Soc:
        return libreOffice(bytes);
    case Format::Scribus:
        return scribus(bytes);
    case Format::Css:
        return styleSheet(bytes, false);
    case Format::Scss:
        return styleSheet(bytes, true);
    default:
        return coloursInOrder(format, bytes);
    }
}

} // namespace foreign_readers
