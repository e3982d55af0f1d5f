#include "palette/riff_format.h"

#include "palette/import_mapping.h"
#include "palette/text_input.h"

namespace palette {
namespace {

constexpr qsizetype kFileHeaderBytes = 12;
constexpr qsizetype kChunkHeaderBytes = 8;
constexpr qsizetype kPaletteHeaderBytes = 4;
constexpr qsizetype kColourBytes = 4;
constexpr std::uint16_t kVersion = 0x0300;
constexpr std::int64_t kMaxColours = 0xFFFF;

std::uint32_t u32At(QByteArrayView bytes, qsizetype position) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + position);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t u16At(QByteArrayView bytes, qsizetype position) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + position);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

class RiffReader {
public:
    RiffReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : bytes_(bytes), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    // False ends the reading (an error or the sink's stop).
    bool readData(qsizetype start, qsizetype size);
    bool fail(qsizetype offset, const QString& message) {
        failOffset(result_, offset, message);
        return false;
    }

    QByteArrayView bytes_;
    ReadResult result_;
    ImportMapper mapper_;
    bool seenData_ = false;
};

ReadResult RiffReader::run() {
    if (bytes_.size() < kFileHeaderBytes || !bytes_.startsWith("RIFF") || bytes_.sliced(8, 4) != "PAL ") {
        fail(0, QStringLiteral("keine RIFF-Palette (Kennung „RIFF“ … „PAL “ fehlt)"));
        return result_;
    }
    const std::uint32_t riffSize = u32At(bytes_, 4);
    if (riffSize < 4 || riffSize > std::uint64_t(bytes_.size() - 8)) {
        fail(4, QStringLiteral("RIFF-Größe %1 passt nicht zur Datei von %2 Bytes").arg(riffSize).arg(bytes_.size()));
        return result_;
    }
    const qsizetype end = 8 + qsizetype(riffSize);
    // One pad byte may follow an odd RIFF size; more is something this reader does not know.
    if (bytes_.size() - end > qsizetype(riffSize % 2))
        result_.warnings
            << QStringLiteral("%1 Bytes nach dem Ende der RIFF-Daten wurden nicht gelesen").arg(bytes_.size() - end);
    qsizetype position = kFileHeaderBytes;
    while (position < end) {
        if (end - position < kChunkHeaderBytes) {
            fail(position, QStringLiteral("die RIFF-Daten enden mitten in einem Chunk-Kopf"));
            return result_;
        }
        const QByteArrayView id = bytes_.sliced(position, 4);
        const std::uint32_t size = u32At(bytes_, position + 4);
        const qsizetype body = position + kChunkHeaderBytes;
        if (size > std::uint64_t(end - body)) {
            fail(position + 4, QStringLiteral("Chunkgröße %1 reicht über das Ende der RIFF-Daten").arg(size));
            return result_;
        }
        if (id == "data") {
            if (!readData(body, qsizetype(size)))
                return result_;
        }
        // Chunks are padded to an even length; the last one may end the data without its pad byte.
        position = std::min(end, body + qsizetype(size) + qsizetype(size % 2));
    }
    if (!seenData_) {
        fail(position, QStringLiteral("die RIFF-Palette hat keinen „data“-Chunk"));
        return result_;
    }
    mapper_.finish();
    return result_;
}

