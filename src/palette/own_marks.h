#pragma once

#include "core/entry.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <string_view>

// The mark by which GPL and CSS files written by this program carry an entry's exact category, palette and name
// in a comment just before its colours. Third-party programs see an ordinary comment and three swatches named
// "Name (1)" to "Name (3)", or one swatch "Name" for an entry whose three colours are one (see swatchesOf); the
// reader restores the entry only where it finds the mark, and the mark's prefix says how many colours follow.
//   Tessora-Eintrag: Kategorie | Palette | Name
//   Tessora-Eintrag (eine Farbe): Kategorie | Palette | Name
// Each text is percent-escaped (see escapeField) with "|" and "*" added, so it holds no separator and no "*/".
namespace palette {

inline const QString kMarkPrefix = QStringLiteral("Tessora-Eintrag: ");
inline const QString kOneSwatchMarkPrefix = QStringLiteral("Tessora-Eintrag (eine Farbe): ");

// The mark of an entry written as so many swatches (1 or 3).
QString markText(const core::Entry& entry, int swatches = 3);
// A comment that starts like a mark: how many colours follow it (1 or 3) and the texts after its prefix; swatches
// is 0 when the comment is no mark.
struct MarkStart {
    int swatches = 0;
    QStringView fields;
};
MarkStart markStart(QStringView comment);
// The error for a mark whose colours the file does not hold: its lines (GPL, Paint.NET) or declarations (CSS).
enum class ColourUnit { Line, Declaration };
QString missingColoursMessage(int swatches, ColourUnit unit);
// The entry's three texts from a mark (without kMarkPrefix); nothing when it is not a well-formed mark.
std::optional<core::Entry> parseMark(QStringView text);
// The same for three escaped texts joined by another separator character that escapeField was told to escape.
std::optional<core::Entry> parseFields(QStringView text, QChar separator);
// An entry's category, palette and name as one group name of ASE and KPL: "Kategorie / Palette / Name", each text
// percent-escaped with "/" added. A number from 2 on, where the writer had to set the entry's names apart from an
// earlier entry's (unique_names.h), follows as a fourth part: "Kategorie / Palette / Name / 2". No escaped text
// holds a "/", so a fourth part is always the writer's number, never a part of the name.
QString groupText(const core::Entry& entry, int number = 1);
struct OwnGroup {
    core::Entry entry;
    int number = 1;
};
// Nothing when the text is not such a group name.
std::optional<OwnGroup> parseGroupText(QStringView text);

// The colour "number" of an entry's only swatch: an entry whose three colours are one is written as that swatch.
constexpr int kOnlySwatch = 0;
// The swatch name shown by other programs for colour 1 to 3 (or kOnlySwatch), on one line: "Name (1)", or the
// name alone. A number from 2 on follows the name, "Name 2 (1)", where the entry's names had to be set apart.
QString swatchName(const QString& name, int colour, int number = 1);
// The names of an entry's swatches: swatchName of kOnlySwatch for one, of colours 1 to 3 for three.
QStringList swatchNames(const QString& name, int swatches, int number = 1);
// The number of an entry's colour (1 to 3) as the XML formats write it beside the colour; an entry's only swatch
// stands for all three, "1-3".
QStringView colourNumberText(int colour);
std::string_view colourNumberUtf8(int colour);
// Whether text equals swatchName(name, colour, number), mostly without building it.
bool isSwatchName(QStringView text, const QString& name, int colour, int number = 1);

} // namespace palette
