#include "palette/quick_xml.h"

#include "palette/entry_channel.h"
#include "palette/plain_xml.h"
#include "palette/text_input.h"
#include "palette/xml_input.h"

#include <cstring>
#include <deque>
#include <pugixml.hpp>
#include <string>
#include <thread>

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

// A namespace URI that no declaration may bind (the guarded reader knows the exact rules).
bool isReservedNamespace(std::string_view uri) {
    return uri == kXmlNamespace || uri == kXmlnsNamespace;
}

// A value's length, or npos when it holds a character the quick reading does not vouch for: raw tabs and line
// feeds become spaces in the guarded reader (and references to them do not), and a "<" may not stand in a value at
// all; pugixml keeps all three as they are.
std::size_t plainValueLength(const char* value) {
    const std::size_t length = std::strcspn(value, "<\t\n");
    return value[length] == 0 ? length : std::string_view::npos;
}

// Whether a NUL-terminated name from the tree is the known one.
bool isName(const char* name, const std::string& known) {
    return std::strncmp(name, known.c_str(), known.size() + 1) == 0;
}

// The names of an element and of its attributes as worked out for the element before it at the same depth. In a
// palette file nearly every element has the names of the one before, in the same order and under the same
// declarations; then they are not worked out again, and only the values are read.
struct NameShape {
    std::uint64_t scope = 0;       // the version of the scope the names were resolved in; 0 while there is no shape
    std::deque<std::string> texts; // the names and namespace URIs the element's views point into
    std::string elementName;
    std::vector<std::string> attributeNames;
};

// Walks the tree of each piece: namespaces resolved as the guarded reader resolves them, element by element.
class PieceWalker {
public:
    explicit PieceWalker(const std::function<QuickStep(const QuickElement&)>& onStart)
        : onStart_(onStart), elements_(kMaxXmlDepth + 1), shapes_(kMaxXmlDepth + 1) {}

    // The root is handed out only with the first piece; the later ones repeat its start tag for its namespaces.
    QuickStep walk(const pugi::xml_node& root, bool handOutRoot) { return element(root, 1, handOutRoot); }

private:
    QuickStep element(const pugi::xml_node& node, int depth, bool handOut);
    bool readNames(const pugi::xml_node& node, QuickElement& element);
    bool readAttributes(const pugi::xml_node& node, QuickElement& element);
    bool readValues(const pugi::xml_node& node, QuickElement& element) const;
    bool hasShape(const pugi::xml_node& node, const NameShape& shape) const;
    static void keepShape(const pugi::xml_node& node, QuickElement& element, NameShape& shape, std::uint64_t scope);
    std::optional<std::string_view> resolve(std::string_view prefix) const;
    void declare(std::string_view prefix, std::string_view uri);
    void leaveScope(std::size_t mark);

