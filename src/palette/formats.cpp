/*
 * Keeps the single table of palette formats and answers every lookup from it: by id, by name, by
 * extension, by sniffing content, and the name lists and help lines built for messages. Each row
 * binds a format's reader, its optional writer maker and its optional sniffer, so readPalette and
 * makeWriter only dispatch through the row formatInfo finds. The table is a function-local static,
 * built on first use and returned by reference, so references and pointers into it stay valid. Row
 * order matters: detectFormat and formatFromExtension both take the first row that matches.
 */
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
    // "a.tar.GPL" gives "gpl"; "README" and a name ending in a dot both give an empty string.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.sliced(dot + 1).toString().toLower();
}

} // namespace

const std::vector<FormatInfo>& formats() {
    using L = QStringList;
    // Designated initialisers must follow FormatInfo's field order; the trailing flags are left
    // out where their defaults fit. Both lookups by extension walk these rows in order, so ".pal"
    // finds the jasc row before the riff row.
    static const std::vector<FormatInfo> table{
        {.id = Format::Ase,
         .name = u"ase"_s,
         .description = u"Adobe Swatch Exchange"_s,
         .extensions = L{u"ase"_s},
         .keepsAllTexts = false,
         .read = readAse,
         .write = makeAseWriter,
         .sniff = looksLikeAse},
        {.id = Format::Aco,
         .name = u"aco"_s,
         .description = u"Adobe-Farbfelder (Photoshop)"_s,
         .extensions = L{u"aco"_s},
         .keepsAllTexts = false,
         .read = readAco,
         .write = makeAcoWriter,
         .sniff = looksLikeAco},
        {.id = Format::Act,
         .name = u"act"_s,
         .description = u"Adobe-Farbtabelle"_s,
         .extensions = L{u"act"_s},
         .keepsAllTexts = false,
         .read = readAct,
         .write = makeActWriter,
         .sniff = nullptr,
         .keepsNames = false},
        {.id = Format::Kpl,
         .name = u"kpl"_s,
         .description = u"Krita-Palette"_s,
         .extensions = L{u"kpl"_s},
         .keepsAllTexts = false,
         .read = readKpl,
         .write = makeKplWriter,
         .sniff = looksLikeKpl,
         .namesPalette = true},
        {.id = Format::Sbz,
         .name = u"sbz"_s,
         .description = u"Scribus-Farbpaletten (ZIP)"_s,
         .extensions = L{u"sbz"_s},
         .keepsAllTexts = false,
         .read = readSbz,
         .write = nullptr,
         .sniff = looksLikeSbz},
        {.id = Format::Picture,
         .name = u"bild"_s,
         .description = u"Bild (PNG, JPEG, GIF, BMP)"_s,
         .extensions = L{u"png"_s, u"jpg"_s, u"jpeg"_s, u"gif"_s, u"bmp"_s},
         .keepsAllTexts = false,
         .read = readPicture,
         .write = nullptr,
         .sniff = looksLikePicture},
        {.id = Format::Gpl,
         .name = u"gpl"_s,
         .description = u"GIMP-Palette"_s,
         .extensions = L{u"gpl"_s},
         .keepsAllTexts = false,
         .read = readGpl,
         .write = makeGplWriter,
         .sniff = looksLikeGpl,
         .namesPalette = true},
        // JASC and RIFF share .pal: their first bytes tell them apart, and an export to .pal is JASC (the first row).
        {.id = Format::Jasc,
         .name = u"jasc"_s,
         .description = u"JASC-Palette"_s,
         .extensions = L{u"pal"_s},
         .keepsAllTexts = false,
         .read = readJasc,
         .write = makeJascWriter,
         .sniff = looksLikeJasc,
         .keepsNames = false},
        {.id = Format::Riff,
         .name = u"riff"_s,
         .description = u"RIFF-Palette"_s,
         .extensions = L{u"pal"_s},
         .keepsAllTexts = false,
         .read = readRiff,
         .write = makeRiffWriter,
         .sniff = looksLikeRiff,
         .keepsNames = false},
        {.id = Format::Csv,
         .name = u"csv"_s,
         .description = u"CSV von tessora-db"_s,
         .extensions = L{u"csv"_s},
         .keepsAllTexts = true,
         .read = readCsv,
         .write = makeCsvWriter,
         .sniff = looksLikeCsv},
        {.id = Format::Soc,
         .name = u"soc"_s,
         .description = u"LibreOffice-Farbtabelle"_s,
         .extensions = L{u"soc"_s},
         .keepsAllTexts = false,
         .read = readSoc,
         .write = makeSocWriter,
         .sniff = looksLikeSoc},
        {.id = Format::Scribus,
         .name = u"scribus"_s,
         .description = u"Scribus-Farbpalette"_s,
         .extensions = L{u"xml"_s},
         .keepsAllTexts = false,
         .read = readScribus,
         .write = makeScribusWriter,
         .sniff = looksLikeScribus,
         .namesPalette = true},
        {.id = Format::Json,
         .name = u"json"_s,
         .description = u"JSON von tessora-db"_s,
         .extensions = L{u"json"_s},
         .keepsAllTexts = true,
         .read = readJson,
         .write = makeJsonWriter,
         .sniff = looksLikeJson},
        {.id = Format::PaintNet,
         .name = u"paintnet"_s,
         .description = u"Paint.NET-Palette"_s,
         .extensions = L{u"txt"_s},
         .keepsAllTexts = false,
         .read = readPaintNet,
         .write = makePaintNetWriter,
         .sniff = looksLikePaintNet,
         .extensionTells = false,
         .namesPalette = true},
        {.id = Format::Scss,
         .name = u"scss"_s,
         .description = u"SCSS-Variablen"_s,
         .extensions = L{u"scss"_s, u"sass"_s},
         .keepsAllTexts = false,
         .read = readCss,
         .write = makeScssWriter,
         .sniff = looksLikeScss,
         .namesPalette = true},
        {.id = Format::Css,
         .name = u"css"_s,
         .description = u"CSS-Farben"_s,
         .extensions = L{u"css"_s},
         .keepsAllTexts = false,
         .read = readCss,
         .write = makeCssWriter,
         .sniff = looksLikeCss,
         .namesPalette = true},
        {.id = Format::Hex,
         .name = u"hex"_s,
         .description = u"Hex-Farbliste"_s,
         .extensions = L{u"hex"_s},
         .keepsAllTexts = false,
         .read = readHex,
         .write = makeHexWriter,
         .sniff = nullptr,
         .keepsNames = false},
    };
    return table;
}

