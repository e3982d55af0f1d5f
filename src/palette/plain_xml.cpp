#include "palette/plain_xml.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

namespace palette {
namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t(0) / 255; // 0x0101...01
constexpr std::uint64_t kHighs = kOnes * 0x80;           // 0x8080...80

// Whether any of the eight bytes is zero, below n (n <= 128), or has its high bit set: the classic word tricks,
// exact as a yes or no, which is all the scan needs before it looks at the bytes one by one.
constexpr std::uint64_t anyZero(std::uint64_t x) {
    return (x - kOnes) & ~x & kHighs;
}
constexpr std::uint64_t anyBelow(std::uint64_t x, unsigned n) {
    return (x - kOnes * n) & ~x & kHighs;
}

// Whether a word holds a byte the scan must look at: a control, a non-ASCII byte, "<", "&" or "]".
bool needsLook(std::uint64_t word) {
    return ((word & kHighs) | anyBelow(word, 0x20) | anyZero(word ^ (kOnes * '<')) | anyZero(word ^ (kOnes * '&')) |
            anyZero(word ^ (kOnes * ']'))) != 0;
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

bool isPlainXmlText(QByteArrayView text) {
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype lastOpen = 0;
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + i, 8);
            if (!needsLook(word)) {
                i += 8;
                continue;
            }
        }
        const char c = data[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            qsizetype end = i + 1;
            while (end < size && static_cast<unsigned char>(data[end]) >= 0x80)
                ++end;
            if (!isPlainUtf8(text.sliced(i, end - i)))
                return false;
            i = end;
            continue;
        }
        if (byte < 0x20 && c != '\t' && c != '\n')
            return false;
        if (c == '<') {
            if (i - lastOpen > kMaxPlainGap || i + 1 >= size)
                return false;
            const char after = data[i + 1];
            if (!isAsciiLetter(after) && after != '_' && after != '/')
                return false;
            lastOpen = i;
        } else if (c == '&') {
            const qsizetype length = referenceLength(text, i);
            if (length == 0)
                return false;
            i += length;
            continue;
        } else if (c == ']' && text.sliced(i).startsWith("]]>")) {
            return false;
        }
        ++i;
    }
    return size - lastOpen <= kMaxPlainGap;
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