    const std::function<QuickStep(const QuickElement&)>& onStart_;
    std::vector<std::pair<std::string_view, std::string_view>> scope_; // prefix ("" for the default) and URI
    std::uint64_t scopeVersion_ = 1;                                   // changes with every change of scope_
    std::vector<QuickElement> elements_;                               // one per depth, reused
    std::vector<NameShape> shapes_;                                    // one per depth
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

void PieceWalker::declare(std::string_view prefix, std::string_view uri) {
    scope_.emplace_back(prefix, uri);
    ++scopeVersion_;
}

void PieceWalker::leaveScope(std::size_t mark) {
    if (scope_.size() != mark) {
        scope_.resize(mark);
        ++scopeVersion_;
    }
}

// The element's declarations go into the scope, its other attributes into element; false when not sure.
bool PieceWalker::readAttributes(const pugi::xml_node& node, QuickElement& element) {
    element.attributes.clear();
    prefixes_.clear();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        const std::size_t length = plainValueLength(attribute.value());
        std::string_view prefix;
        std::string_view local;
        if (!splitName(name, prefix, local) || length == std::string_view::npos)
            return false;
        const std::string_view value(attribute.value(), length);
        for (const QuickAttribute& seen : element.attributes)
            if (seen.qualifiedName == name)
                return false;
        if (prefix.empty() && local == "xmlns") {
            if (isReservedNamespace(value))
                return false;
            declare(std::string_view(), value);
        } else if (prefix == "xmlns") {
            if (local == "xml" || local == "xmlns" || value.empty() || isReservedNamespace(value))
                return false;
            declare(local, value);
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

// The element's name and attributes worked out in full; false when not sure.
bool PieceWalker::readNames(const pugi::xml_node& node, QuickElement& element) {
    std::string_view prefix;
    std::string_view local;
    if (!splitName(node.name(), prefix, local) || prefix == "xml" || !readAttributes(node, element))
        return false;
    const auto uri = resolve(prefix);
    if (!uri)
        return false;
    element.localName = local;
    element.namespaceUri = *uri;
    return true;
}

// The values of an element of a known shape (which has no declarations): the attributes in the tree's order.
bool PieceWalker::readValues(const pugi::xml_node& node, QuickElement& element) const {
    auto known = element.attributes.begin();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::size_t length = plainValueLength(attribute.value());
        if (length == std::string_view::npos)
            return false;
        (known++)->value = std::string_view(attribute.value(), length);
    }
    return true;
}

bool PieceWalker::hasShape(const pugi::xml_node& node, const NameShape& shape) const {
    if (shape.scope != scopeVersion_ || !isName(node.name(), shape.elementName))
        return false;
    auto known = shape.attributeNames.begin();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (known == shape.attributeNames.end() || !isName(attribute.name(), *known++))
            return false;
    return known == shape.attributeNames.end();
}

// Keeps the names of an element without declarations, its views moved from the piece (whose buffer is reused) to
// the shape's own copies.
void PieceWalker::keepShape(const pugi::xml_node& node, QuickElement& element, NameShape& shape, std::uint64_t scope) {
    shape.texts.clear();
    const auto keep = [&shape](std::string_view text) {
        return std::string_view(shape.texts.emplace_back(text));
    };
    shape.elementName = node.name();
    shape.attributeNames.clear();
    element.localName = keep(element.localName);
    element.namespaceUri = keep(element.namespaceUri);
    for (QuickAttribute& attribute : element.attributes) {
        shape.attributeNames.emplace_back(attribute.qualifiedName);
        attribute.qualifiedName = keep(attribute.qualifiedName);
        attribute.localName = keep(attribute.localName);
        attribute.namespaceUri = keep(attribute.namespaceUri);
    }
    shape.scope = scope;
}

QuickStep PieceWalker::element(const pugi::xml_node& node, int depth, bool handOut) {
    if (depth > kMaxXmlDepth)
        return QuickStep::Unsure;
    QuickElement& current = elements_[std::size_t(depth)];
    NameShape& shape = shapes_[std::size_t(depth)];
    const std::size_t scopeMark = scope_.size();
    if (hasShape(node, shape)) {
        if (!readValues(node, current))
            return QuickStep::Unsure;
    } else {
        shape.scope = 0;
        if (!readNames(node, current))
            return QuickStep::Unsure;
        if (scope_.size() == scopeMark)
            keepShape(node, current, shape, scopeVersion_);
    }
    current.depth = depth;
    QuickStep step = handOut ? onStart_(current) : QuickStep::Next;
    for (pugi::xml_node child = node.first_child(); child && step == QuickStep::Next; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            step = element(child, depth + 1, true);
        else if (child.type() != pugi::node_pcdata)
            step = QuickStep::Unsure;
    }
    leaveScope(scopeMark);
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

namespace {

// The quick reading on a thread of its own, its entries handed to the sink on the caller's thread meanwhile: the
// reading and the sink's work (the collection's inserts) take about as long each, and overlap. Nothing when it
// is not sure; entries counts what reached the sink.
std::optional<ReadResult> readQuicklyOnThread(const QuickRead& quick, const EntrySink& sink, std::int64_t& entries) {
    EntryChannel channel;
    std::optional<ReadResult> result;
    std::thread reading([&] {
        result = quick([&channel](core::Entry&& entry) { return channel.put(std::move(entry)); });
        channel.close();
    });
    bool stopped = false;
    std::vector<core::Entry> batch;
    while (!stopped && channel.take(batch)) {
        for (core::Entry& entry : batch) {
            ++entries;
            if (!sink(std::move(entry))) {
                stopped = true;
                channel.stop();
                break;
            }
        }
    }
    reading.join();
    if (stopped) {
        // The sink stopped the reading where the guarded one would have stopped too; only the count of conversions
        // may include a few entries read ahead.
        ReadResult stoppedResult = result.value_or(ReadResult());
        stoppedResult.ok = true;
        stoppedResult.stopped = true;
        stoppedResult.entries = entries;
        return stoppedResult;
    }
    return result;
}

} // namespace

ReadResult readQuickOrGuarded(const QuickRead& quick, const GuardedRead& guarded, const EntrySink& sink,
                              bool onThread) {
    std::int64_t handedOut = 0;
    std::optional<ReadResult> result;
    if (onThread) {
        result = readQuicklyOnThread(quick, sink, handedOut);
    } else {
        result = quick([&](core::Entry&& entry) {
            ++handedOut;
            return sink(std::move(entry));
        });
    }
    if (result)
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
