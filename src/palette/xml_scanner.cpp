#include "palette/xml_scanner.h"

#include "core/shown_text.h"
#include "palette/text_input.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>
#include <cstring>

namespace palette {
namespace {

// What each byte is to the scanner, looked up once per byte: names and white space are read byte by byte.
enum ByteClass : std::uint8_t {
    kNameStart = 1, // an ASCII letter, "_" or ":"
    kNameChar = 2,  // kNameStart, a digit, "-" or "."
    kSpecial = 4,   // a byte the character scan stops at: a control, non-ASCII, "<", "&" or "]"
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool special = c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == ']';
        classes[std::size_t(c)] =
            std::uint8_t((start ? kNameStart : 0) | (name ? kNameChar : 0) | (special ? kSpecial : 0));
    }
    return classes;
}();

std::uint8_t classOf(char c) {
    return kByteClasses[static_cast<unsigned char>(c)];
}

bool isAsciiNameStart(char c) {
    return (classOf(c) & kNameStart) != 0;
}

// XML 1.0's name characters beyond ASCII.
bool isNameStart(std::uint32_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(std::uint32_t c) {
    return isNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isAllowedCharacter(std::uint32_t c) {
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the run of ASCII name characters from 'from' on (letters, digits, "_", ":", "-", "."): every
// element and attribute has its name read, and names are short.
inline qsizetype asciiNameEnd(const char* data, qsizetype from, qsizetype end) {
    qsizetype i = from;
    while (i < end && (classOf(data[i]) & kNameChar) != 0)
        ++i;
    return i;
}

// The offset of the first byte from 'from' on that a character scan must look at (a control, a non-ASCII byte,
// "<", "&", "]" or the delimiter), or end. Sixteen bytes at a time where SSE2 is there (every x86-64): most of a
// palette file is plain ASCII between such bytes.
qsizetype nextSpecial(const char* data, qsizetype from, qsizetype end, char delimiter) {
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i bracket = _mm_set1_epi8(']');
    const __m128i other = _mm_set1_epi8(delimiter);
    const __m128i space = _mm_set1_epi8(0x20);
    for (; i + 16 <= end; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // As signed bytes, the non-ASCII ones are negative: one comparison finds them and the controls.
        const __m128i look = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, bracket), _mm_cmpeq_epi8(v, other)), _mm_cmplt_epi8(v, space)));
        if (const int mask = _mm_movemask_epi8(look))
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; i < end; ++i)
        if ((classOf(data[i]) & kSpecial) != 0 || data[i] == delimiter)
            return i;
    return end;
}

// The end of the start tag whose name begins at 'at' (after its "<") when it has the common shape: ASCII names,
// spaces or tabs between attributes, "=" right after each name, values of ASCII characters but "<" and "&" and
// "]"; -1 for any other tag, which the full reading then takes with its line counting and its refusals.
qsizetype plainStartTagEnd(const char* data, qsizetype at, qsizetype end, qsizetype& nameLength) {
    const qsizetype nameStart = at;
    if (at >= end || (classOf(data[at]) & kNameStart) == 0)
        return -1;
    at = asciiNameEnd(data, at + 1, end);
    nameLength = at - nameStart;
    for (;;) {
        if (at >= end)
            return -1;
        if (data[at] == '>')
            return at + 1;
        if (data[at] == '/')
            return at + 1 < end && data[at + 1] == '>' ? at + 2 : -1;
        if (data[at] != ' ' && data[at] != '\t')
            return -1;
        while (at < end && (data[at] == ' ' || data[at] == '\t'))
            ++at;
        if (at >= end || data[at] == '>' || data[at] == '/')
            continue;
        if ((classOf(data[at]) & kNameStart) == 0)
            return -1;
        at = asciiNameEnd(data, at + 1, end);
        if (at + 1 >= end || data[at] != '=' || (data[at + 1] != '"' && data[at + 1] != '\''))
            return -1;
        const char quote = data[at + 1];
        at = nextSpecial(data, at + 2, end, quote);
        if (at >= end || data[at] != quote)
            return -1;
        ++at;
    }
}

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

bool XmlScanner::refuse(std::int64_t line, const QString& message) {
    if (pendingLine_ == 0) {
        pendingLine_ = line;
        pendingMessage_ = message;
    }
    return false;
}

