#include "palette/own_marks.h"

#include "palette/text_input.h"

#include <QList>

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
    const auto parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    core::Entry entry;
    for (int i = 0; i < 3; ++i) {
        QStringView part = parts[i];
        while (part.startsWith(u' '))
            part = part.sliced(1);
        while (part.endsWith(u' '))
            part.chop(1);
        auto field = unescapeField(part);
        if (!field)
            return std::nullopt;
        core::entryText(entry, std::size_t(i)) = std::move(*field);
    }
    return entry;
}

QString swatchName(const QString& name, int colour) {
    // Control characters (a NUL would end an ASE name) show as spaces.
    QString shown = name;
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    shown = shown.simplified();
    return (shown.isEmpty() ? QString() : shown + u' ') + QStringLiteral("(%1)").arg(colour);
}

} // namespace palette
