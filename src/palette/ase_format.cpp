#include "palette/ase_format.h"

#include "palette/colour_conversion.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"
#include "palette/unique_names.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace palette {
namespace {

constexpr std::uint16_t kGroupStart = 0xC001;
constexpr std::uint16_t kGroupEnd = 0xC002;
constexpr std::uint16_t kColour = 0x0001;
constexpr std::uint16_t kNormalColour = 2;
constexpr qsizetype kHeaderBytes = 12;
constexpr qsizetype kMaxNameUnits = 0xFFFF - 1;

// A bounded cursor over one block (or the header): every read checks the bytes are there.
struct Cursor {
    QByteArrayView bytes;
    qsizetype position = 0;
    qsizetype end = 0;

    bool has(qsizetype count) const { return count <= end - position; }
    std::uint16_t u16() {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + position);
        position += 2;
        return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
    }
    std::uint32_t u32() {
        const std::uint32_t high = u16();
        return high << 16 | u16();
    }
};

// The colour block just read; its name is in AseReader::name_.
struct ColourBlock {
    Rgb rgb{};
    bool rgbModel = false;
};

class AseReader {
public:
    AseReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : bytes_(bytes), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    bool readBlock(Cursor& block, std::uint16_t type);
    bool readName(Cursor& block, QString& name);
    bool readColour(Cursor& block, ColourBlock& colour);
    bool readValues(Cursor& block, int count, const double (&low)[4], const double (&high)[4], double (&values)[4]);
    bool takeColour(const ColourBlock& colour);
    bool closeGroup();
    // Hands out the held colours as plain swatches; false when the sink asked to stop.
    bool releaseHeld();
    bool fail(qsizetype offset, const QString& message) {
        failOffset(result_, offset, message);
        return false;
    }

    QByteArrayView bytes_;
    ReadResult result_;
    ImportMapper mapper_;
    QString group_;
    std::optional<OwnGroup> candidate_; // the group may be one of ours
    // The name of the colour block just read, its buffer reused from block to block: the colours of an entry of
    // ours are only compared with the names we would write, never kept.
    QString name_;
    // Held colours are named as heldName() says, so their names are not kept either.
    std::array<ColourBlock, 3> held_;
    int heldCount_ = 0;
    bool heldWhole_ = false; // the one held colour is named as an entry's only swatch
    QString heldName(int index) const {
        return swatchName(candidate_->entry.name, heldWhole_ ? kOnlySwatch : index + 1, candidate_->number);
    }
};

ReadResult AseReader::run() {
    Cursor header{bytes_, 0, bytes_.size()};
    if (!header.has(kHeaderBytes) || !bytes_.startsWith("ASEF")) {
        failOffset(result_, 0, QStringLiteral("keine ASE-Datei (Kennung „ASEF“ fehlt)"));
        return result_;
    }
    header.position = 4;
    const std::uint16_t major = header.u16();
    header.u16();
    if (major != 1) {
        failOffset(result_, 4, QStringLiteral("ASE-Version %1 wird nicht unterstützt").arg(major));
        return result_;
    }
    const std::uint32_t count = header.u32();
    qsizetype position = kHeaderBytes;
    for (std::uint32_t index = 0; index < count; ++index) {
        Cursor head{bytes_, position, bytes_.size()};
        if (!head.has(6)) {
            fail(position, QStringLiteral("die Datei endet vor Block %1 von %2").arg(index + 1).arg(count));
            return result_;
        }
        const std::uint16_t type = head.u16();
        const std::uint32_t length = head.u32();
        if (length > std::uint64_t(bytes_.size() - head.position)) {
            fail(position, QStringLiteral("Blocklänge %1 reicht über das Dateiende").arg(length));
            return result_;
        }
        Cursor block{bytes_, head.position, head.position + qsizetype(length)};
        if (!readBlock(block, type))
            return result_;
        position = block.end;
    }
    if (closeGroup())
        mapper_.finish();
    return result_;
}

bool AseReader::readBlock(Cursor& block, std::uint16_t type) {
    const qsizetype start = block.position - 6;
    if (type == kGroupStart) {
        QString name;
        if (!closeGroup() || !readName(block, name))
            return false;
        group_ = name;
        candidate_ = parseGroupText(name);
        return true;
    }
    if (type == kGroupEnd)
        return closeGroup();
    if (type != kColour)
        return fail(start, QStringLiteral("unbekannter Blocktyp 0x%1").arg(type, 4, 16, QLatin1Char('0')));
    ColourBlock colour;
    return readColour(block, colour) && takeColour(colour);
}

