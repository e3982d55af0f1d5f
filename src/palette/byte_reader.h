#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtEndian>
#include <cstdint>
#include <optional>

// Reads the numbers, bytes and UTF-16 texts of a binary palette front to back. Every read checks that its bytes
// are there: one that would run past the end returns nothing and leaves the position where it was, so the caller
// learns it ran out and can name the offset. A reader may be limited to a part of the file (an ASE block), and a
// length field is checked against the bytes that are left before anything is allocated for it.
namespace palette {

class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes, qsizetype position = 0) : bytes_(bytes), position_(position) {}
    // The reader only looks at the bytes: a temporary array would be gone before the first read.
    explicit ByteReader(QByteArray&& bytes, qsizetype position = 0) = delete;

    qsizetype position() const { return position_; }
    qsizetype size() const { return bytes_.size(); }
    qsizetype left() const { return bytes_.size() - position_; }
    bool has(qsizetype count) const { return count >= 0 && count <= left(); }
    bool atEnd() const { return position_ == bytes_.size(); }

    // The next count bytes as a reader of their own, the position moved past them.
    std::optional<ByteReader> part(qsizetype count);
    // The next count bytes, the position moved past them.
    std::optional<QByteArrayView> bytes(qsizetype count);
    bool skip(qsizetype count);

    std::optional<std::uint8_t> u8() { return number<std::uint8_t, true>(); }
    std::optional<std::uint16_t> u16be() { return number<std::uint16_t, true>(); }
    std::optional<std::uint16_t> u16le() { return number<std::uint16_t, false>(); }
    std::optional<std::uint32_t> u32be() { return number<std::uint32_t, true>(); }
    std::optional<std::uint32_t> u32le() { return number<std::uint32_t, false>(); }
    std::optional<float> f32be();
    // units UTF-16 code units, big-endian, into text (its buffer reused); false when they are not all there.
    bool utf16be(qsizetype units, QString& text);

private:
    template <typename T, bool Big> std::optional<T> number() {
        if (!has(qsizetype(sizeof(T))))
            return std::nullopt;
        const char* at = bytes_.data() + position_;
        position_ += qsizetype(sizeof(T));
        return Big ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
    }

    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// What is wrong with a name read as UTF-16: a NUL inside it, or a surrogate without its partner.
enum class Utf16Fault { None, InnerNul, LoneSurrogate };
Utf16Fault utf16Fault(QStringView text);

} // namespace palette
