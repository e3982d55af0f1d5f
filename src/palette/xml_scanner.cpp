/*
 * Checks an XML file's bytes in one forward pass and cuts the root's content into pieces at token
 * boundaries. nextPiece drives it: its first call reads the prolog, then each call reads whole
 * tokens through token(), which hands off to text() or markup() and moves at_ and line_ on only
 * when the token is accepted. Start and end tags push and pop open_, which nextPiece copies into
 * each piece, and startLines_ points into the current piece so that startTag records its lines
 * there. Every check reports through refuse, which keeps only the first refusal as pending;
 * nextPiece makes it at once only for the prolog, otherwise refusePending makes it after the
 * caller has read the piece before it.
 */
#include "palette/xml_scanner.h"

#include "palette/text_input.h"
#include "palette/xml_bytes.h"
#include "palette/xml_declaration.h"

#include <array>
#include <cstring>

namespace palette {
namespace {

QString notXml(const QString& detail) {
    return QStringLiteral("kein gültiges XML: %1").arg(detail);
}

QString forbiddenCharacter(std::uint32_t character) {
    return QStringLiteral("unzulässiges Zeichen U+%1")
        .arg(QString::number(character, 16).toUpper(), 4, QLatin1Char('0'));
}

QString dtdMessage() {
    return QStringLiteral("DTD und eigene Entitäten werden nicht angenommen");
}

} // namespace

// Keeps only the first refusal, so a later fault never hides an earlier one; a pending line of 0
// means none, as lines count from 1. Returning false lets checks end with "return refuse(...)".
bool XmlScanner::refuse(std::int64_t line, const QString& message) {
    if (pendingLine_ == 0) {
        pendingLine_ = line;
        pendingMessage_ = message;
    }
    return false;
}

// The line is scanLine_, where the scan stands inside the token, not where the token began.
bool XmlScanner::malformed(const QString& detail) {
    return refuse(scanLine_, notXml(detail));
}

// pendingLine_ is not cleared here, so nextPiece keeps returning false afterwards.
bool XmlScanner::refusePending() {
    if (pendingLine_ == 0)
        return false;
    failLine(result_, pendingLine_, pendingMessage_);
    return true;
}

// The token ran into its bound without its end: too long when the file goes on, else cut off by the file's end.
// Always false; a refusal made before stands.
bool XmlScanner::cutOff(qsizetype at, const QString& unterminated) {
    if (pendingLine_ != 0)
        return false;
    if (at < text_.size())
        return refuse(tokenLine_, tooLongMessage());
    return malformed(unterminated);
}

// One UTF-8 sequence of a character XML allows, at at (a byte from 0x80 on); at goes past it.
bool XmlScanner::utf8(qsizetype& at, std::uint32_t& character) {
    // A length of 0 means the bytes form no valid UTF-8 sequence.
    const int length = decodeUtf8Character(text_, at, character);
    if (length == 0)
        return refuse(scanLine_, invalidUtf8Message() + QStringLiteral(" (nur UTF-8)"));
    at += length;
    if (!isXmlCharacter(character))
        return malformed(forbiddenCharacter(character));
    return true;
}

// One character of any kind at at, lines counted; at goes past it.
bool XmlScanner::character(qsizetype& at) {
    const char c = text_[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
        std::uint32_t decoded = 0;
        return utf8(at, decoded);
    }
    // Control characters other than tab, LF and CR are no XML characters.
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
        return malformed(forbiddenCharacter(byte));
    // LF, CR LF and a lone CR each end a line.
    if (c == '\n' || (c == '\r' && (at + 1 >= text_.size() || text_[at + 1] != '\n')))
        ++scanLine_;
    ++at;
    return true;
}

// Passes over characters up to the next "<", "&", "]" or delimiter, or to the end of the token's bound.
bool XmlScanner::chars(qsizetype& at, char delimiter, qsizetype end) {
    const char* data = text_.data();
    for (;;) {
        // Only the bytes nextSpecial stops at are looked at here: a stopper ends the run, any
        // other goes through character, which checks it and counts a line end.
        at = nextSpecial(data, at, end, delimiter);
        if (at >= end)
            return true;
        const char c = data[at];
        if (c == '<' || c == '&' || c == ']' || c == delimiter)
            return true;
        if (!character(at))
            return false;
    }
}

void XmlScanner::space(qsizetype& at) {
    if (at < text_.size() && text_[at] > ' ')
        return; // most often there is none, or it is the one space between attributes
    for (; at < text_.size(); ++at) {
        const char c = text_[at];
        // CR is passed as space; the line is counted by the same CR LF rule as in character.
        if (c == '\n' || (c == '\r' && (at + 1 >= text_.size() || text_[at + 1] != '\n')))
            ++scanLine_;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
    }
}

// A name at at, by XML's rules; at goes past it.
bool XmlScanner::name(qsizetype& at) {
    const qsizetype start = at;
    const qsizetype size = text_.size();
    const char* data = text_.data();
    while (at < size) {
        const char c = data[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            // Only name-start classes count at the first byte, so "1a" is no name.
            if ((classOf(c) & (at == start ? kNameStart : kNameChar)) == 0)
                break;
            at = asciiNameEnd(data, at + 1, size);
            continue;
        }
        qsizetype next = at;
        std::uint32_t decoded = 0;
        // A byte from 0x80 on must be valid UTF-8 even where it would end the name; an invalid one
        // is refused here.
        if (!utf8(next, decoded))
            return false;
        if (!(at == start ? isXmlNameStart(decoded) : isXmlNameChar(decoded)))
            break;
        at = next;
    }
    // An empty name is refused; malformed returns false, so the whole expression is false.
    return at > start || malformed(QStringLiteral("ein Name fehlt oder ist fehlerhaft"));
}

// A reference at at (its "&"): one of the five predefined entities or a character reference to a character XML
// allows; at goes past it.
bool XmlScanner::reference(qsizetype& at) {
    const QByteArrayView rest = text_.sliced(at, std::min<qsizetype>(text_.size() - at, 16));
    const QString broken = QStringLiteral("ein „&“ ohne gültigen Verweis");
    if (rest.startsWith("&#")) {
        // Only a lower-case "x" makes it hex: "&#X41;" reads no digit at i == 2 and is refused as
        // broken.
        const bool hex = rest.size() > 2 && rest[2] == 'x';
        std::uint32_t value = 0;
        qsizetype i = hex ? 3 : 2;
        const qsizetype first = i;
        qsizetype end = at + i;
        // The digit run is bounded to kMaxLineBytes from the "&".
        for (; end < text_.size() && end - at < kMaxLineBytes; ++end, ++i) {
            const char c = text_[end];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            // Saturates at 0x110000, one past U+10FFFF, so no run of digits overflows:
            // "&#99999999999;" stays 0x110000 and fails the character test below.
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + std::uint32_t(digit), 0x110000);
        }
        // At least one digit and a ";" right after them: "&#;" and "&#65 " are both broken.
        if (i == first || end >= text_.size() || text_[end] != ';')
            return malformed(broken);
        if (!isXmlCharacter(value))
            return malformed(QStringLiteral("Verweis auf ein unzulässiges Zeichen"));
        at = end + 1;
        return true;
    }
    for (const char* named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (rest.startsWith(named)) {
            at += qsizetype(std::strlen(named));
            return true;
        }
    }
    // A well-formed "&name;" that is none of the five gets the DTD refusal rather than the generic
    // one.
    qsizetype end = at + 1;
    if (end < text_.size() && (isAsciiNameStart(text_[end]) || static_cast<unsigned char>(text_[end]) >= 0x80) &&
        name(end) && end < text_.size() && text_[end] == ';')
        return refuse(scanLine_, dtdMessage()); // an entity only a DTD could declare
    // name may already have refused bad UTF-8; that refusal stands.
    return pendingLine_ != 0 ? false : malformed(broken);
}

