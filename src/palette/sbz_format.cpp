/*
 * Reads a ZIP archive of Scribus colour sets. readSbz walks the members in order and inflates each
 * XML one under kMaxSwatchSetBytes. It reads each with readScribus into the one shared sink, and a
 * set without a Name is named after its member. addMemberResult folds every member's result into
 * the archive's, so a refusal or stop ends the walk.
 */
#include "palette/sbz_format.h"

#include "palette/formats.h"
#include "palette/scribus_format.h"
#include "palette/text_input.h"
#include "palette/zip_members.h"
#include "palette/zip_places.h"

#include <QFileInfo>
#include <QtEndian>

namespace palette {
namespace {

// Where a ZIP local file header keeps its name's length, and where the name begins.
constexpr qsizetype kNameLengthAt = 26;
constexpr qsizetype kNameAt = 30;

bool isXmlName(QStringView name) {
    return name.endsWith(QLatin1StringView(".xml"), Qt::CaseInsensitive);
}

// One member's reading added to the archive's: its entries, conversions and warnings, each warning and a refusal
// naming the member.
void addMemberResult(ReadResult& total, const QString& member, const ReadResult& read) {
    total.entries += read.entries;
    total.converted += read.converted;
    // Overwritten rather than combined, since the walk ends as soon as one member stopped.
    total.stopped = read.stopped;
    for (const QString& warning : read.warnings)
        total.warnings << QStringLiteral("%1, %2").arg(member, warning);
    if (!read.ok) {
        total.ok = false;
        total.error = QStringLiteral("%1, %2").arg(member, read.error);
        // These are the line and offset within the member's inflated XML, not within the archive.
        total.line = read.line;
        total.offset = read.offset;
    }
}

} // namespace

ReadResult readSbz(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    ReadResult total;
    const ZipArchive archive = openZip(bytes, QStringLiteral("keine SBZ-Datei: "), total);
    if (!archive)
        return total;
    bool sawSet = false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count && total.ok && !total.stopped; ++index) {
        const QString member = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(index), 0));
        // Members whose names do not end in .xml are passed over without a warning.
        if (!isXmlName(member))
            continue;
        const auto xml = inflateMember(archive.get(), zip_uint64_t(index), kMaxSwatchSetBytes, total);
        if (!xml)
            return total;
        if (!looksLikeScribus(QByteArrayView(*xml).first(std::min(xml->size(), kSniffBytes)))) {
            total.warnings << QStringLiteral("%1 ist keine Scribus-Farbpalette und wurde übergangen").arg(member);
            continue;
        }
        sawSet = true;
        ImportOptions memberOptions = options;
        // completeBaseName keeps all before the last dot: "alt.Farben.xml" gives "alt.Farben".
        memberOptions.fallbackPalette = QFileInfo(member).completeBaseName();
        // Each member gets a reader of its own, so an open entry cannot carry over into the next
        // member.
        addMemberResult(total, member, readScribus(*xml, memberOptions, sink));
    }
    // An archive read through without any set is refused at its central directory.
    if (total.ok && !sawSet)
        failOffset(total, zipDirectoryOffset(bytes),
                   QStringLiteral("keine SBZ-Datei: keine Scribus-Farbpalette im Archiv"));
    return total;
}

bool looksLikeSbz(QByteArrayView head) {
    if (!head.startsWith(kZipMagic) || head.size() < kNameAt)
        return false;
    const auto nameBytes = qFromLittleEndian<quint16>(head.data() + kNameLengthAt);
    if (head.size() < kNameAt + nameBytes)
        return false;
    return isXmlName(QString::fromUtf8(head.sliced(kNameAt, nameBytes)));
}

} // namespace palette
