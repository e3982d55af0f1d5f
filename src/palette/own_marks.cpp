#include "palette/own_marks.h"

#include "palette/text_input.h"

#include <array>

namespace palette {
namespace {

const QString kSeparator = QStringLiteral(" | ");
const QString kMarkExtra = QStringLiteral("|*");

} // namespace

QString markText(const core::Entry& entry) {
    return kMarkPrefix + escapeField(entry.category, kMarkExtra) + kSeparator + escapeField(entry.palette, kMarkExtra) +
           kSeparator + escapeField(entry.name, kMarkExtra);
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

QString slowSwatchName(const QString& name, int colour) {
    // Control characters (a NUL would end an ASE name) show as spaces.
    QString shown = name;
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    shown = shown.simplified();
    return (shown.isEmpty() ? QString() : shown + u' ') + QStringLiteral("(%1)").arg(colour);
}

} // namespace

QString swatchName(const QString& name, int colour) {
    if (colour < 0 || colour > 9 || !shownAsItIs(name))
        return slowSwatchName(name, colour);
    QString shown;
    shown.reserve(name.size() + 4);
    shown += name;
    if (!name.isEmpty())
        shown += u' ';
    shown += u'(';
    shown += QChar(char16_t(u'0' + colour));
    shown += u')';
    return shown;
}

QStringView colourNumberText(int colour) {
    // A view of a constant: readers compare it for every colour, and QString::number would allocate each time.
    static constexpr char16_t kDigits[] = u"0123";
    Q_ASSERT(colour >= 1 && colour <= 3);
    return QStringView(kDigits + colour, 1);
}

std::string_view colourNumberUtf8(int colour) {
    Q_ASSERT(colour >= 1 && colour <= 3);
    return std::string_view("0123").substr(std::size_t(colour), 1);
}

bool isSwatchName(QStringView text, const QString& name, int colour) {
    if (colour < 0 || colour > 9 || !shownAsItIs(name))
        return text == slowSwatchName(name, colour);
    const char16_t tail[] = {u' ', u'(', char16_t(u'0' + colour), u')'};
    // An empty name shows as "(n)" alone.
    const QStringView shownTail = name.isEmpty() ? QStringView(tail + 1, 3) : QStringView(tail, 4);
    return text.size() == name.size() + shownTail.size() && text.startsWith(name) &&
           text.sliced(name.size()) == shownTail;
}

} // namespace palette
