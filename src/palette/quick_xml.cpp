#include "palette/quick_xml.h"

#include "palette/plain_xml.h"
#include "palette/text_input.h"
#include "palette/xml_tree_walker.h"

#include <cstring>
#include <pugixml.hpp>

namespace palette {
namespace {

// A split after a ">" inside a value or below the root's children makes the piece fail, and a longer one is
// tried; a piece longer than this (a file whose root holds a few huge elements) is left to the guarded reader,
// which keeps the memory bound.
constexpr qsizetype kMaxPieceBytes = 4 * kQuickPieceBytes;

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The end of the start tag at text's beginning (after its ">"); -1 when it has none within a gap.
qsizetype startTagEnd(QByteArrayView text) {
    char quote = 0;
    const qsizetype most = std::min(text.size(), kMaxPlainGap);
    for (qsizetype i = 1; i < most; ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return -1;
}

// Where the root's end tag begins when the text ends with it and white space; -1 otherwise.
qsizetype rootEndTag(QByteArrayView text, QByteArrayView rootName) {
    qsizetype end = text.size();
    while (end > 0 && isWhite(text[end - 1]))
        --end;
    if (end == 0 || text[end - 1] != '>')
        return -1;
    const qsizetype open = text.first(end).lastIndexOf('<');
    if (open < 0)
        return -1;
    QByteArrayView tag = text.sliced(open, end - 1 - open); // without its ">"
    if (!tag.startsWith("</") || !tag.sliced(2).startsWith(rootName))
        return -1;
    for (const char c : tag.sliced(2 + rootName.size()))
        if (!isWhite(c))
            return -1;
    return open;
}

// Just after the first ">" from at on, or the root's end tag.
qsizetype nextSplit(QByteArrayView body, qsizetype at, qsizetype closing) {
    if (at >= closing)
        return closing;
    const qsizetype found = body.first(closing).indexOf('>', at);
    return found < 0 ? closing : found + 1;
}

enum class PieceRead { Parsed, Split, NotPlain };

// The piece copied after a copy of the root's start tag and before its end tag, its bytes checked there (in the
// cache) and parsed. The whole piece parses only when its split lies between two of the root's children (or in
// text between them): inside a tag or a value the piece ends in an open tag or value, below the root's children
// in an open element; then it is Split. The scanner is left as it was unless the piece is Parsed.
PieceRead readPiece(pugi::xml_document& tree, std::vector<char>& buffer, PlainXmlScanner& scanner,
                    QByteArrayView startTag, QByteArrayView slice, QByteArrayView endTag) {
    buffer.resize(std::size_t(startTag.size() + slice.size() + endTag.size()));
    char* out = buffer.data();
    for (const QByteArrayView part : {startTag, slice, endTag}) {
        std::memcpy(out, part.data(), std::size_t(part.size()));
        out += part.size();
    }
    PlainXmlScanner checked = scanner;
    if (!checked.scan(QByteArrayView(buffer.data() + startTag.size(), slice.size())))
        return PieceRead::NotPlain;
    const pugi::xml_parse_result parsed = tree.load_buffer_inplace(
        buffer.data(), buffer.size(), pugi::parse_minimal | pugi::parse_escapes, pugi::encoding_utf8);
    // pugixml passes over text after the root and takes a second root; the piece must be the one root alone.
    const pugi::xml_node root = tree.first_child();
    if (!parsed || root.type() != pugi::node_element || root.next_sibling())
        return PieceRead::Split;
    scanner = checked;
    return PieceRead::Parsed;
}

} // namespace

const QuickAttribute* QuickElement::find(std::string_view qualifiedName) const {
    for (const QuickAttribute& attribute : attributes)
        if (attribute.qualifiedName == qualifiedName)
            return &attribute;
    return nullptr;
}

const QuickAttribute* QuickElement::find(std::string_view namespaceUri, std::string_view localName) const {
    for (const QuickAttribute& attribute : attributes)
        if (attribute.localName == localName && attribute.namespaceUri == namespaceUri)
            return &attribute;
    return nullptr;
}

std::string_view QuickElement::value(std::string_view qualifiedName) const {
    const QuickAttribute* attribute = find(qualifiedName);
    return attribute ? attribute->value : std::string_view();
}

std::string_view QuickElement::value(std::string_view namespaceUri, std::string_view localName) const {
    const QuickAttribute* attribute = find(namespaceUri, localName);
    return attribute ? attribute->value : std::string_view();
}

QuickOutcome readQuickXml(QByteArrayView bytes, const std::function<QuickStep(const QuickElement&)>& onStart,
                          qsizetype pieceBytes) {
    const QByteArrayView text = withoutBom(bytes);
    const qsizetype rootStart = plainRootStart(text);
    if (rootStart < 0 || rootStart > kMaxPlainGap)
        return QuickOutcome::Unsure;
    const QByteArrayView body = text.sliced(rootStart);
    const qsizetype tagEnd = startTagEnd(body);
    if (tagEnd < 0 || body[tagEnd - 2] == '/') // an empty root is a small file: the guarded reader takes it
        return QuickOutcome::Unsure;
    qsizetype nameEnd = 1;
    while (nameEnd < tagEnd && !isWhite(body[nameEnd]) && body[nameEnd] != '>')
        ++nameEnd;
    const QByteArrayView rootName = body.sliced(1, nameEnd - 1);
    const qsizetype closing = rootEndTag(body, rootName);
    if (closing < tagEnd)
        return QuickOutcome::Unsure;
    const QByteArrayView startTag = body.first(tagEnd);
    const QByteArray endTag = "</" + rootName.toByteArray() + '>';
    // Every byte is checked before anything read from it is handed out: the start tag and the end here, each piece
    // as it is copied.
    PlainXmlScanner scanner;
    if (!scanner.scan(startTag) || !isPlainXmlText(body.sliced(closing)))
        return QuickOutcome::Unsure;

    PieceWalker walker(onStart);
    std::vector<char> buffer;
    qsizetype from = tagEnd;
    do {
        pugi::xml_document tree;
        // A piece that fails is tried again twice as long, until it reaches the root's end or the bound.
        qsizetype length = pieceBytes;
        qsizetype to = nextSplit(body, from + length, closing);
        for (;;) {
            const PieceRead read = readPiece(tree, buffer, scanner, startTag, body.sliced(from, to - from), endTag);
            if (read == PieceRead::Parsed)
                break;
            if (read == PieceRead::NotPlain || to == closing || length > kMaxPieceBytes / 2)
                return QuickOutcome::Unsure;
            length *= 2;
            to = nextSplit(body, from + length, closing);
        }
        const QuickStep step = walker.walk(tree.first_child(), from == tagEnd);
        if (step == QuickStep::Stop)
            return QuickOutcome::Stopped;
        if (step == QuickStep::Unsure)
            return QuickOutcome::Unsure;
        from = to;
    } while (from < closing);
    if (!scanner.scan(body.sliced(closing)) || !scanner.finish())
        return QuickOutcome::Unsure;
    return QuickOutcome::Done;
}

} // namespace palette
