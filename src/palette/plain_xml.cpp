#include "palette/plain_xml.h"

#include <QStringDecoder>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdint>
#include <cstring>

namespace palette {
namespace {

// The offset of the first byte from 'from' on that the scan must look at (a control, a non-ASCII byte, "<", "&" or
// "]"), or size. Sixteen bytes at a time where SSE2 is there (every x86-64), eight with word tricks elsewhere;
// most of a palette file is plain ASCII between such bytes.
qsizetype nextToLook(const char* data, qsizetype from, qsizetype size) {
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i bracket = _mm_set1_epi8(']');
    const __m128i space = _mm_set1_epi8(0x20);
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // As signed bytes, the non-ASCII ones are negative: one comparison finds them and the controls.
        const __m128i look = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp)),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, bracket), _mm_cmplt_epi8(v, space)));
        if (const int mask = _mm_movemask_epi8(look))
            return i + __builtin_ctz(unsigned(mask));
    }
#else
    constexpr std::uint64_t kOnes = ~std::uint64_t(0) / 255; // 0x0101...01
    constexpr std::uint64_t kHighs = kOnes * 0x80;           // 0x8080...80
    // Whether any of the eight bytes is zero or below n (n <= 128): exact as a yes or no.
    const auto anyZero = [](std::uint64_t x) {
        return (x - kOnes) & ~x & kHighs;
    };
    const auto anyBelow = [](std::uint64_t x, std::uint64_t n) {
        return (x - kOnes * n) & ~x & kHighs;
    };
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x = 0;
        std::memcpy(&x, data + i, 8);
        if (((x & kHighs) | anyBelow(x, 0x20) | anyZero(x ^ (kOnes * '<')) | anyZero(x ^ (kOnes * '&')) |
             anyZero(x ^ (kOnes * ']'))) != 0)
            break;
    }
#endif
    for (; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte < 0x20 || byte >= 0x80 || byte == '<' || byte == '&' || byte == ']')
            return i;
    }
    return size;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAllowedCharacter(std::uint32_t c) {
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0x7F && c <= 0x9F) // C1 controls: left to the guarded reader
        return false;
    return (c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the reference that begins with "&" at text[at], 0 when it is none of the accepted ones.
qsizetype referenceLength(QByteArrayView text, qsizetype at) {
    const QByteArrayView rest = text.sliced(at);
    for (const char* named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (rest.startsWith(named))
            return qsizetype(std::strlen(named));
    if (!rest.startsWith("&#"))
        return 0;
    const bool hex = rest.size() > 2 && rest[2] == 'x';
    const qsizetype first = hex ? 3 : 2;
    // Seven digits hold every allowed character; longer forms (leading zeros) are left to the guarded reader.
    const qsizetype most = hex ? 6 : 7;
    std::uint32_t value = 0;
    qsizetype i = first;
    for (; i < rest.size() && i - first < most; ++i) {
        const char c = rest[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + std::uint32_t(digit);
    }
    if (i == first || i >= rest.size() || rest[i] != ';' || !isAllowedCharacter(value))
        return 0;
    return i + 1;
}

// Whether a run of non-ASCII bytes is well-formed UTF-8 of allowed characters.
bool isPlainUtf8(QByteArrayView run) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(run);
    if (decoder.hasError())
        return false;
    for (const QChar c : decoded) {
        const char16_t unit = c.unicode();
        if ((unit >= 0x80 && unit <= 0x9F) || unit == 0xFFFE || unit == 0xFFFF)
            return false;
    }
    return true;
}

} // namespace

bool PlainXmlScanner::scan(QByteArrayView part) {
    const char* const data = part.data();
    const qsizetype size = part.size();
    for (qsizetype i = nextToLook(data, 0, size); i < size; i = nextToLook(data, i, size)) {
        const char c = data[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            qsizetype end = i + 1;
            while (end < size && static_cast<unsigned char>(data[end]) >= 0x80)
                ++end;
            if (!isPlainUtf8(part.sliced(i, end - i)))
                return false;
            i = end;
            continue;
        }
        if (byte < 0x20 && c != '\t' && c != '\n')
            return false;
        if (c == '<') {
            if (scanned_ + i - lastOpen_ > kMaxPlainGap || i + 1 >= size)
                return false;
            const char after = data[i + 1];
            if (!isAsciiLetter(after) && after != '_' && after != '/')
                return false;
            lastOpen_ = scanned_ + i;
        } else if (c == '&') {
            const qsizetype length = referenceLength(part, i);
            if (length == 0)
                return false;
            i += length;
            continue;
        } else if (c == ']' && part.sliced(i).startsWith("]]>")) {
            return false;
        }
        ++i;
    }
    scanned_ += size;
    return true;
}

bool PlainXmlScanner::finish() const {
    return scanned_ - lastOpen_ <= kMaxPlainGap;
}

bool isPlainXmlText(QByteArrayView text) {
    PlainXmlScanner scanner;
    return scanner.scan(text) && scanner.finish();
}

qsizetype plainRootStart(QByteArrayView text) {
    qsizetype at = 0;
    if (text.startsWith("<?xml")) {
        // Exactly the common declaration: anything else (another version, encoding or standalone) is left to the
        // guarded reader, which knows all the rules.
        static const char* const declarations[] = {
            "<?xml version=\"1.0\"?>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
            "<?xml version='1.0'?>",
            "<?xml version='1.0' encoding='UTF-8'?>",
            "<?xml version='1.0' encoding='utf-8'?>",
        };
        for (const char* declaration : declarations) {
            if (text.startsWith(declaration)) {
                at = qsizetype(std::strlen(declaration));
                break;
            }
        }
        if (at == 0)
            return -1;
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n'))
        ++at;
    if (at >= text.size() || text[at] != '<')
        return -1;
    return at;
}

} // namespace palette
