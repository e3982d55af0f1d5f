#include "core/shown_text.h"

#include <limits>

namespace core {
namespace {

// C0, DEL and C1 act on a terminal; the bidi embeddings, overrides and isolates reorder what follows them; the
// line and paragraph separators break a line that must stay one.
bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0x2028 || c == 0x2029;
}

QString codeOf(char16_t c) {
    const QString digits = QString::number(c, 16).toUpper();
    return c <= 0xFF ? QStringLiteral("\\x") + digits.rightJustified(2, u'0')
                     : QStringLiteral("\\u") + digits.rightJustified(4, u'0');
}

// Appends the text's characters, escaped, while they fit in 'room' characters; returns how many input units it
// took.
qsizetype appendEscaped(QString& out, QStringView text, qsizetype room, bool keepLineFeeds) {
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (isControl(c) && !(keepLineFeeds && c == u'\n')) {
            const QString code = codeOf(c);
            if (out.size() + code.size() > room)
                break;
            out += code;
            ++i;
            continue;
        }
        const qsizetype length = pair ? 2 : 1;
        if (out.size() + length > room)
            break;
        out += text.sliced(i, length);
        i += length;
    }
    return i;
}

} // namespace

QString shownText(QStringView text, qsizetype maxChars) {
    QString shown;
    if (appendEscaped(shown, text, maxChars, false) < text.size())
        shown += u'…';
    return shown;
}

QString escapedText(QStringView text, bool keepLineFeeds) {
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text, std::numeric_limits<qsizetype>::max(), keepLineFeeds);
    return out;
}

} // namespace core
