#include "palette/own_marks.h"

#include "palette/text_input.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace palette {
namespace {

const QString kSeparator = QStringLiteral(" | ");
const QString kMarkExtra = QStringLiteral("|*");
const QString kGroupSeparator = QStringLiteral(" / ");
const QString kGroupExtra = QStringLiteral("/");
// A writer's number has no more digits than this; anything longer is no number of ours.
constexpr qsizetype kMostNumberDigits = 9;

} // namespace

QString markText(const core::Entry& entry, int swatches) {
    return (swatches == 1 ? kOneSwatchMarkPrefix : kMarkPrefix) + escapeField(entry.category, kMarkExtra) + kSeparator +
           escapeField(entry.palette, kMarkExtra) + kSeparator + escapeField(entry.name, kMarkExtra);
}

MarkStart markStart(QStringView comment) {
    if (comment.startsWith(kMarkPrefix))
        return {3, comment.sliced(kMarkPrefix.size())};
    if (comment.startsWith(kOneSwatchMarkPrefix))
        return {1, comment.sliced(kOneSwatchMarkPrefix.size())};
    return {};
}

QString missingColoursMessage(int swatches, ColourUnit unit) {
    if (swatches == 1)
        return unit == ColourUnit::Line ? QStringLiteral("dem Eintrag fehlt seine Farbe (eine Zeile erwartet)")
                                        : QStringLiteral("dem Eintrag fehlt seine Farbe (eine Deklaration erwartet)");
    return unit == ColourUnit::Line ? QStringLiteral("dem Eintrag fehlen Farben (drei Zeilen erwartet)")
                                    : QStringLiteral("dem Eintrag fehlen Farben (drei Deklarationen erwartet)");
}

std::optional<core::Entry> parseMark(QStringView text) {
    return parseFields(text, u'|');
}

std::optional<core::Entry> parseFields(QStringView text, QChar separator) {
    // Escaped texts hold neither the separator nor spaces at their edges, so the split is exact and the spaces
    // around the separators (which an editor may trim at the line end) are not part of any text.
    // Found by hand rather than by split(), which would allocate a list for every mark.
    const qsizetype first = text.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : text.indexOf(separator, first + 1);
    if (second < 0 || text.indexOf(separator, second + 1) >= 0)
        return std::nullopt;
    const std::array<QStringView, 3> parts{text.first(first), text.sliced(first + 1, second - first - 1),
                                           text.sliced(second + 1)};
    core::Entry entry;
    for (std::size_t i = 0; i < 3; ++i) {
        QStringView part = parts[i];
        while (part.startsWith(u' '))
            part = part.sliced(1);
        while (part.endsWith(u' '))
            part.chop(1);
        auto field = unescapeField(part);
        if (!field)
            return std::nullopt;
        core::entryText(entry, i) = std::move(*field);
    }
    return entry;
}

QString groupText(const core::Entry& entry, int number) {
    QString text = escapeField(entry.category, kGroupExtra) + kGroupSeparator +
                   escapeField(entry.palette, kGroupExtra) + kGroupSeparator + escapeField(entry.name, kGroupExtra);
    if (number >= 2)
        text += kGroupSeparator + QString::number(number);
    return text;
}

std::optional<OwnGroup> parseGroupText(QStringView text) {
    // Three slashes: the last part must be a number as the writer writes it (2 or more, no leading zero), and the
    // three texts stand before it.
    int number = 1;
    const qsizetype last = text.lastIndexOf(u'/');
    if (last >= 0 && text.count(u'/') == 3) {
        const QStringView digits = text.sliced(last + 1).trimmed();
        bool ok = digits.size() <= kMostNumberDigits && !digits.startsWith(u'0') &&
                  std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        number = ok ? digits.toInt(&ok) : 0;
        if (!ok || number < 2)
            return std::nullopt;
        text = text.first(last);
    }
    auto entry = parseFields(text, u'/');
    if (!entry)
        return std::nullopt;
    return OwnGroup{std::move(*entry), number};
}

namespace {

// True when swatchName would show the name as it is: no control character, no space but single blanks between
// words. Almost every name is such a one, and then the shown name is built or compared without a copy.
bool shownAsItIs(QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c == u' ') {
            if (i == 0 || i + 1 == name.size() || name[i - 1] == u' ')
                return false;
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && QChar::isSpace(c))) {
            return false;
        }
    }
    return true;
}

// The name as other programs show it when it is not shownAsItIs: control characters (a NUL would end an ASE name)
// as spaces, runs of spaces as one, none at the ends.
QString shownName(const QString& name) {
    QString shown = name;
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return shown.simplified();
}

// What follows the shown name in a swatch name: " 2" for the number, " (1)" for the colour. Built into a small
// buffer, since readers compare it for every colour they read.
using Tail = QVarLengthArray<char16_t, 32>;

void appendNumber(Tail& tail, int value) {
    char16_t digits[12];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        tail.append(digits[--count]);
}

Tail tailOf(bool afterText, int colour, int number) {
    Tail tail;
    if (number >= 2) {
        if (afterText)
            tail.append(u' ');
        appendNumber(tail, number);
        afterText = true;
    }
    if (colour != kOnlySwatch) {
        if (afterText)
            tail.append(u' ');
        tail.append(u'(');
        appendNumber(tail, colour);
        tail.append(u')');
    }
    return tail;
}

} // namespace

QString swatchName(const QString& name, int colour, int number) {
    QString shown = shownAsItIs(name) ? name : shownName(name);
    const Tail tail = tailOf(!shown.isEmpty(), colour, number);
    shown.append(reinterpret_cast<const QChar*>(tail.data()), tail.size());
    return shown;
}

QStringList swatchNames(const QString& name, int swatches, int number) {
    if (swatches == 1)
        return {swatchName(name, kOnlySwatch, number)};
    return {swatchName(name, 1, number), swatchName(name, 2, number), swatchName(name, 3, number)};
}

QStringView colourNumberText(int colour) {
    // Views of constants: readers compare them for every colour, and QString::number would allocate each time.
    static constexpr char16_t kDigits[] = u"0123";
    static constexpr char16_t kAll[] = u"1-3";
    Q_ASSERT(colour >= kOnlySwatch && colour <= 3);
    return colour == kOnlySwatch ? QStringView(kAll, 3) : QStringView(kDigits + colour, 1);
}

std::string_view colourNumberUtf8(int colour) {
    Q_ASSERT(colour >= kOnlySwatch && colour <= 3);
    return colour == kOnlySwatch ? std::string_view("1-3") : std::string_view("0123").substr(std::size_t(colour), 1);
}

bool isSwatchName(QStringView text, const QString& name, int colour, int number) {
    if (!shownAsItIs(name))
        return text == swatchName(name, colour, number);
    const Tail tail = tailOf(!name.isEmpty(), colour, number);
    const QStringView shownTail(tail.data(), tail.size());
    return text.size() == name.size() + shownTail.size() && text.startsWith(name) &&
           text.sliced(name.size()) == shownTail;
}

} // namespace palette
