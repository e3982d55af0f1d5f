#include "core/utf8_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace core {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The multi-byte sequence starting at bytes[i] (a byte of 0x80 or above): its length, with its code point in
// 'codePoint', or 0 when SQLite would not read it the textbook way.
int sequenceAt(const unsigned char* bytes, int count, int i, char32_t& codePoint) {
    const unsigned char lead = bytes[i];
    int length = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return 0; // a stray continuation byte, or a lead byte no valid sequence starts with
    }
    if (count - i < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(bytes[i + k]))
            return 0;
        codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate || codePoint == 0xFFFE || codePoint == 0xFFFF)
        return 0;
    return length;
}

} // namespace

bool appendWellFormedUtf8(QString& target, const unsigned char* bytes, int count) {
    const qsizetype start = target.size();
    target.resize(start + count); // UTF-16 never needs more units than UTF-8 has bytes
    char16_t* out = reinterpret_cast<char16_t*>(target.data()) + start;

    int i = 0;
    while (i < count) {
        if (bytes[i] < 0x80) {
            *out++ = bytes[i++];
            continue;
        }
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, count, i, codePoint);
        if (length == 0) {
            target.truncate(start);
            return false;
        }
        if (codePoint < 0x10000) {
            *out++ = char16_t(codePoint);
        } else {
            *out++ = char16_t(0xD800 + ((codePoint - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        i += length;
    }
    target.truncate(out - reinterpret_cast<char16_t*>(target.data()));
    return true;
}

namespace {

std::uint64_t wordAt(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080ull;

// Where the first byte of 0x80 or above lies at or after 'i', or 'count'. ASCII is skipped a word at a time.
int nextNonAscii(const unsigned char* bytes, int count, int i) {
    for (; count - i >= 8; i += 8) {
        const std::uint64_t high = wordAt(bytes + i) & kHighBits;
        if (high != 0) {
            const int bit =
                std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
            return i + bit / 8;
        }
    }
    while (i < count && bytes[i] < 0x80)
        ++i;
    return i;
}

} // namespace

int wellFormedSequenceAt(const unsigned char* bytes, int count, int i) {
    if (bytes[i] < 0x80)
        return 1;
    char32_t codePoint = 0;
    return sequenceAt(bytes, count, i, codePoint);
}

bool isWellFormedUtf8(const unsigned char* bytes, int count) {
    for (int i = nextNonAscii(bytes, count, 0); i < count; i = nextNonAscii(bytes, count, i)) {
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, count, i, codePoint);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace core
