#include "palette/zip_members.h"

#include "core/shown_text.h"
#include "palette/text_input.h"
#include "palette/zip_places.h"

namespace palette {
namespace {

constexpr qsizetype kReadChunk = 64 * 1024;
// What a declared size may reserve up front: a tiny hostile archive must not cost 64 MiB before it is read.
constexpr zip_uint64_t kReserveBytes = 1 << 20;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// libzip's reason in German for what a damaged, cut or unusual archive gives; its own words for the rare rest.
QString zipReason(const zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("kein ZIP-Verzeichnis am Ende");
    case ZIP_ER_INCONS:
        return QStringLiteral("Verzeichnis und Inhalt passen nicht zusammen");
    case ZIP_ER_CRC:
        return QStringLiteral("Prüfsumme stimmt nicht");
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF:
        return QStringLiteral("die gepackten Daten sind beschädigt oder abgeschnitten");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("Packverfahren nicht unterstützt");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("verschlüsselt");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("über mehrere Datenträger verteilt");
    case ZIP_ER_MEMORY:
        return QStringLiteral("zu wenig Speicher");
    default:
        return QString::fromUtf8(zip_error_strerror(const_cast<zip_error_t*>(error)));
    }
}

// A refusal that concerns a member as a whole, not a place in the archive: the message names the member.
std::optional<QByteArray> failMember(ReadResult& result, const QString& message) {
    result.ok = false;
    result.error = message;
    return std::nullopt;
}

} // namespace

ZipArchive openZip(QByteArrayView bytes, const QString& notThis, ReadResult& result) {
    if (!bytes.startsWith(kZipMagic)) {
        failOffset(result, 0, notThis + QStringLiteral("kein ZIP-Archiv (Kennung „PK“ fehlt)"));
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
    ZipArchive archive(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    if (!archive) {
        zip_source_free(source);
        // libzip starts from the directory at the archive's end; a cut archive has none.
        failOffset(result, zipDirectoryOffset(bytes),
                   QStringLiteral("beschädigtes ZIP-Archiv (%1)").arg(zipReason(&error)));
    }
    zip_error_fini(&error);
    return archive;
}

std::optional<QByteArray> inflateMember(zip_t* archive, zip_uint64_t index, std::int64_t maxBytes, ReadResult& result) {
    // The member's name comes from the file: quoted as every text from a file is.
    const QString name = core::shownText(QString::fromUtf8(zip_get_name(archive, index, 0)));
    zip_stat_t stat;
    zip_stat_init(&stat);
    const QString tooBig =
        QStringLiteral("%1 entpackt zu groß (mehr als %2 Bytes)").arg(name, QString::number(maxBytes));
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > zip_uint64_t(maxBytes))
        return failMember(result, tooBig);
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        return failMember(result, QStringLiteral("%1 nicht lesbar (%2)").arg(name, zipReason(zip_get_error(archive))));
    // The cap holds whatever the compressed data turns out to inflate to, whatever size was declared.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<zip_uint64_t>(stat.size, kReserveBytes)));
    char chunk[kReadChunk];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
        if (got < 0)
            return failMember(
                result, QStringLiteral("%1 beschädigt (%2)").arg(name, zipReason(zip_file_get_error(file.get()))));
        if (got == 0)
            break;
        if (bytes.size() + got > maxBytes)
            return failMember(result, tooBig);
        bytes.append(chunk, qsizetype(got));
    }
    return bytes;
}

} // namespace palette
