#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

// The colour of a clean "r,g,b" text (core::isCleanColourText) read from its UTF-8 bytes, for scans that meet
// millions of colour texts. A loop over the digits stops after one, two or three of them at random in a
// collection's colours, and each wrong guess of the processor about where it stops costs more than the whole
// reading below, which decides every text by the same few steps on whole words: the text's bytes in two words,
// the commas and digits found in all of them at once, each number taken from its bytes.
namespace core {

namespace clean_colour_detail {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kTopBits = kEveryByte * 0x80;
constexpr std::uint64_t kLastBit = std::uint64_t(1) << 63;

inline std::uint64_t loadLittleEndian64(const char* at) {
    return qFromLittleEndian(qFromUnaligned<std::uint64_t>(at));
}

inline std::uint32_t loadLittleEndian32(const char* at) {
    return qFromLittleEndian(qFromUnaligned<std::uint32_t>(at));
}

// The top bit of each byte of 'word' that is at most 9. Exact for every byte: no carry crosses into the next one.
inline std::uint64_t bytesUpToNine(std::uint64_t word) {
    return ~(((word & (kEveryByte * 0x7F)) + kEveryByte * 0x76) | word) & kTopBits;
}

// The top bit of each byte of 'word' that is zero, exact in the same way.
inline std::uint64_t zeroBytes(std::uint64_t word) {
    return ~(((word & (kEveryByte * 0x7F)) + kEveryByte * 0x7F) | word) & kTopBits;
}

// The number whose 'length' digits are the low bytes of 'digits' (already checked to be '0' to '9'), first digit
// lowest; 'clean' turns false for a length outside 1 to 3 (0 wraps), a leading zero or a number above 255.
inline std::uint32_t numberOf(std::uint32_t digits, std::uint32_t length, bool& clean) {
    const std::uint32_t lengthBits = 8 * (length & 3);
    // Only the number's own digits, moved up to three places: the hundreds in the lowest byte.
    const std::uint32_t aligned = ((digits ^ 0x303030u) & std::uint32_t((std::uint64_t(1) << lengthBits) - 1))
                                  << (24 - lengthBits);
    const std::uint32_t number = ((aligned & 0xFF) * 10 + ((aligned >> 8) & 0xFF)) * 10 + (aligned >> 16);
    clean &= (length - 1 <= 2) & ((length == 1) | ((digits & 0xFF) != '0')) & (number <= 255);
    return number;
}

} // namespace clean_colour_detail

// A colour text's bytes, zero beyond the text, and its size: what the reading below needs of it, in twelve
// bytes, small enough to copy from a database row to another thread by the million. Texts that cannot be clean
// (fewer than 5 or more than 11 bytes, or no text at all) keep size 0 and no bytes.
struct ColourTextWords {
    std::uint32_t first = 0;  // bytes 0 to 3, little-endian
    std::uint32_t second = 0; // bytes 4 to 7
    std::uint32_t rest = 0;   // bytes 8 to 10, and the size in the top byte
};

inline ColourTextWords colourTextWords(QByteArrayView utf8) {
    using namespace clean_colour_detail;
    // "0,0,0" to "255,255,255".
    if (utf8.size() < 5 || utf8.size() > 11)
        return {};
    const auto size = std::uint32_t(utf8.size());
    const char* const text = utf8.data();
    // No byte after the text is touched: a shorter text is read as two overlapping halves.
    const std::uint64_t first =
        size >= 8 ? loadLittleEndian64(text)
                  : loadLittleEndian32(text) | (std::uint64_t(loadLittleEndian32(text + size - 4)) << (8 * (size - 4)));
    const std::uint64_t second = size > 8 ? loadLittleEndian64(text + size - 8) >> (8 * (16 - size)) : 0;
    return {std::uint32_t(first), std::uint32_t(first >> 32), std::uint32_t(second) | size << 24};
}

// An entry's key and its three colour texts as a scan hands them on (core::Statement::readColourRows).
struct ColourRow {
    qint64 key = 0;
    std::array<ColourTextWords, 3> colours;
};

// red + 256 × green + 65536 × blue; nothing for any text that is not exactly "r,g,b" with each number 0 to 255
// written without a sign, spaces or leading zeros.
inline std::optional<std::uint32_t> cleanColourOf(const ColourTextWords& words) {
    using namespace clean_colour_detail;
    const std::uint32_t size = words.rest >> 24;
    if (size == 0)
        return std::nullopt;
    // The text's bytes as two words again: bytes 0 to 7, and 8 to 10.
    const std::uint64_t first = words.first | std::uint64_t(words.second) << 32;
    const std::uint64_t second = words.rest & 0xFFFFFF;
    // The top bits of the bytes that belong to the text.
    const std::uint64_t firstInText = size >= 8 ? kTopBits : kTopBits >> (8 * (8 - size));
    const std::uint64_t secondInText = size > 8 ? kTopBits >> (8 * (16 - size)) : 0;

    // No number has more than three digits, so both commas of a clean text are among the first eight bytes; every
    // other byte must be a digit.
    const std::uint64_t commas = zeroBytes(first ^ (kEveryByte * ','));
    const std::uint64_t laterCommas = commas & (commas - 1);
    bool clean = laterCommas != 0 && (laterCommas & (laterCommas - 1)) == 0;
    clean &= ((bytesUpToNine(first ^ (kEveryByte * '0')) | commas) & firstInText) == firstInText;
    clean &= (bytesUpToNine(second ^ (kEveryByte * '0')) & secondInText) == secondInText;

    // The top bit stands in for a missing comma, so the count needs no test for zero; the text is refused then.
    const auto firstComma = std::uint32_t(std::countr_zero(commas | kLastBit)) / 8;
    const auto secondComma = std::uint32_t(std::countr_zero(laterCommas | kLastBit)) / 8;
    const std::uint32_t red = numberOf(std::uint32_t(first), firstComma, clean);
    const std::uint32_t green =
        numberOf(std::uint32_t(first >> (8 * ((firstComma + 1) & 7))), secondComma - firstComma - 1, clean);
    // Blue ends the text: its last four bytes (size is 5 to 11), shifted down to blue's own digits.
    const std::uint32_t lastFour =
        std::uint32_t((first >> (8 * ((size - 4) & 7))) | (second << (8 * ((12 - size) & 7))));
    const std::uint32_t blueLength = size - secondComma - 1;
    const std::uint32_t blue = numberOf(lastFour >> (8 * ((4 - blueLength) & 3)), blueLength, clean);
    if (!clean)
        return std::nullopt;
    return red | green << 8 | blue << 16;
}

inline std::optional<std::uint32_t> cleanColourOfUtf8(QByteArrayView utf8) {
    return cleanColourOf(colourTextWords(utf8));
}

} // namespace core
