#pragma once

#include "palette/palette.h"
#include "palette/xml_scanner.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The one XML reading of every XML palette format (SOC, Scribus, KPL's colorset.xml): XML 1.0 with namespaces in
// UTF-8 only, no DTD, no entity but the five predefined ones, no nesting deeper than kMaxXmlDepth, no token longer
// than kMaxLineBytes; every refusal names its line. The bytes are checked by XmlScanner (xml_scanner.h) and parsed
// by pugixml in pieces of a few MiB of the root's content, each inside copies of the start tags open around it, so
// one piece's tree lives at a time whatever the file's size. Each start element goes to the format's handler, in
// document order.
namespace palette {

// Views into the piece being read, valid during one call. Names and values are UTF-8, values with their
// references resolved and their white space normalised as XML does; an unprefixed attribute has no namespace.
struct XmlAttribute {
    std::string_view qualifiedName;
    std::string_view localName;
    std::string_view namespaceUri;
    std::string_view value;
};

struct XmlElement {
    std::string_view localName;
    std::string_view namespaceUri;
    int depth = 0;         // 1 for the root
    std::int64_t line = 0; // where its start tag begins
    std::vector<XmlAttribute> attributes;

    // Nothing when the element has no such attribute.
    const XmlAttribute* find(std::string_view qualifiedName) const;
    const XmlAttribute* find(std::string_view namespaceUri, std::string_view localName) const;
    // The value, empty when the element has no such attribute.
    std::string_view value(std::string_view qualifiedName) const;
    std::string_view value(std::string_view namespaceUri, std::string_view localName) const;
};

// What a handler says after an element: read on, stop (the sink asked to), or refused (it has put its refusal
// into the result, with refuseAt).
enum class XmlStep { Next, Stop, Refused };
using XmlStartHandler = std::function<XmlStep(const XmlElement&)>;

// The handler's refusal of the file at the element's line.
XmlStep refuseAt(ReadResult& result, const XmlElement& element, const QString& message);

// A piece's copy and its tree stay a small multiple of this, whatever the file's size.
constexpr qsizetype kXmlPieceBytes = 4 << 20;

// How a reading ended: Next when the whole file was read and accepted, Stop when the handler stopped, Refused
// when the file or the handler refused it (the result says why). endLine is the file's last line, where a handler
// refuses what the file lacks at its end.
struct XmlRead {
    XmlStep step = XmlStep::Next;
    std::int64_t endLine = 1;
};

// Hands every start element of the file to onStart in document order. A refusal comes at the first fault in
// document order, whatever the piece size: tests choose small pieces, so that small files are split too.
XmlRead readXml(QByteArrayView bytes, ReadResult& result, const XmlStartHandler& onStart,
                qsizetype pieceBytes = kXmlPieceBytes);

// A format's whole reading of a file into a sink.
using XmlFormatRead = std::function<ReadResult(const EntrySink&)>;

// From this size on, a file is read on a thread of its own while the caller's thread hands its entries to the
// sink (the collection's inserts): the two take about as long each, and overlap. The sink is only ever called on
// the caller's thread.
constexpr qsizetype kXmlThreadBytes = 1 << 20;
ReadResult readXmlFormat(qsizetype fileBytes, const XmlFormatRead& read, const EntrySink& sink);

} // namespace palette