XmlScanner::Found XmlScanner::text() {
    // Every token is bounded to kMaxLineBytes from its first byte.
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    qsizetype at = at_;
    if (open_.empty()) {
        // Beside the root, only white space.
        while (at < end && isXmlSpace(text_[at]))
            character(at);
        if (at < end && text_[at] != '<') {
            // A byte that is no character at all is refused as that.
            std::uint32_t decoded = 0;
            qsizetype next = at;
            // An ASCII byte or a valid character is stray text; an invalid sequence was already
            // refused by utf8, whose message is kept.
            if (static_cast<unsigned char>(text_[at]) < 0x80 || utf8(next, decoded))
                malformed(QStringLiteral("Text außerhalb des Wurzelelements"));
            return Found::Refused;
        }
    } else {
        // Most text between elements is a line end and indentation.
        for (; at < end && (text_[at] == '\n' || text_[at] == ' ' || text_[at] == '\t'); ++at)
            scanLine_ += text_[at] == '\n' ? 1 : 0;
        // The loop stops at "<", which ends the text token, or at the bound; a "]" that does not
        // begin "]]>" is passed by one byte.
        while (chars(at, '<', end) && at < end && text_[at] != '<') {
            if (text_[at] == '&') {
                if (!reference(at))
                    return Found::Refused;
            } else if (text_.sliced(at).startsWith("]]>")) {
                malformed(QStringLiteral("„]]>“ im Text"));
                return Found::Refused;
            } else {
                ++at;
            }
        }
        // chars may have refused a character, which also ends the loop.
        if (pendingLine_ != 0)
            return Found::Refused;
    }
    // Text that fills its whole bound while the file goes on is too long; text reaching the file's
    // end is accepted and left to the caller, which refuses what is still open or missing.
    if (at >= end && end < text_.size()) {
        refuse(tokenLine_, tooLongMessage());
        return Found::Refused;
    }
    at_ = at;
    return Found::Token;
}

