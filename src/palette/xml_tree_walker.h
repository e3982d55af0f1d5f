#pragma once

#include "palette/quick_xml.h"
#include "palette/xml_input.h"

#include <cstdint>
#include <deque>
#include <pugixml.hpp>
#include <string>

// The part of the quick XML reading (quick_xml.h) that walks one piece's tree: names checked, namespaces resolved
// as the guarded reader resolves them, each start element handed to the format's handler.
namespace palette {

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

} // namespace palette
