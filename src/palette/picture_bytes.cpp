/*
 * Serves each decoder read straight from the byte view and notes whether a read came up short or
 * found nothing left.
 */
#include "palette/picture_bytes.h"

#include <algorithm>
#include <cstring>

namespace palette {

PictureBytes::PictureBytes(QByteArrayView bytes) : bytes_(bytes) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 PictureBytes::readData(char* data, qint64 maxSize) {
    // A position past the end is clamped, so count is zero. For example, at 100 of 100 bytes, a
    // request for 4096 bytes returns 0 and sets both flags.
    const qint64 at = std::min<qint64>(pos(), bytes_.size());
    const qint64 count = std::min<qint64>(maxSize, bytes_.size() - at);
    if (count < maxSize) {
        cameUpShort_ = true;
        askedAtEnd_ = askedAtEnd_ || count == 0;
    }
    if (count > 0)
        std::memcpy(data, bytes_.data() + at, std::size_t(count));
    return count;
}

} // namespace palette
