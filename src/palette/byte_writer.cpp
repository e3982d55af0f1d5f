/*
 * Writes floats by their bit pattern and texts as big-endian UTF-16 units.
 */
#include "palette/byte_writer.h"

#include <bit>

namespace palette {

void putF32be(QByteArray& out, float value) {
    putU32be(out, std::bit_cast<std::uint32_t>(value));
}

void putUtf16be(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    // Grown first so the units convert straight into the new tail.
    out.resize(at + 2 * text.size());
    qToBigEndian<char16_t>(text.utf16(), text.size(), out.data() + at);
}

} // namespace palette
