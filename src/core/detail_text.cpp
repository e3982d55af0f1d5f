/*
 * Turns an entry into the detail panel's lines, cutting each text with panelText.
 */
#include "core/detail_text.h"

namespace core {

QString panelText(const QString& text) {
    if (text.size() <= kMaxShownTextChars)
        return text;
    qsizetype length = kMaxShownTextChars;
    // A high surrogate at index 999 would lose its partner, so the cut keeps 999 units instead of
    // 1000 before the ellipsis.
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.first(length) + u'…';
}

QString detailText(const core::Entry& entry) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = panelText(entry.name) + crlf + QStringLiteral("Kategorie: ") + panelText(entry.category) + crlf +
                   QStringLiteral("Pallette: ") + panelText(entry.palette);
    for (std::size_t i = 0; i < core::kColourCount; ++i)
        text += crlf + QStringLiteral("Farbe %1: RGB(").arg(i + 1) + panelText(entry.colours[i]) + u')';
    return text;
}

} // namespace core
