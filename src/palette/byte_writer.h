#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtEndian>
#include <cstdint>

// Appends the numbers and UTF-16 texts of a binary palette to its bytes, in the byte order the format wants; the
// counterpart of byte_reader.h.
namespace palette {

// Appends value in big- (Big) or little-endian byte order; the functions below name each width and order.
template <typename T, bool Big> void putNumber(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    if constexpr (Big)
        qToBigEndian<T>(value, bytes);
    else
        qToLittleEndian<T>(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

inline void putU16be(QByteArray& out, std::uint16_t value) {
    putNumber<std::uint16_t, true>(out, value);
}
inline void putU16le(QByteArray& out, std::uint16_t value) {
    putNumber<std::uint16_t, false>(out, value);
}
inline void putU32be(QByteArray& out, std::uint32_t value) {
    putNumber<std::uint32_t, true>(out, value);
}
inline void putU32le(QByteArray& out, std::uint32_t value) {
    putNumber<std::uint32_t, false>(out, value);
}
void putF32be(QByteArray& out, float value);

// The text's UTF-16 code units, big-endian, without a length or a closing NUL: the formats differ in those.
void putUtf16be(QByteArray& out, QStringView text);

} // namespace palette
