#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>

// The byte and character rules of XML 1.0 that the XML scanner (xml_scanner.h) looks up for every byte of a file,
// and the quick scans over runs of plain ASCII that most of a palette file is.
namespace palette {

// What each byte is to the scanner: names and white space are read byte by byte.
enum XmlByteClass : std::uint8_t {
    kNameStart = 1, // an ASCII letter, "_" or ":"
    kNameChar = 2,  // kNameStart, a digit, "-" or "."
    kSpecial = 4,   // a byte a character scan stops at: a control, non-ASCII, "<", "&" or "]"
};

inline constexpr std::array<std::uint8_t, 256> kXmlByteClasses = [] {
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

inline std::uint8_t classOf(char c) {
    return kXmlByteClasses[static_cast<unsigned char>(c)];
}

inline bool isAsciiNameStart(char c) {
    return (classOf(c) & kNameStart) != 0;
}

inline bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// XML 1.0's name characters beyond ASCII.
bool isXmlNameStart(std::uint32_t c);
bool isXmlNameChar(std::uint32_t c);
// A character XML allows in a document: no control but tab, LF and CR, no surrogate, no U+FFFE or U+FFFF.
bool isXmlCharacter(std::uint32_t c);

// The length of the well-formed UTF-8 sequence at 'at' (no overlong form, no surrogate, nothing beyond
// U+10FFFF) with its character; 0 when the bytes there are no such sequence.
int decodeUtf8Character(QByteArrayView text, qsizetype at, std::uint32_t& character);

// The end of the run of ASCII name characters from 'from' on; names are short.
inline qsizetype asciiNameEnd(const char* data, qsizetype from, qsizetype end) {
    qsizetype i = from;
    while (i < end && (classOf(data[i]) & kNameChar) != 0)
        ++i;
    return i;
}

// The offset of the first byte from 'from' on that a character scan must look at (kSpecial or the delimiter), or
// end.
qsizetype nextSpecial(const char* data, qsizetype from, qsizetype end, char delimiter);

// The end of the start tag whose name begins at 'at' (after its "<") when it has the common shape: ASCII names,
// spaces or tabs between attributes, "=" right after each name, values of ASCII characters but "<", "&" and "]";
// -1 for any other tag, which the scanner then reads in full with its line counting and its refusals.
qsizetype plainStartTagEnd(const char* data, qsizetype at, qsizetype end, qsizetype& nameLength);

} // namespace palette