bool AseReader::readName(Cursor& block, QString& name) {
    const qsizetype start = block.position;
    if (!block.has(2))
        return fail(start, QStringLiteral("der Name reicht über das Blockende"));
    const std::uint16_t units = block.u16();
    if (!block.has(qsizetype(units) * 2))
        return fail(start, QStringLiteral("der Name (%1 Zeichen) reicht über das Blockende").arg(units));
    const qsizetype length = units > 0 ? units - 1 : 0;
    name.resize(length);
    // Written through the raw buffer: QString's operator[] would check for sharing at every unit.
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = block.u16();
        if (i == units - 1) {
            if (unit != 0)
                return fail(start, QStringLiteral("dem Namen fehlt das abschließende NUL"));
        } else if (unit == 0) {
            return fail(start, QStringLiteral("NUL-Zeichen mitten im Namen"));
        } else {
            out[i] = unit;
        }
    }
    for (qsizetype i = 0; i < length; ++i) {
        const bool high = QChar::isHighSurrogate(out[i]);
        if (QChar::isLowSurrogate(out[i]) || (high && (i + 1 == length || !QChar::isLowSurrogate(out[i + 1]))))
            return fail(start, QStringLiteral("ungültiges UTF-16 im Namen (einzelnes Surrogat)"));
        i += high ? 1 : 0;
    }
    return true;
}

bool AseReader::readValues(Cursor& block, int count, const double (&low)[4], const double (&high)[4],
                           double (&values)[4]) {
    for (int i = 0; i < count; ++i) {
        const qsizetype at = block.position;
        if (!block.has(4))
            return fail(at, QStringLiteral("die Farbwerte reichen über das Blockende"));
        const float value = std::bit_cast<float>(block.u32());
        // A little slack for values that were rounded on their way into float.
        constexpr double kSlack = 1e-4;
        if (!std::isfinite(value) || value < low[i] - kSlack || value > high[i] + kSlack)
            return fail(at, QStringLiteral("Farbwert %1 ungültig oder außerhalb von %2 bis %3")
                                .arg(double(value))
                                .arg(low[i])
                                .arg(high[i]));
        values[i] = value;
    }
    return true;
}

bool AseReader::readColour(Cursor& block, ColourBlock& colour) {
    if (!readName(block, name_))
        return false;
    const qsizetype modelAt = block.position;
    if (!block.has(4))
        return fail(modelAt, QStringLiteral("das Farbmodell reicht über das Blockende"));
    const QByteArrayView model = bytes_.sliced(modelAt, 4);
    block.position += 4;
    double v[4] = {};
    constexpr double kUnitLow[4] = {0, 0, 0, 0};
    constexpr double kUnitHigh[4] = {1, 1, 1, 1};
    constexpr double kLabLow[4] = {0, -128, -128, 0};
    constexpr double kLabHigh[4] = {1, 127, 127, 0};
    if (model == "RGB ") {
        if (!readValues(block, 3, kUnitLow, kUnitHigh, v))
            return false;
        colour.rgb = rgbFromUnit(v[0], v[1], v[2]);
        colour.rgbModel = true;
    } else if (model == "CMYK") {
        if (!readValues(block, 4, kUnitLow, kUnitHigh, v))
            return false;
        colour.rgb = rgbFromCmyk(v[0], v[1], v[2], v[3]);
    } else if (model == "LAB ") {
        if (!readValues(block, 3, kLabLow, kLabHigh, v))
            return false;
        colour.rgb = rgbFromLab(v[0], v[1], v[2]);
    } else if (model == "Gray") {
        if (!readValues(block, 1, kUnitLow, kUnitHigh, v))
            return false;
        colour.rgb = rgbFromGray(v[0]);
    } else {
        return fail(modelAt, QStringLiteral("unbekanntes Farbmodell"));
    }
    const qsizetype typeAt = block.position;
    if (!block.has(2))
        return fail(typeAt, QStringLiteral("der Farbtyp reicht über das Blockende"));
    const std::uint16_t type = block.u16();
    if (type > 2)
        return fail(typeAt, QStringLiteral("unbekannter Farbtyp %1").arg(type));
    return true;
}

bool AseReader::takeColour(const ColourBlock& colour) {
    if (candidate_ && colour.rgbModel && !heldWhole_) {
        const QString& name = candidate_->entry.name;
        const int number = candidate_->number;
        heldWhole_ = heldCount_ == 0 && isSwatchName(name_, name, kOnlySwatch, number);
        if (heldWhole_ || (heldCount_ < 3 && isSwatchName(name_, name, heldCount_ + 1, number))) {
            held_[heldCount_++] = colour;
            return true;
        }
    }
    // Not one of ours after all: what was held goes out as the plain swatches it is.
    if (!releaseHeld())
        return false;
    candidate_.reset();
    result_.converted += colour.rgbModel ? 0 : 1;
    return mapper_.addSwatch(Swatch{name_, colour.rgb, group_});
}

bool AseReader::releaseHeld() {
    for (int i = 0; i < heldCount_; ++i)
        if (!mapper_.addSwatch(Swatch{heldName(i), held_[i].rgb, group_}))
            return false;
    heldCount_ = 0;
    heldWhole_ = false;
    return true;
}

