/*
 * Reads and writes the binary RIFF palette. RiffReader checks the file header, then walks the
 * chunks inside the RIFF data, hands a "data" chunk to readData and skips every other chunk by its
 * size. readData checks the version and count, then turns each four-byte colour into a swatch for
 * the mapper. Each refusal gets the position of the field it concerns. RiffWriter gives
 * CountFirstWriter each entry's painted colours at four bytes apiece and builds both headers from
 * the colour count, which the 16-bit count field caps.
 */
#include "palette/riff_format.h"

#include "palette/byte_reader.h"
#include "palette/byte_writer.h"
#include "palette/count_first_writer.h"
#include "palette/file_reading.h"
#include "palette/import_mapping.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

namespace palette {
namespace {

// The twelve header bytes are "RIFF", the size and "PAL ". A chunk header is eight bytes of id and
// size, and the palette header four of version and count. kMaxColours is the largest value the u16
// count holds.
constexpr qsizetype kFileHeaderBytes = 12;
constexpr qsizetype kChunkHeaderBytes = 8;
constexpr qsizetype kPaletteHeaderBytes = 4;
constexpr qsizetype kColourBytes = 4;
constexpr std::uint16_t kVersion = 0x0300;
constexpr std::int64_t kMaxColours = 0xFFFF;

// The private FileReading base supplies result_, mapper_ and failAt. Swatches go to mapper_, and a
// false from addSwatch ends the reading.
class RiffReader : FileReading {
public:
    RiffReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : FileReading(options, sink), bytes_(bytes) {}
    ReadResult run();

private:
    // False ends the reading (an error or the sink's stop).
    bool readData(ByteReader data);

    QByteArrayView bytes_;
    // Set by the first "data" chunk. A second one is refused, and so is a file that has none by
    // the end.
    bool seenData_ = false;
};

ReadResult RiffReader::run() {
    ByteReader file(bytes_);
    if (bytes_.size() < kFileHeaderBytes || !bytes_.startsWith("RIFF") || bytes_.sliced(8, 4) != "PAL ") {
        failAt(0, QStringLiteral("keine RIFF-Palette (Kennung „RIFF“ … „PAL “ fehlt)"));
        return result_;
    }
    file.skip(4);
    const std::uint32_t riffSize = file.u32le().value_or(0); // the header's twelve bytes are there
    file.skip(4);
    // riffSize counts the bytes after itself, "PAL " among them, so the chunks take riffSize − 4
    // bytes from offset 12: a size of 100 gives 96 bytes of chunks. A size below 4, or one
    // reaching past the file's end, gives no part and refuses the file.
    std::optional<ByteReader> riff = riffSize < 4 ? std::nullopt : file.part(qsizetype(riffSize) - 4);
    if (!riff) {
        failAt(4, QStringLiteral("RIFF-Größe %1 passt nicht zur Datei von %2 Bytes").arg(riffSize).arg(bytes_.size()));
        return result_;
    }
    // One pad byte may follow an odd RIFF size; more is something this reader does not know.
    if (file.left() > qsizetype(riffSize % 2))
        result_.warnings
            << QStringLiteral("%1 Bytes nach dem Ende der RIFF-Daten wurden nicht gelesen").arg(file.left());
    while (!riff->atEnd()) {
        const qsizetype position = riff->position();
        // A missing id leaves size empty, so a header cut short anywhere gives one message at the
        // header's start.
        const std::optional<QByteArrayView> id = riff->bytes(4);
        const std::optional<std::uint32_t> size = id ? riff->u32le() : std::nullopt;
        if (!size) {
            failAt(position, QStringLiteral("die RIFF-Daten enden mitten in einem Chunk-Kopf"));
            return result_;
        }
        // The size is checked against what is left of the RIFF data rather than the file, so a
        // chunk cannot reach past the declared end.
        std::optional<ByteReader> body = riff->part(qsizetype(*size));
        if (!body) {
            failAt(position + 4, QStringLiteral("Chunkgröße %1 reicht über das Ende der RIFF-Daten").arg(*size));
            return result_;
        }
        // Only "data" is read. Any other id, and a "data" chunk that reads fine, go on to the next
        // header.
        if (id == "data" && !readData(*body))
            return result_;
        // Chunks are padded to an even length; the last one may end the data without its pad byte.
        riff->skip(std::min(riff->left(), qsizetype(*size % 2)));
    }
    if (!seenData_) {
        failAt(riff->position(), QStringLiteral("die RIFF-Palette hat keinen „data“-Chunk"));
        return result_;
    }
    // Reached only when the whole RIFF data was walked without a refusal or a stop.
    mapper_.finish();
    return result_;
}

bool RiffReader::readData(ByteReader data) {
    // The chunk's id lies eight bytes before its body and its size four bytes after the id. The
    // count lies two bytes after the version. The refusals below point at these offsets.
    const qsizetype start = data.position();
    const qsizetype chunk = start - kChunkHeaderBytes;
    if (seenData_)
        return failAt(chunk, QStringLiteral("ein zweiter „data“-Chunk; welcher gilt, ist nicht klar"));
    seenData_ = true;
    const std::optional<std::uint16_t> version = data.u16le();
    const std::optional<std::uint16_t> count = version ? data.u16le() : std::nullopt;
    if (!count)
        return failAt(chunk + 4, QStringLiteral("„data“-Chunk zu kurz für Version und Farbzahl"));
    if (version != kVersion)
        return failAt(start, QStringLiteral("Palettenversion 0x%1 wird nicht unterstützt (nur 0x0300)")
                                 .arg(version.value_or(0), 4, 16, QLatin1Char('0')));
    // At most 65535 × 4 = 262140, so the product cannot overflow. A count of 3 needs 12 bytes
    // after version and count; a chunk with 16 there reads three colours and warns of 4 bytes
    // unread.
    const qsizetype needed = qsizetype(*count) * kColourBytes;
    if (!data.has(needed))
        return failAt(start + 2, QStringLiteral("%1 Farben angegeben, der „data“-Chunk fasst nur %2")
                                     .arg(*count)
                                     .arg(data.left() / kColourBytes));
    if (data.left() > needed)
        result_.warnings << QStringLiteral("%1 Bytes nach den Farben im „data“-Chunk wurden nicht gelesen")
                                .arg(data.left() - needed);
    for (qsizetype i = 0; i < *count; ++i) {
        Swatch swatch;
        // The fourth byte holds flags for the system's palette handling, nothing about the colour; all four are
        // there (checked above).
        for (std::uint8_t& channel : swatch.rgb)
            channel = data.u8().value_or(0);
        data.skip(1);
        // A false from the mapper ends the reading, leaving the remaining colours unread.
        if (!mapper_.addSwatch(swatch))
            return false;
    }
    return true;
}

class RiffWriter : public CountFirstWriter {
public:
    using CountFirstWriter::CountFirstWriter;

protected:
    // Each painted colour becomes r, g, b and a zero flags byte. The return value is the number of
    // colours written for this entry.
    std::int64_t appendEntry(const core::Entry& entry, std::int64_t /*number*/, QByteArray& out) override {
        const PaintedSwatches painted(entry);
        for (const Rgb& rgb : painted) {
            out.append(reinterpret_cast<const char*>(rgb.data()), 3);
            out += '\0';
        }
        return painted.size();
    }

