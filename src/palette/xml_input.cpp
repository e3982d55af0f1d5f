#include "palette/xml_input.h"

#include "core/shown_text.h"
#include "palette/text_input.h"

namespace palette {
namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;

} // namespace

XmlInput::XmlInput(QByteArrayView bytes, ReadResult& result) : bytes_(withoutBom(bytes)), result_(result) {}

bool XmlInput::fail(const QString& message) {
    failLine(result_, xml_.lineNumber(), message);
    return false;
}

// The line of the first malformed sequence in a chunk that failed the check; the chunk's last line when the
// sequence is only cut by the chunk's end.
std::int64_t XmlInput::badLine(QByteArrayView chunk) const {
    std::int64_t line = lineOfOffset(bytes_, fed_);
    for (QByteArrayView rest = chunk;; ++line) {
        const qsizetype end = rest.indexOf('\n');
        if (!decodeUtf8(end < 0 ? rest : rest.first(end)) || end < 0)
            return line;
        rest = rest.sliced(end + 1);
    }
}

// The encoding the XML declaration names, empty without one. QXmlStreamReader would decode the file as declared,
// after feed() has checked it as UTF-8: a file in another encoding would be refused for its bytes, and UTF-8 bytes
// declared as Latin-1 would be decoded twice ("Grün" as "GrÃ¼n"). So the declaration is read first, on its own.
QString XmlInput::declaredEncoding() const {
    constexpr qsizetype kMaxDeclarationBytes = 1024;
    if (!bytes_.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes_.first(std::min(kMaxDeclarationBytes, bytes_.size())).indexOf("?>");
    if (end < 0)
        return {}; // the parser refuses the broken declaration itself
    QXmlStreamReader declaration(bytes_.first(end + 2).toByteArray());
    declaration.readNext();
    return declaration.documentEncoding().toString();
}

// Hands the parser the next piece of the file; false when the file is used up or refused.
bool XmlInput::feed() {
    if (fed_ >= bytes_.size())
        return false;
    if (fed_ == 0) {
        if (auto refused = refusedAsUtf16(bytes_)) {
            result_ = *refused;
            return false;
        }
        const QString encoding = declaredEncoding();
        // Only UTF-8 is read, as the writers write it; any other declared encoding is refused, not guessed at.
        if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0 &&
            encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0) {
            failLine(result_, 1,
                     QStringLiteral("Zeichenkodierung „%1“ wird nicht angenommen (nur UTF-8)")
                         .arg(core::shownText(encoding)));
            return false;
        }
    }
    if (fed_ - fedAtToken_ > kMaxLineBytes) {
        failLine(result_, lineAtToken_, tooLongMessage());
        return false;
    }
    const QByteArrayView chunk = bytes_.sliced(fed_, std::min(kChunkBytes, bytes_.size() - fed_));
    // The decoder is lazy: only the conversion to QString does the check.
    const QString checked = utf8_.decode(chunk);
    if (utf8_.hasError()) {
        failLine(result_, badLine(chunk), invalidUtf8Message() + QStringLiteral(" (nur UTF-8)"));
        return false;
    }
    xml_.addData(QByteArray(chunk.data(), chunk.size()));
    fed_ += chunk.size();
    return true;
}

bool XmlInput::next() {
    // The depth counts the element just closed until the next token, so depth() at an end element names it.
    if (endElementPending_) {
        --depth_;
        endElementPending_ = false;
    }
    while (result_.ok) {
        token_ = xml_.readNext();
        if (token_ == QXmlStreamReader::Invalid) {
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            if (result_.ok)
                fail(QStringLiteral("kein gültiges XML: %1").arg(xml_.errorString()));
            return false;
        }
        fedAtToken_ = fed_;
        lineAtToken_ = xml_.lineNumber();
        switch (token_) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Declared entities could multiply a small file into a huge one; palettes need none.
            return fail(QStringLiteral("DTD und eigene Entitäten werden nicht angenommen"));
        case QXmlStreamReader::StartElement:
            if (++depth_ > kMaxXmlDepth)
                return fail(QStringLiteral("zu tief verschachtelt (mehr als %1 Ebenen)").arg(kMaxXmlDepth));
            return true;
        case QXmlStreamReader::EndElement:
            endElementPending_ = true;
            return true;
        case QXmlStreamReader::EndDocument:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace palette
