#pragma once

#include "palette/palette.h"

#include <QByteArrayView>
#include <cstdint>
#include <vector>

// The byte-level half of the XML reading (xml_reader.h): one pass over the file that checks everything pugixml
// lets through and XML 1.0 with namespaces does not (strict UTF-8, characters XML forbids, references, "<" in a
// value, tags that do not match, text or a second element beside the root, no DTD), bounds every token to
// kMaxLineBytes and the nesting to kMaxXmlDepth, counts lines as XML does (LF, CR LF and a lone CR each end one),
// and cuts the root's content into pieces at token boundaries, so that each piece parses on its own inside copies
// of the start tags open around it. Comments, CDATA sections and processing instructions are whole tokens and
// never cut, so a piece holds them whole.
namespace palette {

// Palette files nest three or four levels; a deeper file is hostile or not a palette.
constexpr int kMaxXmlDepth = 16;

// A start tag in the file, kept while its element is open.
struct OpenTag {
    qsizetype start = 0;      // its "<"
    qsizetype end = 0;        // after its ">"
    qsizetype nameLength = 0; // of its qualified name, just after the "<"
};

// A stretch of the root's content: parsed as the open tags at 'from' (copied), the bytes from..to, and end tags
// for what is open at 'to'.
struct XmlPiece {
    qsizetype from = 0;
    qsizetype to = 0;
    std::int64_t line = 1; // at 'from'
    std::vector<OpenTag> openAtFrom;
    std::vector<OpenTag> openAtTo;
    std::vector<std::int64_t> startLines; // of the start tags that begin in from..to, in document order
    bool last = false;                    // the root ends in this piece, or the file is refused after it
};

class XmlScanner {
public:
    // text is the file without its byte order mark and must outlive the scanner; refusals go into result.
    XmlScanner(QByteArrayView text, ReadResult& result) : text_(text), result_(result) {}

    // The next piece of at least pieceBytes (unless the root ends first); false when there is none: the file is
    // refused before any element, or the root is done. A refusal found inside a piece ends the piece before the
    // token it is in and is made only once that piece is read: call refusePending() then, so that what the file
    // holds before it (a handler's own refusal, above all) comes first, whatever the piece size.
    bool nextPiece(qsizetype pieceBytes, XmlPiece& piece);
    // Makes the refusal found while cutting the last piece; false when there is none.
    bool refusePending();
    // The line the scanning has reached: once the root is done, the file's last line.
    std::int64_t line() const { return line_; }

private:
    enum class Found { Token, End, Refused };

    bool prolog();
    bool declaration();
    Found token();
    Found text();
    Found markup();
    Found comment();
    Found cdata();
    Found instruction();
    Found startTag();
    Found endTag();
    bool attributes(qsizetype& at);
    bool attributeValue(qsizetype& at);
    bool name(qsizetype& at);
    bool chars(qsizetype& at, char delimiter, qsizetype end);
    bool reference(qsizetype& at);
    bool utf8(qsizetype& at, std::uint32_t& character);
    bool character(qsizetype& at);
    void space(qsizetype& at);
    bool epilog();
    bool cutOff(qsizetype at, const QString& unterminated);
    bool malformed(const QString& detail);
    bool refuse(std::int64_t line, const QString& message);

    QByteArrayView text_;
    ReadResult& result_;
    qsizetype at_ = 0;         // the next token's first byte
    std::int64_t line_ = 1;    // at at_
    qsizetype tokenStart_ = 0; // of the token being read
    std::int64_t tokenLine_ = 1;
    std::int64_t scanLine_ = 1; // while a token is read
    std::vector<OpenTag> open_;
    std::vector<std::int64_t>* startLines_ = nullptr;
    bool rootSeen_ = false;
    bool started_ = false;
    std::int64_t pendingLine_ = 0; // a refusal found, to be made after the piece before it
    QString pendingMessage_;
};

} // namespace palette