    // 65535 is the u16 count's limit, which allows 65535 / 3 = 21845 entries of three colours.
    bool fits(std::int64_t colours) override {
        if (colours <= kMaxColours)
            return true;
        fail(QStringLiteral("eine RIFF-Palette fasst höchstens %1 Farben (%2 Einträge mit drei Farben)")
                 .arg(kMaxColours)
                 .arg(kMaxColours / 3));
        return false;
    }

    // For 10 colours, the data size is 4 + 10 × 4 = 44 and the RIFF size is 4 ("PAL ") + 8 (chunk
    // header) + 44 = 56. The file is 8 + 56 = 64 bytes: 24 of headers and 40 of colours.
    QByteArray header(std::int64_t count) const override {
        // Every colour is 4 bytes, so the data chunk's size is even and needs no pad byte.
        const auto colours = std::uint32_t(count);
        const std::uint32_t dataSize = std::uint32_t(kPaletteHeaderBytes) + colours * std::uint32_t(kColourBytes);
        QByteArray bytes("RIFF");
        putU32le(bytes, 4 + std::uint32_t(kChunkHeaderBytes) + dataSize);
        // The form type "PAL " and the data chunk's id are written together as one eight-byte
        // string.
        bytes += "PAL data";
        putU32le(bytes, dataSize);
        putU16le(bytes, kVersion);
        putU16le(bytes, std::uint16_t(colours));
        return bytes;
    }
};

} // namespace

ReadResult readRiff(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return RiffReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeRiffWriter(ByteSink sink) {
    return std::make_unique<RiffWriter>(std::move(sink));
}

// The same test run() makes on the first twelve bytes.
bool looksLikeRiff(QByteArrayView head) {
    return head.size() >= kFileHeaderBytes && head.startsWith("RIFF") && head.sliced(8, 4) == "PAL ";
}

} // namespace palette
