/*
 * Locates a ZIP archive's central directory for messages, scanning backwards for an end record
 * that reaches exactly to the file's end.
 */
#include "palette/zip_places.h"

#include <QtEndian>

namespace palette {
namespace {

constexpr QByteArrayView kEndRecordSignature("PK\x05\x06", 4);
constexpr qsizetype kEndRecordBytes = 22;
constexpr qsizetype kMaxCommentBytes = 0xFFFF;
constexpr qsizetype kDirectoryOffsetAt = 16;

// The last end record whose comment reaches exactly to the file's end; -1 when there is none.
qsizetype endRecordOffset(QByteArrayView archive) {
    // No end record can start earlier than 22 plus 65535 bytes before the end; a 100-byte file is
    // scanned from offset 78 down to 0.
    const qsizetype lowest = std::max<qsizetype>(0, archive.size() - kEndRecordBytes - kMaxCommentBytes);
    for (qsizetype at = archive.size() - kEndRecordBytes; at >= lowest; --at) {
        if (!archive.sliced(at).startsWith(kEndRecordSignature))
            continue;
        const auto commentBytes = qFromLittleEndian<quint16>(archive.data() + at + kEndRecordBytes - 2);
        if (at + kEndRecordBytes + commentBytes == archive.size())
            return at;
    }
    return -1;
}

} // namespace

std::int64_t zipDirectoryOffset(QByteArrayView archive) {
    const qsizetype record = endRecordOffset(archive);
    if (record < 0)
        return archive.size();
    const auto directory = qFromLittleEndian<quint32>(archive.data() + record + kDirectoryOffsetAt);
    // A named offset at or past the record falls back to the record's own offset.
    return directory < quint64(record) ? std::int64_t(directory) : std::int64_t(record);
}

} // namespace palette
