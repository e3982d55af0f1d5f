#include "palette/xml_tree_walker.h"

#include <cstring>

namespace palette {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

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

} // namespace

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

} // namespace palette
