#include "palette/xml_tree_walker.h"

#include <cstring>

namespace palette {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// "prefix:local" or "local"; false for a name with a colon elsewhere (the scanner has checked the characters).
bool splitName(std::string_view name, std::string_view& prefix, std::string_view& local) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        prefix = {};
        local = name;
        return true;
    }
    if (colon == 0 || colon + 1 == name.size() || name.find(':', colon + 1) != std::string_view::npos)
        return false;
    prefix = name.substr(0, colon);
    local = name.substr(colon + 1);
    return true;
}

// Whether a NUL-terminated name from the tree is the known one.
bool isName(const char* name, const std::string& known) {
    return std::strncmp(name, known.c_str(), known.size() + 1) == 0;
}

// Whether XML namespaces allow the declaration of prefix ("" for the default) as uri.
bool allowedDeclaration(std::string_view prefix, std::string_view uri) {
    if (prefix == "xml")
        return uri == kXmlNamespace;
    if (prefix == "xmlns" || uri == kXmlNamespace || uri == kXmlnsNamespace)
        return false;
    return !uri.empty() || prefix.empty(); // a prefix cannot be undeclared
}

} // namespace

XmlStep PieceWalker::refuse(const XmlElement& element, const QString& detail) {
    return refuseAt(result_, element, QStringLiteral("kein gültiges XML: %1").arg(detail));
}

std::optional<std::string_view> PieceWalker::resolve(std::string_view prefix) const {
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
        if (it->first == prefix)
            return it->second;
    if (prefix.empty())
        return std::string_view(); // no default namespace
    if (prefix == "xml")
        return kXmlNamespace;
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

// The element's declarations go into the scope, all its attributes into element, unresolved.
XmlStep PieceWalker::readAttributes(const pugi::xml_node& node, XmlElement& element) {
    element.attributes.clear();
    prefixes_.clear();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        std::string_view prefix;
        std::string_view local;
        if (!splitName(name, prefix, local))
            return refuse(element, QStringLiteral("ein Name ist kein gültiger Name mit Namensraum"));
        for (const XmlAttribute& seen : element.attributes)
            if (seen.qualifiedName == name)
                return refuse(element, QStringLiteral("ein Attribut steht zweimal im Element"));
        const bool declaresDefault = prefix.empty() && local == "xmlns";
        if (declaresDefault || prefix == "xmlns") {
            if (!allowedDeclaration(declaresDefault ? std::string_view() : local, value))
                return refuse(element, QStringLiteral("eine Namensraum-Deklaration ist unzulässig"));
            declare(declaresDefault ? std::string_view() : local, value);
        }
        element.attributes.push_back({name, local, std::string_view(), value});
        prefixes_.push_back(prefix);
    }
    return XmlStep::Next;
}

// Each attribute's namespace; declarations are taken out.
XmlStep PieceWalker::resolveAttributes(XmlElement& element) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < element.attributes.size(); ++i) {
        XmlAttribute attribute = element.attributes[i];
        const std::string_view prefix = prefixes_[i];
        if (prefix == "xmlns" || (prefix.empty() && attribute.localName == "xmlns"))
            continue;
        if (!prefix.empty()) {
            const auto uri = resolve(prefix);
            if (!uri)
                return refuse(element, QStringLiteral("ein Namensraum-Präfix ist nicht gebunden"));
            attribute.namespaceUri = *uri;
            // Two prefixes of one namespace make the same attribute twice.
            for (std::size_t j = 0; j < kept; ++j)
                if (element.attributes[j].localName == attribute.localName &&
                    element.attributes[j].namespaceUri == attribute.namespaceUri)
                    return refuse(element, QStringLiteral("ein Attribut steht zweimal im Element"));
        }
        element.attributes[kept++] = attribute;
    }
    element.attributes.resize(kept);
    return XmlStep::Next;
}

// The element's name and attributes worked out in full.
XmlStep PieceWalker::readNames(const pugi::xml_node& node, XmlElement& element) {
    std::string_view prefix;
    std::string_view local;
    if (!splitName(node.name(), prefix, local))
        return refuse(element, QStringLiteral("ein Name ist kein gültiger Name mit Namensraum"));
    if (prefix == "xmlns")
        return refuse(element, QStringLiteral("ein Element mit dem Präfix xmlns"));
    if (const XmlStep step = readAttributes(node, element); step != XmlStep::Next)
        return step;
    const auto uri = resolve(prefix);
    if (!uri)
        return refuse(element, QStringLiteral("ein Namensraum-Präfix ist nicht gebunden"));
    element.localName = local;
    element.namespaceUri = *uri;
    return resolveAttributes(element);
}

// The values of an element of a known shape (which has no declarations): the attributes in the tree's order.
void PieceWalker::readValues(const pugi::xml_node& node, XmlElement& element) {
    auto known = element.attributes.begin();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        (known++)->value = attribute.value();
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
void PieceWalker::keepShape(const pugi::xml_node& node, XmlElement& element, NameShape& shape, std::uint64_t scope) {
    shape.texts.clear();
    const auto keep = [&shape](std::string_view text) {
        return std::string_view(shape.texts.emplace_back(text));
    };
    shape.elementName = node.name();
    shape.attributeNames.clear();
    element.localName = keep(element.localName);
    element.namespaceUri = keep(element.namespaceUri);
    for (XmlAttribute& attribute : element.attributes) {
        shape.attributeNames.emplace_back(attribute.qualifiedName);
        attribute.qualifiedName = keep(attribute.qualifiedName);
        attribute.localName = keep(attribute.localName);
        attribute.namespaceUri = keep(attribute.namespaceUri);
    }
    shape.scope = scope;
}

XmlStep PieceWalker::element(const pugi::xml_node& node, int depth, std::size_t copies) {
    XmlElement& current = elements_[std::size_t(depth)];
    NameShape& shape = shapes_[std::size_t(depth)];
    const std::size_t scopeMark = scope_.size();
    const bool handOut = copies == 0;
    current.depth = depth;
    // A copy's line is no longer needed: its element was handed out with an earlier piece.
    current.line = handOut && nextLine_ < lines_->size() ? (*lines_)[nextLine_++] : 0;
    XmlStep step = XmlStep::Next;
    if (hasShape(node, shape)) {
        readValues(node, current);
    } else {
        shape.scope = 0;
        step = readNames(node, current);
        if (step == XmlStep::Next && scope_.size() == scopeMark)
            keepShape(node, current, shape, scopeVersion_);
    }
    if (step == XmlStep::Next && handOut)
        step = onStart_(current);
    bool first = true;
    for (pugi::xml_node child = node.first_child(); child && step == XmlStep::Next; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // Below a copy, its first child is the next copy, if any are left.
        step = element(child, depth + 1, first && copies > 1 ? copies - 1 : 0);
        first = false;
    }
    leaveScope(scopeMark);
    return step;
}

XmlStep PieceWalker::walk(const pugi::xml_node& root, std::size_t copies, const std::vector<std::int64_t>& lines) {
    lines_ = &lines;
    nextLine_ = 0;
    return element(root, 1, copies);
}

} // namespace palette
