#pragma once

#include "palette/xml_reader.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <pugixml.hpp>
#include <string>

// The part of the XML reading (xml_reader.h) that walks one piece's tree: namespaces resolved as XML namespaces
// define them, what they forbid refused, each start element handed to the format's handler.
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

class PieceWalker {
public:
    PieceWalker(const XmlStartHandler& onStart, ReadResult& result)
        : onStart_(onStart), result_(result), elements_(kMaxXmlDepth + 1), shapes_(kMaxXmlDepth + 1) {}

    // Walks the tree of one piece whose first 'copies' levels are copies of start tags handed out before (they
    // are walked for their declarations only); lines are those of the piece's own start tags, in document order.
    XmlStep walk(const pugi::xml_node& root, std::size_t copies, const std::vector<std::int64_t>& lines);

private:
    XmlStep element(const pugi::xml_node& node, int depth, std::size_t copies);
    XmlStep readNames(const pugi::xml_node& node, XmlElement& element);
    XmlStep readAttributes(const pugi::xml_node& node, XmlElement& element);
    XmlStep resolveAttributes(XmlElement& element);
    static void readValues(const pugi::xml_node& node, XmlElement& element);
    bool hasShape(const pugi::xml_node& node, const NameShape& shape) const;
    static void keepShape(const pugi::xml_node& node, XmlElement& element, NameShape& shape, std::uint64_t scope);
    std::optional<std::string_view> resolve(std::string_view prefix) const;
    void declare(std::string_view prefix, std::string_view uri);
    void leaveScope(std::size_t mark);
    XmlStep refuse(const XmlElement& element, const QString& detail);

    const XmlStartHandler& onStart_;
    ReadResult& result_;
    const std::vector<std::int64_t>* lines_ = nullptr;
    std::size_t nextLine_ = 0;
    std::vector<std::pair<std::string_view, std::string_view>> scope_; // prefix ("" for the default) and URI
    std::uint64_t scopeVersion_ = 1;                                   // changes with every change of scope_
    std::vector<XmlElement> elements_;                                 // one per depth, reused
    std::vector<NameShape> shapes_;                                    // one per depth
    std::vector<std::string_view> prefixes_;                           // of the current element's attributes
};

} // namespace palette
