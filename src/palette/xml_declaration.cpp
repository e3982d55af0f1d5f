/*
 * Checks an XML declaration within its first 1024 bytes. It allows version, then optionally
 * encoding, then standalone, each once and in that order. It returns either the offset after "?>"
 * or one refusal message. A value other than "1.0", or a standalone other than "yes" or "no",
 * gives broken(); an encoding other than UTF-8 gives encodingRefusal()'s message.
 */
#include "palette/xml_declaration.h"

#include "core/shown_text.h"
#include "palette/xml_bytes.h"

namespace palette {
namespace {

constexpr qsizetype kMaxDeclarationBytes = 1024;

XmlDeclaration broken() {
    return {0, QStringLiteral("kein gültiges XML: die XML-Deklaration ist fehlerhaft")};
}

// An empty text for UTF-8 in any case, else the refusal.
QString encodingRefusal(QByteArrayView value) {
    const QString encoding = QString::fromLatin1(value);
    if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
        encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("Zeichenkodierung „%1“ wird nicht angenommen (nur UTF-8)").arg(core::shownText(encoding));
}

} // namespace

XmlDeclaration readXmlDeclaration(QByteArrayView text) {
    const qsizetype end = std::min(text.size(), kMaxDeclarationBytes);
    const auto skipSpace = [&](qsizetype at) {
        while (at < end && isXmlSpace(text[at]))
            ++at;
        return at;
    };
    // Reading starts right after "<?xml", as the header's precondition says.
    qsizetype at = 5;
    int field = 0; // version 1, encoding 2, standalone 3: each may follow only the ones before it
    for (;;) {
        const qsizetype before = at;
        at = skipSpace(at);
        if (text.sliced(at).startsWith("?>"))
            break;
        qsizetype keyEnd = at;
        while (keyEnd < end && text[keyEnd] >= 'a' && text[keyEnd] <= 'z')
            ++keyEnd;
        const QByteArrayView key = text.sliced(at, keyEnd - at);
        const int which = key == "version" ? 1 : key == "encoding" ? 2 : key == "standalone" ? 3 : 0;
        at = skipSpace(keyEnd);
        // A key of 0, a repeat, or a key out of order is never greater than field, so it is
        // refused. Only "version" may come first.
        if (which <= field || (field == 0 && which != 1) || at == before || at >= end || text[at] != '=')
            return broken();
        at = skipSpace(at + 1);
        const char quote = at < end ? text[at] : 0;
        // The closing quote is only searched for within the 1024-byte limit; with no such quote,
        // the declaration is broken.
        const qsizetype close = quote == '"' || quote == '\'' ? text.first(end).indexOf(quote, at + 1) : -1;
        if (close < 0)
            return broken();
        const QByteArrayView value = text.sliced(at + 1, close - at - 1);
        at = close + 1;
        field = which;
        if ((which == 1 && value != "1.0") || (which == 3 && value != "yes" && value != "no"))
            return broken();
        if (which == 2) {
            if (QString refusal = encodingRefusal(value); !refusal.isEmpty())
                return {0, refusal};
        }
    }
    if (field == 0)
        return broken();
    // For <?xml version="1.0"?>, the value closes at 18 and "?>" starts at 19, so end is 21.
    return {at + 2, {}};
}

} // namespace palette