// Comments, CDATA sections and processing instructions: characters up to their closing text.
XmlScanner::Found XmlScanner::comment() {
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    qsizetype at = at_ + 4;
    while (chars(at, '-', end) && at < end) {
        // "--" may only begin "-->": in "<!-- a--->" the scan stops at the first "--" of "---",
        // which is not followed by ">", and refuses it.
        if (text_.sliced(at).startsWith("--")) {
            if (!text_.sliced(at).startsWith("-->")) {
                malformed(QStringLiteral("„--“ in einem Kommentar"));
                return Found::Refused;
            }
            // The "-->" may begin just before the bound and end past it; token() refuses such a
            // token afterwards.
            at_ = at + 3;
            return Found::Token;
        }
        ++at;
    }
    cutOff(at, QStringLiteral("ein Kommentar ist nicht abgeschlossen"));
    return Found::Refused;
}

XmlScanner::Found XmlScanner::cdata() {
    // CDATA is only content, so outside the root it is refused at once.
    if (open_.empty()) {
        malformed(QStringLiteral("CDATA außerhalb des Wurzelelements"));
        return Found::Refused;
    }
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    qsizetype at = at_ + 9;
    while (chars(at, ']', end) && at < end) {
        if (text_.sliced(at).startsWith("]]>")) {
            at_ = at + 3;
            return Found::Token;
        }
        ++at;
    }
    cutOff(at, QStringLiteral("ein CDATA-Abschnitt ist nicht abgeschlossen"));
    return Found::Refused;
}

XmlScanner::Found XmlScanner::instruction() {
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    qsizetype at = at_ + 2;
    const qsizetype target = at;
    if (!name(at))
        return Found::Refused;
    // "xml" in any case is reserved: the declaration, which only the file's first bytes may hold.
    if (at - target == 3 && text_.sliced(target, 3).toByteArray().toLower() == "xml") {
        malformed(QStringLiteral("eine XML-Deklaration steht nicht am Anfang"));
        return Found::Refused;
    }
    // The target must be followed by white space or "?>": "<?pi!x?>" is refused.
    if (at < end && !isXmlSpace(text_[at]) && !text_.sliced(at).startsWith("?>")) {
        malformed(QStringLiteral("eine Verarbeitungsanweisung ist fehlerhaft"));
        return Found::Refused;
    }
    while (chars(at, '?', end) && at < end) {
        if (text_.sliced(at).startsWith("?>")) {
            at_ = at + 2;
            return Found::Token;
        }
        ++at;
    }
    cutOff(at, QStringLiteral("eine Verarbeitungsanweisung ist nicht abgeschlossen"));
    return Found::Refused;
}

// A quoted value at at (its quote); at goes past the closing quote.
bool XmlScanner::attributeValue(qsizetype& at) {
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    // Only the opening kind of quote ends the value, so the other kind may stand inside it.
    const char quote = text_[at++];
    while (chars(at, quote, end) && at < end) {
        const char c = text_[at];
        if (c == quote) {
            ++at;
            return true;
        }
        if (c == '<')
            return malformed(QStringLiteral("„<“ in einem Attributwert"));
        if (c == '&') {
            if (!reference(at))
                return false;
        } else {
            ++at;
        }
    }
    return cutOff(at, QStringLiteral("ein Attributwert ist nicht abgeschlossen"));
}