bool XmlScanner::malformed(const QString& detail) {
    return refuse(scanLine_, notXml(detail));
}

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
    const auto byte = [this](qsizetype i) {
        return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0U;
    };
    const unsigned lead = byte(at);
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return refuse(scanLine_, invalidUtf8Message() + QStringLiteral(" (nur UTF-8)"));
    }
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return refuse(scanLine_, invalidUtf8Message() + QStringLiteral(" (nur UTF-8)"));
        character = (character << 6) | (next & 0x3F);
    }
    at += length;
    if (!isAllowedCharacter(character))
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
            if ((classOf(c) & (at == start ? kNameStart : kNameChar)) == 0)
                break;
            at = asciiNameEnd(data, at + 1, size);
            continue;
        }
        qsizetype next = at;
        std::uint32_t decoded = 0;
        if (!utf8(next, decoded))
            return false;
        if (!(at == start ? isNameStart(decoded) : isNameChar(decoded)))
            break;
        at = next;
    }
    return at > start || malformed(QStringLiteral("ein Name fehlt oder ist fehlerhaft"));
}

// A reference at at (its "&"): one of the five predefined entities or a character reference to a character XML
// allows; at goes past it.
bool XmlScanner::reference(qsizetype& at) {
    const QByteArrayView rest = text_.sliced(at, std::min<qsizetype>(text_.size() - at, 16));
    const QString broken = QStringLiteral("ein „&“ ohne gültigen Verweis");
    if (rest.startsWith("&#")) {
        const bool hex = rest.size() > 2 && rest[2] == 'x';
        std::uint32_t value = 0;
        qsizetype i = hex ? 3 : 2;
        const qsizetype first = i;
        qsizetype end = at + i;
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
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + std::uint32_t(digit), 0x110000);
        }
        if (i == first || end >= text_.size() || text_[end] != ';')
            return malformed(broken);
        if (!isAllowedCharacter(value))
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
    qsizetype end = at + 1;
    if (end < text_.size() && (isAsciiNameStart(text_[end]) || static_cast<unsigned char>(text_[end]) >= 0x80) &&
        name(end) && end < text_.size() && text_[end] == ';')
        return refuse(scanLine_, dtdMessage()); // an entity only a DTD could declare
    return pendingLine_ != 0 ? false : malformed(broken);
}

XmlScanner::Found XmlScanner::text() {
    const qsizetype end = std::min(text_.size(), tokenStart_ + kMaxLineBytes);
    qsizetype at = at_;
    if (open_.empty()) {
        // Beside the root, only white space.
        while (at < end && isSpace(text_[at]))
            character(at);
        if (at < end && text_[at] != '<') {
            // A byte that is no character at all is refused as that.
            std::uint32_t decoded = 0;
            qsizetype next = at;
            if (static_cast<unsigned char>(text_[at]) < 0x80 || utf8(next, decoded))
                malformed(QStringLiteral("Text außerhalb des Wurzelelements"));
            return Found::Refused;
        }
    } else {
        // Most text between elements is a line end and indentation.
        for (; at < end && (text_[at] == '\n' || text_[at] == ' ' || text_[at] == '\t'); ++at)
            scanLine_ += text_[at] == '\n' ? 1 : 0;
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
        if (pendingLine_ != 0)
            return Found::Refused;
    }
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
        if (text_.sliced(at).startsWith("--")) {
            if (!text_.sliced(at).startsWith("-->")) {
                malformed(QStringLiteral("„--“ in einem Kommentar"));
                return Found::Refused;
            }
            at_ = at + 3;
            return Found::Token;
        }
        ++at;
    }
    cutOff(at, QStringLiteral("ein Kommentar ist nicht abgeschlossen"));
    return Found::Refused;
}

