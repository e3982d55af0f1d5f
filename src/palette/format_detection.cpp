/*
 * Guesses a palette file's format from its first bytes, falling back to the file name's extension,
 * and maps formats to and from their lower-case names. byContent tries fixed signatures first (a
 * binary magic word, a header line, a CSV header row), then the shape of the trimmed text: markup
 * holding a colour table, a leading JSON bracket, and last two regular expressions for SCSS
 * variables and CSS declarations.
 */
#include "palette/palette.h"

#include "palette/text_input.h"

#include <QRegularExpression>

namespace palette {
namespace {

// Only the beginning of a file is looked at, so detection costs the same for any size.
constexpr qsizetype kHeadBytes = 4096;

std::optional<Format> byContent(QByteArrayView head) {
    if (head.startsWith("ASEF"))
        return Format::Ase;
    // The binary signature is checked before the byte-order mark is dropped; every later check
    // sees at most kHeadBytes without the mark.
    head = withoutBom(head.first(std::min(head.size(), kHeadBytes)));
    if (head.startsWith("GIMP Palette"))
        return Format::Gpl;
    if (head.startsWith("kategorie,palette,name,farbe1,farbe2,farbe3") ||
        head.startsWith("\"kategorie\",\"palette\",\"name\""))
        return Format::Csv;
    const QByteArrayView text = head.trimmed();
    if (text.startsWith("<") && text.contains("color-table"))
        return Format::Soc;
    if (text.startsWith("[") || text.startsWith("{"))
        return Format::Json;
    const QString decoded = QString::fromUtf8(text);
    // Compiled once. A text with both an SCSS variable and a CSS declaration counts as SCSS, since
    // that test comes first; "margin: 0" is no CSS declaration, as no "#" or "(" follows the
    // colon.
    static const QRegularExpression scssVariable(QStringLiteral("(^|[;\\n])\\s*\\$[\\w-]+\\s*:"));
    static const QRegularExpression cssDeclaration(QStringLiteral("(^|[;{\\n])\\s*-?-?[\\w-]+\\s*:[^;{}]*[#(]"));
    if (decoded.contains(scssVariable))
        return Format::Scss;
    if (decoded.contains(cssDeclaration))
        return Format::Css;
    return std::nullopt;
}

} // namespace

std::optional<Format> formatFromName(QStringView name) {
    const QString lower = name.toString().toLower();
    for (Format format : {Format::Gpl, Format::Ase, Format::Soc, Format::Css, Format::Scss, Format::Json, Format::Csv})
        if (formatName(format) == lower)
            return format;
    return std::nullopt;
}

QString formatName(Format format) {
    switch (format) {
    case Format::Gpl:
        return QStringLiteral("gpl");
    case Format::Ase:
        return QStringLiteral("ase");
    case Format::Soc:
        return QStringLiteral("soc");
    case Format::Css:
        return QStringLiteral("css");
    case Format::Scss:
        return QStringLiteral("scss");
    case Format::Json:
        return QStringLiteral("json");
    case Format::Csv:
        return QStringLiteral("csv");
    }
    return {};
}

std::optional<Format> detectFormat(QByteArrayView head, QStringView fileName) {
    // The extension is consulted only when content gives no answer.
    if (auto format = byContent(head))
        return format;
    // Only the part after the last dot counts: "a.b.GPL" gives "GPL", which formatFromName
    // lower-cases; a name without a dot gives nothing.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    return formatFromName(fileName.sliced(dot + 1));
}

} // namespace palette
