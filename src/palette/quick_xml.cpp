#include "palette/quick_xml.h"

#include "palette/plain_xml.h"
#include "palette/text_input.h"
#include "palette/xml_input.h"

#include <cstring>
#include <pugixml.hpp>
#include <string>

namespace palette {
namespace {

// A split after a ">" inside a value or below the root's children makes the piece fail, and a longer one is
// tried; a piece longer than this (a file whose root holds a few huge elements) is left to the guarded reader,
// which keeps the memory bound.
constexpr qsizetype kMaxPieceBytes = 4 * kQuickPieceBytes;
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// "prefix:local" or "local" of plain ASCII names; false for any other name, which pugixml takes and XML may not.
// One pass by hand: names are read for every element and attribute of a large file.
bool splitName(std::string_view name, std::string_view& prefix, std::string_view& local) {
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool starts = i == 0 || i == colon + 1;
        if (c == ':' && colon == std::string_view::npos && !starts) {
            colon = i;
        } else if (starts ? !isNameStart(c) : !isNameChar(c)) {
            return false;
        }
    }
    if (name.empty() || colon + 1 == name.size())
        return false;
    prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return true;
}

// Raw tabs and line feeds become spaces in the guarded reader (and references to them do not); a "<" may not stand
// in a value at all. pugixml keeps all three as they are, so a value holding one is not vouched for.
bool isPlainValue(std::string_view value) {
    for (const char c : value)
        if (c == '<' || c == '\t' || c == '\n')
            return false;
    return true;
}

// A namespace URI that no declaration may bind (the guarded reader knows the exact rules).
bool isReservedNamespace(std::string_view uri) {
    return uri == kXmlNamespace || uri == kXmlnsNamespace;
}

// Walks the tree of each piece: namespaces resolved as the guarded reader resolves them, element by element.
class PieceWalker {
public:
    explicit PieceWalker(const std::function<QuickStep(const QuickElement&)>& onStart)
        : onStart_(onStart), elements_(kMaxXmlDepth + 1) {}

    // The root is handed out only with the first piece; the later ones repeat its start tag for its namespaces.
    QuickStep walk(const pugi::xml_node& root, bool handOutRoot) { return element(root, 1, handOutRoot); }

private:
    QuickStep element(const pugi::xml_node& node, int depth, bool handOut);
    bool readAttributes(const pugi::xml_node& node, QuickElement& element);
    std::optional<std::string_view> resolve(std::string_view prefix) const;

    const std::function<QuickStep(const QuickElement&)>& onStart_;
    std::vector<std::pair<std::string_view, std::string_view>> scope_; // prefix ("" for the default) and URI
    std::vector<QuickElement> elements_;                               // one per depth, reused
    std::vector<std::string_view> prefixes_;                           // of the current element's attributes
};

std::optional<std::string_view> PieceWalker::resolve(std::string_view prefix) const {
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
        if (it->first == prefix)
            return it->second;
    if (prefix.empty())
        return std::string_view(); // no default namespace
    return std::nullopt;
}

// The element's declarations go into the scope, its other attributes into element; false when not sure.
bool PieceWalker::readAttributes(const pugi::xml_node& node, QuickElement& element) {
    element.attributes.clear();
    prefixes_.clear();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        std::string_view prefix;
        std::string_view local;
        if (!splitName(name, prefix, local) || !isPlainValue(value))
            return false;
        for (const QuickAttribute& seen : element.attributes)
            if (seen.qualifiedName == name)
                return false;
        if (prefix.empty() && local == "xmlns") {
            if (isReservedNamespace(value))
                return false;
            scope_.emplace_back(std::string_view(), value);
        } else if (prefix == "xmlns") {
            if (local == "xml" || local == "xmlns" || value.empty() || isReservedNamespace(value))
                return false;
            scope_.emplace_back(local, value);
        } else if (prefix == "xml") {
            return false;
        }
        // Declarations are listed too, so that a second one of the same name is caught; they are taken out below.
        element.attributes.push_back({name, local, std::string_view(), value});
        prefixes_.push_back(prefix);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < element.attributes.size(); ++i) {
        QuickAttribute attribute = element.attributes[i];
        const std::string_view prefix = prefixes_[i];
        if (prefix == "xmlns" || (prefix.empty() && attribute.localName == "xmlns"))
            continue;
        if (!prefix.empty()) {
            const auto uri = resolve(prefix);
            if (!uri)
                return false;
            attribute.namespaceUri = *uri;
            // Two prefixes of one namespace make the same attribute twice.
            for (std::size_t j = 0; j < kept; ++j)
                if (element.attributes[j].localName == attribute.localName &&
                    element.attributes[j].namespaceUri == attribute.namespaceUri)
                    return false;
        }
        element.attributes[kept++] = attribute;
    }
    element.attributes.resize(kept);
    return true;
}