XmlScanner::Found XmlScanner::cdata() {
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
    if (at < end && !isSpace(text_[at]) && !text_.sliced(at).startsWith("?>")) {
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
        if (text_[at] == '>' || (text_[at] == '/' && at + 1 < text_.size() && text_[at + 1] == '>'))
            return true;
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
    if (open_.size() >= std::size_t(kMaxXmlDepth)) {
        refuse(tokenLine_, QStringLiteral("zu tief verschachtelt (mehr als %1 Ebenen)").arg(kMaxXmlDepth));
        return Found::Refused;
    }
    qsizetype nameLength = 0;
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
    const bool empty = text_[at - 2] == '/';
    // Bounded before the element is opened, so that a refused tag leaves nothing open.
    if (at - tokenStart_ > kMaxLineBytes) {
        refuse(tokenLine_, tooLongMessage());
        return Found::Refused;
    }
    rootSeen_ = true;
    if (!empty)
        open_.push_back(OpenTag{at_, at, nameLength});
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
    if (open_.empty() || text_.sliced(open_.back().start + 1, open_.back().nameLength) != endName) {
        refuse(tokenLine_, notXml(QStringLiteral("ein End-Tag passt nicht zum offenen Element")));
        return Found::Refused;
    }
    open_.pop_back();
    at_ = at + 1;
    return Found::Token;
}

XmlScanner::Found XmlScanner::markup() {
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
    tokenStart_ = at_;
    tokenLine_ = line_;
    scanLine_ = line_;
    const Found found = text_[at_] == '<' ? markup() : text();
    if (found == Found::Token) {
        if (at_ - tokenStart_ > kMaxLineBytes) {
            refuse(tokenLine_, tooLongMessage());
            at_ = tokenStart_;
            return Found::Refused;
        }
        line_ = scanLine_;
    }
    return found;
}

// <?xml version="1.0" encoding="…" standalone="…"?> at the file's start: version 1.0, only UTF-8 as encoding.
bool XmlScanner::declaration() {
    const QString broken = QStringLiteral("die XML-Deklaration ist fehlerhaft");
    qsizetype at = 5;
    const qsizetype end = std::min<qsizetype>(text_.size(), 1024);
    int field = 0; // version, encoding, standalone: each may follow only the ones before it
    for (;;) {
        const qsizetype before = at;
        while (at < end && isSpace(text_[at]))
            ++at;
        if (text_.sliced(at).startsWith("?>"))
            break;
        qsizetype nameEnd = at;
        while (nameEnd < end && text_[nameEnd] >= 'a' && text_[nameEnd] <= 'z')
            ++nameEnd;
        const QByteArrayView key = text_.sliced(at, nameEnd - at);
        const int which = key == "version" ? 1 : key == "encoding" ? 2 : key == "standalone" ? 3 : 0;
        at = nameEnd;
        while (at < end && isSpace(text_[at]))
            ++at;
        if (which <= field || (field == 0 && which != 1) || at == before || at >= end || text_[at] != '=')
            return malformed(broken);
        ++at;
        while (at < end && isSpace(text_[at]))
            ++at;
        const char quote = at < end ? text_[at] : 0;
        const qsizetype close = quote == '"' || quote == '\'' ? text_.first(end).indexOf(quote, at + 1) : -1;
        if (close < 0)
            return malformed(broken);
        const QByteArrayView value = text_.sliced(at + 1, close - at - 1);
        at = close + 1;
        field = which;
        if ((which == 1 && value != "1.0") || (which == 3 && value != "yes" && value != "no"))
            return malformed(broken);
        if (which == 2) {
            const QString encoding = QString::fromLatin1(value);
            // Only UTF-8 is read, as the writers write it; any other declared encoding is refused, not guessed at.
            if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0 &&
                encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
                return refuse(1, QStringLiteral("Zeichenkodierung „%1“ wird nicht angenommen (nur UTF-8)")
                                     .arg(core::shownText(encoding)));
        }
    }
    if (field == 0)
        return malformed(broken);
    at_ = at + 2;
    return true;
}

// Up to the root's start tag: an XML declaration, then white space, comments and processing instructions.
bool XmlScanner::prolog() {
    if (auto refused = refusedAsUtf16(text_)) {
        result_ = *refused;
        return false;
    }
    if (text_.startsWith("<?xml") && text_.size() > 5 && isSpace(text_[5]) && !declaration())
        return false;
    while (at_ < text_.size()) {
        const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : 0;
        if (text_[at_] == '<' && next != '!' && next != '?' && next != '/')
            return true;
        if (token() != Found::Token)
            return false;
    }
    return refuse(line_, notXml(QStringLiteral("kein Wurzelelement")));
}

// After the root: white space, comments and processing instructions to the file's end.
bool XmlScanner::epilog() {
    while (at_ < text_.size())
        if (token() != Found::Token)
            return false;
    return true;
}

bool XmlScanner::nextPiece(qsizetype pieceBytes, XmlPiece& piece) {
    if (!started_) {
        started_ = true;
        if (!prolog()) {
            refusePending();
            return false;
        }
    }
    if (pendingLine_ != 0 || (rootSeen_ && open_.empty()))
        return false;
    piece.from = at_;
    piece.line = line_;
    piece.openAtFrom = open_;
    piece.startLines.clear();
    piece.last = false;
    startLines_ = &piece.startLines;
    for (;;) {
        if (at_ >= text_.size()) {
            refuse(line_, notXml(QStringLiteral("ein Element ist nicht geschlossen")));
            piece.last = true;
            break;
        }
        if (token() != Found::Token) {
            piece.last = true;
            break;
        }
        if (open_.empty()) {
            piece.last = true;
            piece.to = at_;
            piece.openAtTo.clear();
            startLines_ = nullptr;
            epilog();
            return true;
        }
        if (at_ - piece.from >= pieceBytes)
            break;
    }
    startLines_ = nullptr;
    piece.to = at_;
    piece.openAtTo = open_;
    return true;
}

} // namespace palette
