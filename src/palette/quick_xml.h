#pragma once

#include "palette/palette.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The quick XML reading of large palette files (SOC, Scribus): pugixml, a fast parser that does not validate, over
// pieces of a few MiB of the root's children, each piece parsed on its own inside a copy of the root's start tag,
// so one piece's tree lives at a time. It reads only what it can vouch for: a file whose bytes are plain
// (plain_xml.h), whose names are plain ASCII names with bound prefixes, no attribute given twice, no attribute
// value holding "<", tab or line feed, nesting within kMaxXmlDepth. For anything else it says "not sure" and the
// format's guarded reader (xml_input.h) reads the file instead: every refusal, and every message and line number
// in one, still comes from the guarded reader alone.
namespace palette {

// Views into the piece being read, valid during one call. Names and values are UTF-8, values with their
// references resolved; the namespace of an unprefixed attribute is empty, as the guarded reader has it.
struct QuickAttribute {
    std::string_view qualifiedName;
    std::string_view localName;
    std::string_view namespaceUri;
    std::string_view value;
};

struct QuickElement {
    std::string_view localName;
    std::string_view namespaceUri;
    int depth = 0; // 1 for the root, as XmlInput::depth()
    std::vector<QuickAttribute> attributes;

    // Nothing when the element has no such attribute.
    const QuickAttribute* find(std::string_view qualifiedName) const;
    const QuickAttribute* find(std::string_view namespaceUri, std::string_view localName) const;
    // The value, empty when the element has no such attribute (as QXmlStreamAttributes::value has it).
    std::string_view value(std::string_view qualifiedName) const;
    std::string_view value(std::string_view namespaceUri, std::string_view localName) const;
};

// What a format's handler says after an element: read on, stop (the sink asked to), or not sure (the guarded
// reader would warn or refuse here, or the handler cannot tell).
enum class QuickStep { Next, Stop, Unsure };
enum class QuickOutcome { Done, Stopped, Unsure };

// A piece's copy and its tree stay a small multiple of this, whatever the file's size.
constexpr qsizetype kQuickPieceBytes = 4 << 20;

// Hands every start element of the file to onStart in document order; Unsure as soon as the file or a handler is.
// Tests choose small pieces, so that small files are split too.
QuickOutcome readQuickXml(QByteArrayView bytes, const std::function<QuickStep(const QuickElement&)>& onStart,
                          qsizetype pieceBytes = kQuickPieceBytes);

// A quick reading: the result, or nothing when it was not sure.
using QuickRead = std::function<std::optional<ReadResult>(const EntrySink&)>;
using GuardedRead = std::function<ReadResult(const EntrySink&)>;

// The quick reading first. When it is not sure, the guarded reading from the start, passing over as many entries
// as the quick one handed out. A file the guarded reading accepts reaches the sink exactly as the guarded reading
// alone gives it: the quick reading's entries are that reading's first ones, each piece checked before its
// entries go out. A file it refuses may have handed out a few entries more than the guarded reading alone
// (which checks UTF-8 64 KiB ahead of its parsing, for one) before the same refusal; a refusal discards them all.
// With onThread, the quick reading runs on a thread of its own while the caller's thread hands its entries to the
// sink (the sink is only ever called on the caller's thread); worth it for large files.
ReadResult readQuickOrGuarded(const QuickRead& quick, const GuardedRead& guarded, const EntrySink& sink, bool onThread);

// From this size on, a file is read quickly on a thread of its own.
constexpr qsizetype kQuickThreadBytes = 1 << 20;

} // namespace palette