bool AseReader::closeGroup() {
    bool going = true;
    if (candidate_ && (heldCount_ == 3 || (heldWhole_ && heldCount_ == 1))) {
        core::Entry& entry = candidate_->entry;
        // An entry's only swatch is all three of its colours.
        for (int i = 0; i < 3; ++i)
            entry.colours[i] = colourText(held_[heldWhole_ ? 0 : i].rgb);
        going = mapper_.addEntry(std::move(entry));
    } else {
        going = releaseHeld();
    }
    candidate_.reset();
    heldCount_ = 0;
    heldWhole_ = false;
    group_.clear();
    return going;
}

// Streams when it is told both counts up front; else it holds the file's blocks until the end, where their
// count is known.
class AseWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions& options) override {
        expectedEntries_ = options.entryCount;
        streaming_ = options.entryCount >= 0 && options.swatchCount >= 0;
        if (streaming_)
            putHeader(2 * options.entryCount + options.swatchCount);
    }

    // Adobe's programs keep one swatch per name: every swatch gets a name of its own (unique_names.h), and the
    // group name says which number the writer added.
    void addEntry(const core::Entry& entry) override {
        ++written_;
        const GroupedNames grouped = claimGroupedNames(names_, entry);
        const QStringList& names = grouped.swatches;
        const QString& group = grouped.group;
        const int swatches = int(names.size());
        if (group.size() > kMaxNameUnits) {
            fail(QStringLiteral("Eintrag %1: Texte zu lang für einen ASE-Gruppennamen").arg(written_));
            return;
        }
        QByteArray blocks;
        putU16(blocks, kGroupStart);
        putU32(blocks, std::uint32_t(2 + 2 * (group.size() + 1)));
        putName(blocks, group);
        for (int i = 0; i < swatches; ++i)
            putColour(blocks, names[i].left(kMaxNameUnits), paintedRgb(entry.colours[i]));
        putU16(blocks, kGroupEnd);
        putU32(blocks, 0);
        blockCount_ += 2 + swatches;
        if (streaming_)
            put(QByteArrayView(blocks));
        else
            held_ += blocks;
    }

protected:
    void finish() override {
        if (expectedEntries_ >= 0 && written_ != expectedEntries_) {
            fail(QStringLiteral("%1 Einträge angekündigt, %2 geschrieben").arg(expectedEntries_).arg(written_));
            return;
        }
        if (streaming_) {
            if (blockCount_ != announcedBlocks_)
                fail(
                    QStringLiteral("%1 ASE-Blöcke angekündigt, %2 geschrieben").arg(announcedBlocks_).arg(blockCount_));
            return;
        }
        putHeader(blockCount_);
        put(QByteArrayView(held_));
    }

private:
    void putHeader(std::int64_t blocks) {
        if (blocks > std::int64_t(0xFFFFFFFFu)) {
            fail(QStringLiteral("zu viele Einträge für eine ASE-Datei"));
            return;
        }
        announcedBlocks_ = blocks;
        QByteArray header("ASEF\0\1\0\0", 8);
        putU32(header, std::uint32_t(blocks));
        put(QByteArrayView(header));
    }
    static void putU16(QByteArray& out, std::uint16_t value) {
        out.append(char(value >> 8));
        out.append(char(value & 0xFF));
    }
    static void putU32(QByteArray& out, std::uint32_t value) {
        putU16(out, std::uint16_t(value >> 16));
        putU16(out, std::uint16_t(value & 0xFFFF));
    }
    static void putName(QByteArray& out, const QString& name) {
        putU16(out, std::uint16_t(name.size() + 1));
        for (QChar c : name)
            putU16(out, c.unicode());
        putU16(out, 0);
    }
    static void putColour(QByteArray& out, const QString& name, const Rgb& rgb) {
        putU16(out, kColour);
        putU32(out, std::uint32_t(2 + 2 * (name.size() + 1) + 4 + 3 * 4 + 2));
        putName(out, name);
        out.append("RGB ", 4);
        for (std::uint8_t byte : rgb)
            putU32(out, std::bit_cast<std::uint32_t>(float(byte) / 255.0f));
        putU16(out, kNormalColour);
    }

    bool streaming_ = false;
    std::int64_t expectedEntries_ = -1;
    std::int64_t announcedBlocks_ = 0;
    std::int64_t written_ = 0;
    std::int64_t blockCount_ = 0;
    QByteArray held_;
    UniqueNames names_;
};

} // namespace

ReadResult readAse(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return AseReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeAseWriter(ByteSink sink) {
    return std::make_unique<AseWriter>(std::move(sink));
}

bool looksLikeAse(QByteArrayView head) {
    return head.startsWith("ASEF");
}

} // namespace palette
