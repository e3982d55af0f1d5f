#pragma once

#include "palette/palette.h"

#include <QString>
#include <QStringList>
#include <vector>

// The one table of palette formats. Detection, reading, writing, the tool's help and error texts, the window's
// file filters and the tests' format lists all come from it: adding a format is its own files, one row in
// formats.cpp (and its Format value in palette.h), and its name in cmake/palette_formats.cmake, which gives it
// its fuzz target (a test holds that list to this table).
namespace palette {

using Reader = ReadResult (*)(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink);
using WriterMaker = std::unique_ptr<Writer> (*)(ByteSink sink);
// True when the first bytes of a file (at most kSniffBytes) are surely this format.
using Sniffer = bool (*)(QByteArrayView head);

// Detection looks at no more than this, so it costs the same for any size.
constexpr qsizetype kSniffBytes = 4096;

struct FormatInfo {
    Format id;
    QString name;           // the value of --format, lower case: "gpl"
    QString description;    // German, for help texts and file dialogs: "GIMP-Palette"
    QStringList extensions; // lower case, without the dot; the first is what an export's file name gets
    bool keepsAllTexts;     // every entry comes back with all six texts exactly (else: colours as painted)
    Reader read;
    WriterMaker write; // nullptr: the format is read, never written
    Sniffer sniff;     // nullptr: recognised by its extension only
    // False for formats that hold colours only (no names, no comments): a written file carries each entry's three
    // colours, read back with the option tripel they make one entry named "#RRGGBB" after the first. Such a
    // format never keeps all texts. Last and defaulted, so rows of formats that keep names need not say it.
    bool keepsNames = true;
    // False when the extension is common to other files (.txt): only content detects the format on import, while
    // an export's file name still gets the extension.
    bool extensionTells = true;
    // True when the file names its palette (WriteOptions::paletteName): an export then finds the name for it.
    bool namesPalette = false;
};

// In the order detection tries them: the surest content checks first, the loosest (CSS) last.
const std::vector<FormatInfo>& formats();
const FormatInfo& formatInfo(Format format);
const FormatInfo* formatByName(QStringView name); // case-insensitive; nullptr when there is none
// By the file name's extension alone (an export's target); detection passes over rows whose extension does not
// tell.
std::optional<Format> formatFromExtension(QStringView fileName);
// The format an export to 'fileName' writes unless told otherwise: the one its extension names, else 'chosen' (a
// window's file type). An extension 'chosen' has too keeps it: a RIFF palette may be called .pal like JASC's.
std::optional<Format> exportFormat(QStringView fileName, std::optional<Format> chosen = std::nullopt);

// The names joined for messages and usage lines: "ase, gpl, … oder css" or "ase|gpl|…|css".
enum class Which { All, Writable };
QString formatNames(Which which, const QString& separator = QStringLiteral(", "),
                    const QString& lastSeparator = QStringLiteral(" oder "));
// One line a format for help texts: "  gpl    GIMP-Palette (.gpl), lesen und schreiben".
QString formatTable();

} // namespace palette