// The attributes of a start tag and its end; at goes past the ">".
bool XmlScanner::attributes(qsizetype& at) {
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    for (;;) {
        const qsizetype before = at;
        space(at);
        if (at >= end)
            return cutOff(at, QStringLiteral("ein Tag ist nicht abgeschlossen"));
        // Returns with at on the ">" or the "/" of "/>"; startTag steps over it.
        if (text_[at] == '>' || (text_[at] == '/' && at + 1 < text_.size() && text_[at + 1] == '>'))
            return true;
        // at == before means nothing separated this name from the tag's name or the previous
        // value: in <a b="1"c="2"> the c is refused.
        if (at == before || !name(at))
            return pendingLine_ == 0 && malformed(QStringLiteral("ein Attribut ist fehlerhaft"));
        space(at);
        if (at >= end || text_[at] != '=')
            return malformed(QStringLiteral("einem Attribut fehlt sein Wert"));
        ++at;
        space(at);
        if (at >= end || (text_[at] != '"' && text_[at] != '\''))
            return malformed(QStringLiteral("ein Attributwert steht nicht in Anführungszeichen"));
        if (!attributeValue(at))
            return false;
    }
}

XmlScanner::Found XmlScanner::startTag() {
    if (rootSeen_ && open_.empty()) {
        refuse(tokenLine_, notXml(QStringLiteral("ein zweites Wurzelelement")));
        return Found::Refused;
    }
    // With kMaxXmlDepth (16) elements open, the 17th nested start tag is refused; the root counts
    // as the first level.
    if (open_.size() >= std::size_t(kMaxXmlDepth)) {
        refuse(tokenLine_, QStringLiteral("zu tief verschachtelt (mehr als %1 Ebenen)").arg(kMaxXmlDepth));
        return Found::Refused;
    }
    qsizetype nameLength = 0;
    // A negative result leaves the tag to the full checks below, which end with at past the ">" as
    // the other path does.
    qsizetype at =
        plainStartTagEnd(text_.data(), at_ + 1, std::min(text_.size(), tokenStart_ + kMaxLineBytes), nameLength);
    if (at < 0) {
        at = at_ + 1;
        if (!name(at))
            return Found::Refused;
        nameLength = at - at_ - 1;
        if (!attributes(at))
            return Found::Refused;
        at += text_[at] == '/' ? 2 : 1;
    }
    // at is past the ">", so at - 2 is the byte before it: the "/" in "<a/>".
    const bool empty = text_[at - 2] == '/';
    // Bounded before the element is opened, so that a refused tag leaves nothing open.
    if (at - tokenStart_ > kMaxLineBytes) {
        refuse(tokenLine_, tooLongMessage());
        return Found::Refused;
    }
    rootSeen_ = true;
    if (!empty)
        open_.push_back(OpenTag{at_, at, nameLength});
    // startLines_ is set only while nextPiece cuts a piece.
    if (startLines_)
        startLines_->push_back(tokenLine_);
    at_ = at;
    return Found::Token;
}

XmlScanner::Found XmlScanner::endTag() {
    qsizetype at = at_ + 2;
    if (!name(at))
        return Found::Refused;
    const QByteArrayView endName = text_.sliced(at_ + 2, at - at_ - 2);
    space(at);
    if (at >= text_.size() || text_[at] != '>') {
        malformed(QStringLiteral("ein End-Tag ist fehlerhaft"));
        return Found::Refused;
    }
    if (at + 1 - tokenStart_ > kMaxLineBytes) {
        refuse(tokenLine_, tooLongMessage());
        return Found::Refused;
    }
    // The end tag must repeat the innermost open tag's qualified name byte for byte; with nothing
    // open, as after the root, every end tag is refused.
    if (open_.empty() || text_.sliced(open_.back().start + 1, open_.back().nameLength) != endName) {
        refuse(tokenLine_, notXml(QStringLiteral("ein End-Tag passt nicht zum offenen Element")));
        return Found::Refused;
    }
    open_.pop_back();
    at_ = at + 1;
    return Found::Token;
}

XmlScanner::Found XmlScanner::markup() {
    // A "<" at the file's end reads 0 here and fails as a start tag without a name.
    const char second = at_ + 1 < text_.size() ? text_[at_ + 1] : 0;
    if (second != '!' && second != '?' && second != '/')
        return startTag();
    const QByteArrayView rest = text_.sliced(at_);
    if (rest.startsWith("<!--"))
        return comment();
    if (rest.startsWith("<![CDATA["))
        return cdata();
    if (rest.startsWith("<!DOCTYPE")) {
        refuse(tokenLine_, dtdMessage());
        return Found::Refused;
    }
    if (rest.startsWith("<?"))
        return instruction();
    if (rest.startsWith("</"))
        return endTag();
    if (rest.startsWith("<!")) {
        malformed(QStringLiteral("ein „<!“ ist fehlerhaft"));
        return Found::Refused;
    }
    return startTag();
}

