#include "palette/formats.h"

#include "palette/aco_format.h"
#include "palette/act_format.h"
#include "palette/ase_format.h"
#include "palette/css_format.h"
#include "palette/csv_format.h"
#include "palette/gpl_format.h"
#include "palette/hex_format.h"
#include "palette/jasc_format.h"
#include "palette/json_format.h"
#include "palette/kpl_format.h"
#include "palette/paintnet_format.h"
#include "palette/picture_format.h"
#include "palette/riff_format.h"
#include "palette/sbz_format.h"
#include "palette/scribus_format.h"
#include "palette/soc_format.h"

using namespace Qt::Literals::StringLiterals;

namespace palette {
namespace {

// Lower case, without the dot; empty when the name has none.
QString extensionOf(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.sliced(dot + 1).toString().toLower();
}

} // namespace

const std::vector<FormatInfo>& formats() {
    using L = QStringList;
    static const std::vector<FormatInfo> table{
        // id, name, description, extensions, keeps all texts, read, write, sniff[, keeps names, extension tells,
        // names its palette]
        {Format::Ase, u"ase"_s, u"Adobe Swatch Exchange"_s, L{u"ase"_s}, false, readAse, makeAseWriter, looksLikeAse},
        {Format::Aco, u"aco"_s, u"Adobe-Farbfelder (Photoshop)"_s, L{u"aco"_s}, false, readAco, makeAcoWriter,
         looksLikeAco},
        {Format::Act, u"act"_s, u"Adobe-Farbtabelle"_s, L{u"act"_s}, false, readAct, makeActWriter, nullptr, false},
        {Format::Kpl, u"kpl"_s, u"Krita-Palette"_s, L{u"kpl"_s}, false, readKpl, makeKplWriter, looksLikeKpl, true,
         true, true},
        {Format::Sbz, u"sbz"_s, u"Scribus-Farbpaletten (ZIP)"_s, L{u"sbz"_s}, false, readSbz, nullptr, looksLikeSbz},
        {Format::Picture, u"bild"_s, u"Bild (PNG, JPEG, GIF, BMP)"_s,
         L{u"png"_s, u"jpg"_s, u"jpeg"_s, u"gif"_s, u"bmp"_s}, false, readPicture, nullptr, looksLikePicture},
        {Format::Gpl, u"gpl"_s, u"GIMP-Palette"_s, L{u"gpl"_s}, false, readGpl, makeGplWriter, looksLikeGpl, true, true,
         true},
        // JASC and RIFF share .pal: their first bytes tell them apart, and an export to .pal is JASC (the first row).
        {Format::Jasc, u"jasc"_s, u"JASC-Palette"_s, L{u"pal"_s}, false, readJasc, makeJascWriter, looksLikeJasc,
         false},
        {Format::Riff, u"riff"_s, u"RIFF-Palette"_s, L{u"pal"_s}, false, readRiff, makeRiffWriter, looksLikeRiff,
         false},
        {Format::Csv, u"csv"_s, u"CSV von tessora-db"_s, L{u"csv"_s}, true, readCsv, makeCsvWriter, looksLikeCsv},
        {Format::Soc, u"soc"_s, u"LibreOffice-Farbtabelle"_s, L{u"soc"_s}, false, readSoc, makeSocWriter, looksLikeSoc},
        {Format::Scribus, u"scribus"_s, u"Scribus-Farbpalette"_s, L{u"xml"_s}, false, readScribus, makeScribusWriter,
         looksLikeScribus, true, true, true},
        {Format::Json, u"json"_s, u"JSON von tessora-db"_s, L{u"json"_s}, true, readJson, makeJsonWriter,
         looksLikeJson},
        {Format::PaintNet, u"paintnet"_s, u"Paint.NET-Palette"_s, L{u"txt"_s}, false, readPaintNet, makePaintNetWriter,
         looksLikePaintNet, true, false, true},
        {Format::Scss, u"scss"_s, u"SCSS-Variablen"_s, L{u"scss"_s, u"sass"_s}, false, readCss, makeScssWriter,
         looksLikeScss, true, true, true},
        {Format::Css, u"css"_s, u"CSS-Farben"_s, L{u"css"_s}, false, readCss, makeCssWriter, looksLikeCss, true, true,
         true},
        {Format::Hex, u"hex"_s, u"Hex-Farbliste"_s, L{u"hex"_s}, false, readHex, makeHexWriter, nullptr, false},
    };
    return table;
}

const FormatInfo& formatInfo(Format format) {
    for (const FormatInfo& info : formats())
        if (info.id == format)
            return info;
    Q_UNREACHABLE(); // every Format value has its row; the format table test walks them all
}

const FormatInfo* formatByName(QStringView name) {
    for (const FormatInfo& info : formats())
        if (name.compare(info.name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

QString formatNames(Which which, const QString& separator, const QString& lastSeparator) {
    QStringList names;
    for (const FormatInfo& info : formats())
        if (which == Which::All || info.write)
            names << info.name;
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(separator) + lastSeparator + last;
}

QString formatTable() {
    qsizetype width = 0;
    for (const FormatInfo& info : formats())
        width = std::max(width, info.name.size());
    QStringList lines;
    for (const FormatInfo& info : formats())
        lines << u"  %1 %2 (.%3), %4"_s.arg(info.name.leftJustified(width), info.description,
                                            info.extensions.join(u", ."_s),
                                            info.write ? u"lesen und schreiben"_s : u"nur lesen"_s);
    return lines.join(u'\n');
}

std::optional<Format> formatFromExtension(QStringView fileName) {
    const QString extension = extensionOf(fileName);
    if (extension.isEmpty())
        return std::nullopt;
    for (const FormatInfo& info : formats())
        if (info.extensions.contains(extension))
            return info.id;
    return std::nullopt;
}

std::optional<Format> exportFormat(QStringView fileName, std::optional<Format> chosen) {
    const std::optional<Format> byExtension = formatFromExtension(fileName);
    if (!byExtension)
        return chosen;
    if (chosen && formatInfo(*chosen).extensions.contains(extensionOf(fileName)))
        return chosen;
    return byExtension;
}

ReadResult readPalette(Format format, QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return formatInfo(format).read(bytes, options, sink);
}

std::unique_ptr<Writer> makeWriter(Format format, ByteSink sink) {
    const WriterMaker write = formatInfo(format).write;
    return write ? write(std::move(sink)) : nullptr;
}

QString formatName(Format format) {
    return formatInfo(format).name;
}

std::optional<Format> formatFromName(QStringView name) {
    const FormatInfo* info = formatByName(name);
    return info ? std::optional(info->id) : std::nullopt;
}

std::optional<Format> detectFormat(QByteArrayView head, QStringView fileName) {
    head = head.first(std::min(head.size(), kSniffBytes));
    for (const FormatInfo& info : formats())
        if (info.sniff && info.sniff(head))
            return info.id;
    const std::optional<Format> byExtension = formatFromExtension(fileName);
    if (byExtension && !formatInfo(*byExtension).extensionTells)
        return std::nullopt;
    return byExtension;
}

} // namespace palette
