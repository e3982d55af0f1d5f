#include "palette/byte_writer.h"

#include <QtEndian>
#include <bit>

namespace palette {
namespace {

template <typename T, bool Big> void putNumber(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    if constexpr (Big)
        qToBigEndian<T>(value, bytes);
    else
        qToLittleEndian<T>(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

} // namespace

void putU16be(QByteArray& out, std::uint16_t value) {
    putNumber<std::uint16_t, true>(out, value);
}

void putU16le(QByteArray& out, std::uint16_t value) {
    putNumber<std::uint16_t, false>(out, value);
}

void putU32be(QByteArray& out, std::uint32_t value) {
    putNumber<std::uint32_t, true>(out, value);
}

void putU32le(QByteArray& out, std::uint32_t value) {
    putNumber<std::uint32_t, false>(out, value);
}

void putF32be(QByteArray& out, float value) {
    putU32be(out, std::bit_cast<std::uint32_t>(value));
}

void putUtf16be(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    out.resize(at + 2 * text.size());
    qToBigEndian<char16_t>(text.utf16(), text.size(), out.data() + at);
}

} // namespace palette