const FormatInfo& formatInfo(Format format) {
    // A linear walk over the rows; any lookup by id goes through here.
    for (const FormatInfo& info : formats())
        if (info.id == format)
            return info;
    Q_UNREACHABLE(); // every Format value has its row; the format table test walks them all
}

const FormatInfo* formatByName(QStringView name) {
    // Case-insensitive, so "GPL" finds the gpl row; the pointer is into the static table and never
    // dangles.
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
    // Zero or one name is returned alone, without the last separator.
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    // Names a, b, c with ", " and " oder " give "a, b oder c"; with "|" for both they give
    // "a|b|c".
    return names.join(separator) + lastSeparator + last;
}

QString formatTable() {
    qsizetype width = 0;
    // The longest name sets the column, so the descriptions line up: "gpl" is padded to the width
    // of "paintnet".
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
    // The first row listing the extension wins: ".pal" gives jasc, and ".txt" gives paintnet even
    // though that row's extension does not tell; detectFormat deals with that.
    for (const FormatInfo& info : formats())
        if (info.extensions.contains(extension))
            return info.id;
    return std::nullopt;
}

// With an unknown extension 'chosen' (possibly none) decides. 'chosen' riff with "x.pal" stays
// riff, since riff lists "pal"; 'chosen' gpl with "x.css" becomes css.
std::optional<Format> exportFormat(QStringView fileName, std::optional<Format> chosen) {
    const std::optional<Format> byExtension = formatFromExtension(fileName);
    if (!byExtension)
        return chosen;
    if (chosen && formatInfo(*chosen).extensions.contains(extensionOf(fileName)))
        return chosen;
    return byExtension;
}

ReadResult readPalette(Format format, QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    // Dispatches through the row's reader with the caller's bytes, options and sink unchanged.
    return formatInfo(format).read(bytes, options, sink);
}

std::unique_ptr<Writer> makeWriter(Format format, ByteSink sink) {
    const WriterMaker write = formatInfo(format).write;
    // nullptr for a read-only format, so callers must check before writing.
    return write ? write(std::move(sink)) : nullptr;
}

QString formatName(Format format) {
    return formatInfo(format).name;
}

std::optional<Format> formatFromName(QStringView name) {
    // Goes through formatByName, so the name is matched without regard to case.
    const FormatInfo* info = formatByName(name);
    return info ? std::optional(info->id) : std::nullopt;
}

std::optional<Format> detectFormat(QByteArrayView head, QStringView fileName) {
    // Cut to kSniffBytes so every sniffer sees the same amount whatever the file size; rows
    // without a sniffer are skipped, and the first sniffer that accepts wins.
    head = head.first(std::min(head.size(), kSniffBytes));
    for (const FormatInfo& info : formats())
        if (info.sniff && info.sniff(head))
            return info.id;
    const std::optional<Format> byExtension = formatFromExtension(fileName);
    // Each row that lacks a sniffer always has extensionTells left true, so this refusal only hits
    // rows whose sniffer has already turned this content down: a ".txt" name alone decides
    // nothing.
    if (byExtension && !formatInfo(*byExtension).extensionTells)
        return std::nullopt;
    return byExtension;
}

} // namespace palette