QuickStep PieceWalker::element(const pugi::xml_node& node, int depth, bool handOut) {
    if (depth > kMaxXmlDepth)
        return QuickStep::Unsure;
    QuickElement& current = elements_[std::size_t(depth)];
    const std::size_t scopeMark = scope_.size();
    std::string_view prefix;
    std::string_view local;
    if (!splitName(node.name(), prefix, local) || prefix == "xml" || !readAttributes(node, current))
        return QuickStep::Unsure;
    const auto uri = resolve(prefix);
    if (!uri)
        return QuickStep::Unsure;
    current.localName = local;
    current.namespaceUri = *uri;
    current.depth = depth;
    QuickStep step = handOut ? onStart_(current) : QuickStep::Next;
    for (pugi::xml_node child = node.first_child(); child && step == QuickStep::Next; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            step = element(child, depth + 1, true);
        else if (child.type() != pugi::node_pcdata)
            step = QuickStep::Unsure;
    }
    scope_.resize(scopeMark);
    return step;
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

// The whole piece parses only when its split lies between two of the root's children (or in text between them):
// inside a tag or a value the piece ends in an open tag or value, below the root's children in an open element.
bool parsePiece(pugi::xml_document& tree, std::vector<char>& buffer, QByteArrayView startTag, QByteArrayView slice,
                QByteArrayView endTag) {
    buffer.resize(std::size_t(startTag.size() + slice.size() + endTag.size()));
    char* out = buffer.data();
    for (const QByteArrayView part : {startTag, slice, endTag}) {
        std::memcpy(out, part.data(), std::size_t(part.size()));
        out += part.size();
    }
    const pugi::xml_parse_result parsed = tree.load_buffer_inplace(
        buffer.data(), buffer.size(), pugi::parse_minimal | pugi::parse_escapes, pugi::encoding_utf8);
    // pugixml passes over text after the root and takes a second root; the piece must be the one root alone.
    const pugi::xml_node root = tree.first_child();
    return parsed && root.type() == pugi::node_element && !root.next_sibling();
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
    if (!isPlainXmlText(body))
        return QuickOutcome::Unsure;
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

    PieceWalker walker(onStart);
    std::vector<char> buffer;
    qsizetype from = tagEnd;
    do {
        pugi::xml_document tree;
        // A piece that fails is tried again twice as long, until it reaches the root's end or the bound.
        qsizetype length = pieceBytes;
        qsizetype to = nextSplit(body, from + length, closing);
        while (!parsePiece(tree, buffer, startTag, body.sliced(from, to - from), endTag)) {
            if (to == closing || length > kMaxPieceBytes / 2)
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
    return QuickOutcome::Done;
}

ReadResult readQuickOrGuarded(const QuickRead& quick, const GuardedRead& guarded, const EntrySink& sink) {
    std::int64_t handedOut = 0;
    const EntrySink counting = [&](core::Entry&& entry) {
        ++handedOut;
        return sink(std::move(entry));
    };
    if (std::optional<ReadResult> result = quick(counting))
        return *result;
    // Whatever the sink did with them stands; the guarded reading goes on where the quick one stopped.
    std::int64_t toPass = handedOut;
    return guarded([&](core::Entry&& entry) {
        if (toPass > 0) {
            --toPass;
            return true;
        }
        return sink(std::move(entry));
    });
}

} // namespace palette