bool RiffReader::readData(qsizetype start, qsizetype size) {
    const qsizetype chunk = start - kChunkHeaderBytes;
    if (seenData_)
        return fail(chunk, QStringLiteral("ein zweiter „data“-Chunk; welcher gilt, ist nicht klar"));
    seenData_ = true;
    if (size < kPaletteHeaderBytes)
        return fail(chunk + 4, QStringLiteral("„data“-Chunk zu kurz für Version und Farbzahl"));
    const std::uint16_t version = u16At(bytes_, start);
    if (version != kVersion)
        return fail(start, QStringLiteral("Palettenversion 0x%1 wird nicht unterstützt (nur 0x0300)")
                               .arg(version, 4, 16, QLatin1Char('0')));
    const qsizetype count = u16At(bytes_, start + 2);
    const qsizetype needed = kPaletteHeaderBytes + count * kColourBytes;
    if (needed > size)
        return fail(start + 2, QStringLiteral("%1 Farben angegeben, der „data“-Chunk fasst nur %2")
                                   .arg(count)
                                   .arg((size - kPaletteHeaderBytes) / kColourBytes));
    if (needed < size)
        result_.warnings
            << QStringLiteral("%1 Bytes nach den Farben im „data“-Chunk wurden nicht gelesen").arg(size - needed);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = start + kPaletteHeaderBytes + i * kColourBytes;
        Swatch swatch;
        // The fourth byte holds flags for the system's palette handling, nothing about the colour.
        for (int c = 0; c < 3; ++c)
            swatch.rgb[c] = static_cast<std::uint8_t>(bytes_[at + c]);
        if (!mapper_.addSwatch(swatch))
            return false;
    }
    return true;
}

void putU16(QByteArray& bytes, std::uint16_t value) {
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

void putU32(QByteArray& bytes, std::uint32_t value) {
    putU16(bytes, std::uint16_t(value & 0xFFFF));
    putU16(bytes, std::uint16_t(value >> 16));
}

class RiffWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions& options) override {
        expectedEntries_ = options.entryCount;
        expected_ = options.swatchCount;
        if (expected_ >= 0 && checkCount(expected_))
            put(QByteArrayView(header(expected_)));
    }

    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        ++writtenEntries_;
        written_ += swatches;
        QByteArray colours;
        for (int i = 0; i < swatches; ++i) {
            const Rgb rgb = paintedRgb(entry.colours[i]);
            colours.append(reinterpret_cast<const char*>(rgb.data()), 3);
            colours += '\0';
        }
        if (expected_ >= 0) {
            put(QByteArrayView(colours));
        } else if (checkCount(written_)) {
            held_ += colours;
        }
    }

protected:
    void finish() override {
        if (expectedEntries_ >= 0 && writtenEntries_ != expectedEntries_) {
            fail(QStringLiteral("%1 Einträge angekündigt, %2 geschrieben").arg(expectedEntries_).arg(writtenEntries_));
            return;
        }
        if (expected_ < 0) {
            put(QByteArrayView(header(written_)));
            put(QByteArrayView(held_));
        } else if (written_ != expected_) {
            fail(QStringLiteral("%1 Farben angekündigt, %2 geschrieben").arg(expected_).arg(written_));
        }
    }

private:
    bool checkCount(std::int64_t colours) {
        if (colours <= kMaxColours)
            return true;
        fail(QStringLiteral("eine RIFF-Palette fasst höchstens %1 Farben (%2 Einträge mit drei Farben)")
                 .arg(kMaxColours)
                 .arg(kMaxColours / 3));
        return false;
    }

    static QByteArray header(std::int64_t count) {
        // Every colour is 4 bytes, so the data chunk's size is even and needs no pad byte.
        const auto colours = std::uint32_t(count);
        const std::uint32_t dataSize = std::uint32_t(kPaletteHeaderBytes) + colours * std::uint32_t(kColourBytes);
        QByteArray bytes("RIFF");
        putU32(bytes, 4 + std::uint32_t(kChunkHeaderBytes) + dataSize);
        bytes += "PAL data";
        putU32(bytes, dataSize);
        putU16(bytes, kVersion);
        putU16(bytes, std::uint16_t(colours));
        return bytes;
    }

    std::int64_t expectedEntries_ = -1;
    std::int64_t writtenEntries_ = 0;
    std::int64_t expected_ = -1; // colours
    std::int64_t written_ = 0;   // colours
    QByteArray held_;
};

} // namespace

ReadResult readRiff(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return RiffReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeRiffWriter(ByteSink sink) {
    return std::make_unique<RiffWriter>(std::move(sink));
}

bool looksLikeRiff(QByteArrayView head) {
    return head.size() >= kFileHeaderBytes && head.startsWith("RIFF") && head.sliced(8, 4) == "PAL ";
}

} // namespace palette