// One token at at_: on success at_ and line_ go past it.
XmlScanner::Found XmlScanner::token() {
    // tokenLine_ is kept for refusals of the whole token, while scanLine_ moves through it for
    // refusals at one character.
    tokenStart_ = at_;
    tokenLine_ = line_;
    scanLine_ = line_;
    const Found found = text_[at_] == '<' ? markup() : text();
    if (found == Found::Token) {
        // Catches closing text that runs past the bound; at_ goes back so the piece ends before
        // this token.
        if (at_ - tokenStart_ > kMaxLineBytes) {
            refuse(tokenLine_, tooLongMessage());
            at_ = tokenStart_;
            return Found::Refused;
        }
        // line_ takes the scanned lines only on acceptance, so after any refusal at_ and line_
        // still mark the refused token's start.
        line_ = scanLine_;
    }
    return found;
}

// The XML declaration at the file's start (xml_declaration.h).
bool XmlScanner::declaration() {
    const XmlDeclaration read = readXmlDeclaration(text_);
    if (!read.refusal.isEmpty())
        return refuse(1, read.refusal);
    at_ = read.end;
    // Counts the declaration's lines by the same LF, CR LF and lone CR rule.
    for (qsizetype i = 0; i < at_; ++i)
        line_ += text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')) ? 1 : 0;
    return true;
}

// Up to the root's start tag: an XML declaration, then white space, comments and processing instructions.
bool XmlScanner::prolog() {
    // This refusal replaces the result directly, outside the pending refusal, so the refusePending
    // that follows finds nothing to make.
    if (auto refused = refusedAsUtf16(text_)) {
        result_ = *refused;
        return false;
    }
    // Only "<?xml" followed by white space is read as the declaration; "<?xml-stylesheet ...?>"
    // passes as an instruction below, while "<?xml?>" is refused there.
    if (text_.startsWith("<?xml") && text_.size() > 5 && isXmlSpace(text_[5]) && !declaration())
        return false;
    while (at_ < text_.size()) {
        const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : 0;
        // The root's start tag is left unread, for nextPiece, so that its line goes into the first
        // piece.
        if (text_[at_] == '<' && next != '!' && next != '?' && next != '/')
            return true;
        if (token() != Found::Token)
            return false;
    }
    return refuse(line_, notXml(QStringLiteral("kein Wurzelelement")));
}

// After the root: white space, comments and processing instructions to the file's end.
bool XmlScanner::epilog() {
    // With the root closed, text() accepts only white space and startTag refuses a second root, so
    // any content refuses here.
    while (at_ < text_.size())
        if (token() != Found::Token)
            return false;
    return true;
}

bool XmlScanner::nextPiece(qsizetype pieceBytes, XmlPiece& piece) {
    if (!started_) {
        started_ = true;
        // The prolog's refusal is made at once, as no piece comes before it.
        if (!prolog()) {
            refusePending();
            return false;
        }
    }
    // After a refusal, or once the root has closed, there are no more pieces.
    if (pendingLine_ != 0 || (rootSeen_ && open_.empty()))
        return false;
    piece.from = at_;
    piece.line = line_;
    // Copied before any token is read, so it holds the tags open at from.
    piece.openAtFrom = open_;
    piece.startLines.clear();
    piece.last = false;
    startLines_ = &piece.startLines;
    for (;;) {
        // The file ended with elements still open: refused at its last line, the piece keeping
        // everything before.
        if (at_ >= text_.size()) {
            refuse(line_, notXml(QStringLiteral("ein Element ist nicht geschlossen")));
            piece.last = true;
            break;
        }
        // A refused token leaves at_ at its start, so the piece ends just before it and the
        // refusal waits for refusePending.
        if (token() != Found::Token) {
            piece.last = true;
            break;
        }
        if (open_.empty()) {
            piece.last = true;
            piece.to = at_;
            piece.openAtTo.clear();
            startLines_ = nullptr;
            // The rest of the file is checked now; its refusal, if any, stays pending while this
            // last piece is still returned.
            epilog();
            return true;
        }
        // A piece ends at the first token boundary at or past pieceBytes, so it may run over by
        // one token: a 300-byte tag beginning 2 bytes short of 4 MiB gives a piece of 4 MiB plus
        // 298 bytes.
        if (at_ - piece.from >= pieceBytes)
            break;
    }
    startLines_ = nullptr;
    piece.to = at_;
    // What is still open at to, so that end tags can close the piece.
    piece.openAtTo = open_;
    return true;
}

} // namespace palette
