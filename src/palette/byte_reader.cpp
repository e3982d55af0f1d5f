#include "palette/byte_reader.h"

#include <QtEndian>
#include <bit>

namespace palette {

std::optional<ByteReader> ByteReader::part(qsizetype count) {
    const std::optional<QByteArrayView> inside = bytes(count);
    if (!inside)
        return std::nullopt;
    // The part keeps the file's offsets, so that what its reader reports names the place in the whole file.
    return ByteReader(bytes_.first(position_), position_ - count);
}

std::optional<QByteArrayView> ByteReader::bytes(qsizetype count) {
    if (!has(count))
        return std::nullopt;
    const QByteArrayView taken = bytes_.sliced(position_, count);
    position_ += count;
    return taken;
}

bool ByteReader::skip(qsizetype count) {
    return bytes(count).has_value();
}

std::optional<float> ByteReader::f32be() {
    const std::optional<std::uint32_t> bits = u32be();
    if (!bits)
        return std::nullopt;
    return std::bit_cast<float>(*bits);
}

bool ByteReader::utf16be(qsizetype units, QString& text) {
    // Checked in 64 bits: a length field near the top of its range must not wrap into a small count.
    if (units < 0 || std::uint64_t(units) * 2 > std::uint64_t(left()))
        return false;
    text.resize(units);
    // Into the raw buffer: QString's operator[] would check for sharing at every unit.
    qFromBigEndian<char16_t>(bytes_.data() + position_, units, text.data());
    position_ += 2 * units;
    return true;
}

Utf16Fault utf16Fault(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isNull())
            return Utf16Fault::InnerNul;
        const bool high = unit.isHighSurrogate();
        if (unit.isLowSurrogate() || (high && (i + 1 == text.size() || !text[i + 1].isLowSurrogate())))
            return Utf16Fault::LoneSurrogate;
        i += high ? 1 : 0;
    }
    return Utf16Fault::None;
}

} // namespace palette
