/*
 * Reads XML in pieces: the scanner cuts the file, and each piece is parsed by pugixml on its own.
 * fillPiece() makes each piece whole by adding copies of the start tags still open before it and
 * end tags for those it leaves open; pieceLine() maps pugixml's error offsets back to file lines.
 * PieceWalker hands the elements to the format's handler. readXmlFormat() runs large files on a
 * second thread, passing the entries to the caller's sink through an EntryChannel.
 */
#include "palette/xml_reader.h"

#include "palette/entry_channel.h"
#include "palette/text_input.h"
#include "palette/xml_tree_walker.h"

#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <thread>

namespace palette {
namespace {

// The scanner lets through only what pugixml parses, so this is a second line of defence; the words follow
// pugixml's own statuses.
QString parseProblem(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_bad_comment:
        return QStringLiteral("ein Kommentar ist fehlerhaft");
    case pugi::status_bad_cdata:
        return QStringLiteral("ein CDATA-Abschnitt ist fehlerhaft");
    case pugi::status_bad_pi:
        return QStringLiteral("eine Verarbeitungsanweisung ist fehlerhaft");
    case pugi::status_bad_doctype:
        return QStringLiteral("eine Dokumenttyp-Angabe ist fehlerhaft");
    case pugi::status_bad_pcdata:
        return QStringLiteral("ein Text ist fehlerhaft");
    case pugi::status_bad_start_element:
    case pugi::status_unrecognized_tag:
        return QStringLiteral("ein Start-Tag ist fehlerhaft");
    case pugi::status_bad_attribute:
        return QStringLiteral("ein Attribut ist fehlerhaft");
    case pugi::status_bad_end_element:
    case pugi::status_end_element_mismatch:
        return QStringLiteral("ein Element ist nicht geschlossen");
    case pugi::status_no_document_element:
        return QStringLiteral("kein Wurzelelement");
    default:
        return QStringLiteral("die Datei lässt sich nicht lesen");
    }
}

// The buffer a piece is copied into and parsed in place, kept from piece to piece. It is never cleared: every byte
// pugixml reads is copied in first.
class PieceBuffer {
public:
    char* reserve(qsizetype size) {
        if (size > capacity_) {
            // The buffer grows to at least half again its size, so a run of slowly growing pieces
            // does not allocate every time.
            capacity_ = std::max(size, capacity_ + capacity_ / 2);
            // Growing does not keep the old bytes, and the new ones are not zeroed. fillPiece()
            // writes all size bytes before each parse.
            bytes_ = std::make_unique_for_overwrite<char[]>(std::size_t(capacity_));
        }
        size_ = size;
        return bytes_.get();
    }
    char* data() const { return bytes_.get(); }
    qsizetype size() const { return size_; }

private:
    std::unique_ptr<char[]> bytes_;
    qsizetype capacity_ = 0;
    qsizetype size_ = 0;
};

// The piece as pugixml reads it: the open start tags copied, its bytes, end tags for what it leaves open.
qsizetype fillPiece(PieceBuffer& buffer, QByteArrayView text, const XmlPiece& piece) {
    // The length of the copied prefix is returned, so that error offsets can be moved back onto
    // the piece's own bytes.
    qsizetype copied = 0;
    for (const OpenTag& tag : piece.openAtFrom)
        copied += tag.end - tag.start;
    qsizetype size = copied + (piece.to - piece.from);
    for (const OpenTag& tag : piece.openAtTo)
        size += tag.nameLength + 3;
    char* out = buffer.reserve(size);
    const auto put = [&out](QByteArrayView part) {
        std::memcpy(out, part.data(), std::size_t(part.size()));
        out += part.size();
    };
    for (const OpenTag& tag : piece.openAtFrom)
        put(text.sliced(tag.start, tag.end - tag.start));
    put(text.sliced(piece.from, piece.to - piece.from));
    // Reverse order closes the innermost tag first. With "<palette>" open, piece "<c/>" becomes
    // "<palette><c/></palette>", 23 bytes.
    for (auto tag = piece.openAtTo.rbegin(); tag != piece.openAtTo.rend(); ++tag) {
        put("</");
        put(text.sliced(tag->start + 1, tag->nameLength));
        put(">");
    }
    return copied;
}

// The line of a byte pugixml names in the piece, counted as the scanner counts.
std::int64_t pieceLine(QByteArrayView text, const XmlPiece& piece, qsizetype copied, std::ptrdiff_t offset) {
    // The clamp puts an error in the copied prefix onto the piece's first line, and one in the
    // added end tags onto its last line.
    const qsizetype end = piece.from + std::clamp<qsizetype>(qsizetype(offset) - copied, 0, piece.to - piece.from);
    std::int64_t line = piece.line;
    for (qsizetype i = piece.from; i < end; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

} // namespace

// The first attribute with this name wins.
const XmlAttribute* XmlElement::find(std::string_view qualifiedName) const {
    for (const XmlAttribute& attribute : attributes)
        if (attribute.qualifiedName == qualifiedName)
            return &attribute;
    return nullptr;
}

const XmlAttribute* XmlElement::find(std::string_view namespaceUri, std::string_view localName) const {
    for (const XmlAttribute& attribute : attributes)
        if (attribute.localName == localName && attribute.namespaceUri == namespaceUri)
            return &attribute;
    return nullptr;
}

// An empty view stands for both a missing attribute and an empty value.
std::string_view XmlElement::value(std::string_view qualifiedName) const {
    const XmlAttribute* attribute = find(qualifiedName);
    return attribute ? attribute->value : std::string_view();
}

std::string_view XmlElement::value(std::string_view namespaceUri, std::string_view localName) const {
    const XmlAttribute* attribute = find(namespaceUri, localName);
    return attribute ? attribute->value : std::string_view();
}

XmlStep refuseAt(ReadResult& result, const XmlElement& element, const QString& message) {
    failLine(result, element.line, message);
    return XmlStep::Refused;
}

XmlRead readXml(QByteArrayView bytes, ReadResult& result, const XmlStartHandler& onStart, qsizetype pieceBytes) {
    const QByteArrayView text = withoutBom(bytes);
    XmlScanner scanner(text, result);
    PieceWalker walker(onStart, result);
    XmlPiece piece;
    PieceBuffer buffer;
    while (scanner.nextPiece(pieceBytes, piece)) {
        // A piece with no bytes of its own and no open tags has nothing to parse.
        if (piece.to > piece.from || !piece.openAtFrom.empty()) {
            const qsizetype copied = fillPiece(buffer, text, piece);
            pugi::xml_document tree;
            // Parsing in place writes into the buffer, so it is filled again for each piece, and
            // the tree is dropped before the next one.
            const pugi::xml_parse_result parsed = tree.load_buffer_inplace(
                buffer.data(), std::size_t(buffer.size()),
                pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol, pugi::encoding_utf8);
            if (!parsed) {
                failLine(result, pieceLine(text, piece, copied, parsed.offset),
                         QStringLiteral("kein gültiges XML: %1").arg(parseProblem(parsed.status)));
                return {XmlStep::Refused, scanner.line()};
            }
            const XmlStep step = walker.walk(tree.document_element(), piece.openAtFrom.size(), piece.startLines);
            if (step != XmlStep::Next)
                return {step, scanner.line()};
        }
        if (piece.last)
            break;
    }
    // The scanner may still hold a refusal after the last piece.
    if (!result.ok || scanner.refusePending())
        return {XmlStep::Refused, scanner.line()};
    return {XmlStep::Next, scanner.line()};
}

namespace {

// The reading on a thread of its own, its entries handed to the sink on the caller's thread meanwhile.
ReadResult readOnThread(const XmlFormatRead& read, const EntrySink& sink) {
    EntryChannel channel;
    ReadResult result;
    // The thread uses channel and result by reference, so join() must run before this function
    // returns, even when the sink stops early.
    std::thread reading([&] {
        result = read([&channel](core::Entry&& entry) { return channel.put(std::move(entry)); });
        channel.close();
    });
    std::int64_t entries = 0;
    bool stopped = false;
    std::vector<core::Entry> batch;
    while (!stopped && channel.take(batch)) {
        for (core::Entry& entry : batch) {
            ++entries;
            if (!sink(std::move(entry))) {
                stopped = true;
                // stop() lets the reading thread end, so join() below does not wait for the whole
                // file.
                channel.stop();
                break;
            }
        }
    }
    reading.join();
    // Once the sink has stopped, the count and state from the caller's side replace what the
    // thread reported, including any error it met after that point.
    if (stopped) {
        // The reading went on a little past the entry the sink stopped at; what counts is where the sink stopped.
        result.ok = true;
        result.error.clear();
        result.line = 0;
        result.stopped = true;
        result.entries = entries;
    }
    return result;
}

} // namespace

ReadResult readXmlFormat(qsizetype fileBytes, const XmlFormatRead& read, const EntrySink& sink) {
    // Files below kXmlThreadBytes are read on the caller's thread, straight into the sink.
    return fileBytes >= kXmlThreadBytes ? readOnThread(read, sink) : read(sink);
}

} // namespace palette
