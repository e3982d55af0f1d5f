#include "core/detail_text.h"

namespace core {

QString detailText(const core::Entry& entry) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = entry.name + crlf + QStringLiteral("Kategorie: ") + entry.category + crlf +
                   QStringLiteral("Pallette: ") + entry.palette;
    for (std::size_t i = 0; i < core::kColourCount; ++i)
        text += crlf + QStringLiteral("Farbe %1: RGB(").arg(i + 1) + entry.colours[i] + u')';
    return text;
}

} // namespace core
