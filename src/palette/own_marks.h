#pragma once

#include "core/entry.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

// The mark by which GPL and CSS files written by this program carry an entry's exact category, palette and name
// in a comment just before its three colours. Third-party programs see an ordinary comment and three swatches
// named "Name (1)" to "Name (3)"; the reader restores the entry only where it finds the mark.
//   Tessora-Eintrag: Kategorie | Palette | Name
// Each text is percent-escaped (see escapeField) with "|" and "*" added, so it holds no separator and no "*/".
namespace palette {

inline const QString kMarkPrefix = QStringLiteral("Tessora-Eintrag: ");

QString markText(const core::Entry& entry);
// The entry's three texts from a mark (without kMarkPrefix); nothing when it is not a well-formed mark.
std::optional<core::Entry> parseMark(QStringView text);
// The same for three escaped texts joined by another separator character that escapeField was told to escape.
std::optional<core::Entry> parseFields(QStringView text, QChar separator);
// The swatch name shown by other programs for colour 1 to 3, on one line.
QString swatchName(const QString& name, int colour);
// The number of an entry's colour (1 to 3) as the XML formats write it beside the colour.
QStringView colourNumberText(int colour);
std::string_view colourNumberUtf8(int colour);
// Whether text equals swatchName(name, colour), mostly without building it.
bool isSwatchName(QStringView text, const QString& name, int colour);

} // namespace palette
