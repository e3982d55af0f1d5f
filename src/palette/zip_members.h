#pragma once

#include "palette/palette.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>
#include <zip.h>

// The members of a ZIP archive read from memory with libzip, for the formats that are archives (KPL, Scribus's
// SBZ). Every refusal is put into the reading's result in the words all of them use.
namespace palette {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

constexpr QByteArrayView kZipMagic("PK\x03\x04", 4);

// The archive over 'bytes' (which must outlive it); nothing with the result refused, 'notThis' ("keine KPL-Datei: ")
// in front of the message when the bytes are no ZIP archive at all.
ZipArchive openZip(QByteArrayView bytes, const QString& notThis, ReadResult& result);

// The member's bytes, inflated under 'maxBytes' whatever size the archive declares; nothing with the result
// refused, the message naming the member.
std::optional<QByteArray> inflateMember(zip_t* archive, zip_uint64_t index, std::int64_t maxBytes, ReadResult& result);

} // namespace palette
