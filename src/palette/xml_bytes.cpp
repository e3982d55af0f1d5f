/*
 * Gives the XML 1.0 character and name tests for code points, a strict UTF-8 decoder that also
 * returns the character, and two fast scans over bytes. The scans use the byte classes from the
 * header. nextSpecial() jumps over plain ASCII up to the next byte that needs a closer look.
 * plainStartTagEnd() builds on it to step over a simple start tag at once, or reports -1 so the
 * caller reads that tag the slow way.
 */
#include "palette/xml_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace palette {

// XML 1.0's name characters beyond ASCII.
bool isXmlNameStart(std::uint32_t c) {
    // These are only the ranges above ASCII; the ASCII name bytes are covered by kXmlByteClasses.
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isXmlNameChar(std::uint32_t c) {
    // Name characters add the middle dot and two more ranges to the start characters.
    return isXmlNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isXmlCharacter(std::uint32_t c) {
    // Below 0x20, only tab, LF and CR are allowed.
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    // The gaps leave out the surrogates D800–DFFF and FFFE/FFFF.
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

int decodeUtf8Character(QByteArrayView text, qsizetype at, std::uint32_t& character) {
    // Past the end this gives 0, which fails every continuation check, so a cut sequence returns 0
    // without reading outside the view.
    const auto byte = [text](qsizetype i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U;
    };
    const unsigned lead = byte(at);
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // C0, C1 and F5 to FF never start a sequence; C0 and C1 could only start overlong forms.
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
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        // Only the second byte has the narrower range. For example, C3 BC: 0x03 << 6 | 0x3C gives
        // U+00FC, length 2. On failure, character may already have been changed.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        character = (character << 6) | (next & 0x3F);
    }
    return length;
}

// Sixteen bytes at a time where SSE2 is there (every x86-64): most of a palette file is plain ASCII between such
// bytes.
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
        // Each lane sets one bit of the mask, so the lowest set bit is the first special byte in
        // these 16.
        if (const int mask = _mm_movemask_epi8(look))
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    // This handles the last bytes, fewer than 16, or the whole range when SSE2 is not there.
    for (; i < end; ++i)
        if ((classOf(data[i]) & kSpecial) != 0 || data[i] == delimiter)
            return i;
    return end;
}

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
        // A newline or CR ends the fast path here, so line counting stays with the scanner.
        if (data[at] != ' ' && data[at] != '\t')
            return -1;
        while (at < end && (data[at] == ' ' || data[at] == '\t'))
            ++at;
        // Going back to the top of the loop lets it handle "/>" or ">" after the spaces.
        if (at >= end || data[at] == '>' || data[at] == '/')
            continue;
        if ((classOf(data[at]) & kNameStart) == 0)
            return -1;
        at = asciiNameEnd(data, at + 1, end);
        if (at + 1 >= end || data[at] != '=' || (data[at + 1] != '"' && data[at + 1] != '\''))
            return -1;
        const char quote = data[at + 1];
        // With the quote as delimiter, the value ends at its closing quote. Any control, non-ASCII
        // byte, "<", "&" or "]" stops it first, and the tag is then refused by the check below.
        at = nextSpecial(data, at + 2, end, quote);
        if (at >= end || data[at] != quote)
            return -1;
        ++at;
    }
}

} // namespace palette
