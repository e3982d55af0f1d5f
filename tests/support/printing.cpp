/*
 * Prints a text quoted, at most 120 characters with line breaks and tabs escaped, and gives the
 * full length when it was cut.
 */
#include "support/printing.h"

void PrintTo(const QString& text, std::ostream* out) {
    constexpr qsizetype kShown = 120;
    QString shown = text.left(kShown);
    shown.replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\t', QStringLiteral("\\t"));
    *out << '"' << shown.toStdString() << '"';
    if (text.size() > kShown)
        *out << "... (" << text.size() << " characters)";
}
