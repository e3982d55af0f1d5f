#include "palette/ase_format.h"

#include "palette/byte_reader.h"
#include "palette/byte_writer.h"
#include "palette/colour_conversion.h"
#include "palette/count_first_writer.h"
#include "palette/file_reading.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"
#include "palette/unique_names.h"

#include <cmath>

namespace palette {
namespace {

constexpr std::uint16_t kGroupStart = 0xC001;
constexpr std::uint16_t kGroupEnd = 0xC002;
constexpr std::uint16_t kColour = 0x0001;
constexpr std::uint16_t kNormalColour = 2;
constexpr qsizetype kHeaderBytes = 12;
constexpr qsizetype kMaxNameUnits = 0xFFFF - 1;

// The colour block just read; its name is in AseReader::name_.
struct ColourBlock {
    Rgb rgb{};
    bool rgbModel = false;
};

class AseReader : FileReading {
public:
    AseReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : FileReading(options, sink), bytes_(bytes) {}
    ReadResult run();

private:
    // Each block is read through a reader of its own, which ends where the block ends.
    bool readBlock(ByteReader& block, std::uint16_t type);
    bool readName(ByteReader& block, QString& name);
    bool readColour(ByteReader& block, ColourBlock& colour);
    bool readValues(ByteReader& block, int count, const double (&low)[4], const double (&high)[4], double (&values)[4]);
    bool takeColour(const ColourBlock& colour);
    bool closeGroup();
    // Hands out the held colours as plain swatches; false when the sink asked to stop.
    bool releaseHeld();

    QByteArrayView bytes_;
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
    ByteReader in(bytes_);
    if (!in.has(kHeaderBytes) || !bytes_.startsWith("ASEF")) {
        failAt(0, QStringLiteral("keine ASE-Datei (Kennung „ASEF“ fehlt)"));
        return result_;
    }
    // The twelve header bytes are there: the signature, the major and minor version and the block count.
    in.skip(4);
    const std::uint16_t major = in.u16be().value_or(0);
    in.skip(2);
    if (major != 1) {
        failAt(4, QStringLiteral("ASE-Version %1 wird nicht unterstützt").arg(major));
        return result_;
    }
    const std::uint32_t count = in.u32be().value_or(0);
    for (std::uint32_t index = 0; index < count; ++index) {
        const qsizetype position = in.position();
        const std::optional<std::uint16_t> type = in.u16be();
        const std::optional<std::uint32_t> length = type ? in.u32be() : std::nullopt;
        if (!type || !length) {
            failAt(position, QStringLiteral("die Datei endet vor Block %1 von %2").arg(index + 1).arg(count));
            return result_;
        }
        std::optional<ByteReader> block = in.part(qsizetype(*length));
        if (!block) {
            failAt(position, QStringLiteral("Blocklänge %1 reicht über das Dateiende").arg(*length));
            return result_;
        }
        if (!readBlock(*block, *type))
            return result_;
    }
    if (closeGroup())
        mapper_.finish();
    return result_;
}

bool AseReader::readBlock(ByteReader& block, std::uint16_t type) {
    const qsizetype start = block.position() - 6;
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
        return failAt(start, QStringLiteral("unbekannter Blocktyp 0x%1").arg(type, 4, 16, QLatin1Char('0')));
    ColourBlock colour;
    return readColour(block, colour) && takeColour(colour);
}

bool AseReader::readName(ByteReader& block, QString& name) {
    const qsizetype start = block.position();
    const std::optional<std::uint16_t> units = block.u16be();
    if (!units)
        return failAt(start, QStringLiteral("der Name reicht über das Blockende"));
    if (!block.utf16be(*units, name))
        return failAt(start, QStringLiteral("der Name (%1 Zeichen) reicht über das Blockende").arg(*units));
    if (name.isEmpty())
        return true;
    // A NUL inside the name is named before a missing closing one.
    const QChar last = name.back();
    name.chop(1);
    if (name.contains(QChar(0)))
        return failAt(start, QStringLiteral("NUL-Zeichen mitten im Namen"));
    if (!last.isNull())
        return failAt(start, QStringLiteral("dem Namen fehlt das abschließende NUL"));
    if (utf16Fault(name) != Utf16Fault::None)
        return failAt(start, QStringLiteral("ungültiges UTF-16 im Namen (einzelnes Surrogat)"));
    return true;
}

bool AseReader::readValues(ByteReader& block, int count, const double (&low)[4], const double (&high)[4],
                           double (&values)[4]) {
    for (int i = 0; i < count; ++i) {
        const qsizetype at = block.position();
        const std::optional<float> read = block.f32be();
        if (!read)
            return failAt(at, QStringLiteral("die Farbwerte reichen über das Blockende"));
        const float value = *read;
        // A little slack for values that were rounded on their way into float.
        constexpr double kSlack = 1e-4;
        if (!std::isfinite(value) || value < low[i] - kSlack || value > high[i] + kSlack)
            return failAt(at, QStringLiteral("Farbwert %1 ungültig oder außerhalb von %2 bis %3")
                                  .arg(double(value))
                                  .arg(low[i])
                                  .arg(high[i]));
        values[i] = value;
    }
    return true;
}

bool AseReader::readColour(ByteReader& block, ColourBlock& colour) {
    if (!readName(block, name_))
        return false;
    const qsizetype modelAt = block.position();
    const QByteArrayView model = block.bytes(4).value_or(QByteArrayView());
    if (model.isEmpty())
        return failAt(modelAt, QStringLiteral("das Farbmodell reicht über das Blockende"));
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
        return failAt(modelAt, QStringLiteral("unbekanntes Farbmodell"));
    }
    const qsizetype typeAt = block.position();
    const std::optional<std::uint16_t> type = block.u16be();
    if (!type)
        return failAt(typeAt, QStringLiteral("der Farbtyp reicht über das Blockende"));
    if (*type > 2)
        return failAt(typeAt, QStringLiteral("unbekannter Farbtyp %1").arg(*type));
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

// Streams when it is told both counts up front (count_first_writer.h): its header counts blocks, two for each
// entry's group and one for each colour.
class AseWriter : public CountFirstWriter {
public:
    using CountFirstWriter::CountFirstWriter;

protected:
    std::int64_t announcedCount(const WriteOptions& options) const override {
        if (options.entryCount < 0 || options.swatchCount < 0)
            return -1;
        return 2 * options.entryCount + options.swatchCount;
    }

    // Adobe's programs keep one swatch per name: every swatch gets a name of its own (unique_names.h), and the
    // group name says which number the writer added.
    std::int64_t appendEntry(const core::Entry& entry, std::int64_t number, QByteArray& out) override {
        const GroupedNames grouped = claimGroupedNames(names_, entry);
        const QStringList& names = grouped.swatches;
        const QString& group = grouped.group;
        const int swatches = int(names.size());
        if (group.size() > kMaxNameUnits) {
            fail(QStringLiteral("Eintrag %1: Texte zu lang für einen ASE-Gruppennamen").arg(number));
            return 0;
        }
        putU16be(out, kGroupStart);
        putU32be(out, std::uint32_t(2 + 2 * (group.size() + 1)));
        putName(out, group);
        const PaintedSwatches painted(entry);
        for (int i = 0; i < swatches; ++i)
            putColour(out, names[i].left(kMaxNameUnits), painted[i]);
        putU16be(out, kGroupEnd);
        putU32be(out, 0);
        return 2 + swatches;
    }

    bool fits(std::int64_t blocks) override {
        if (blocks <= std::int64_t(0xFFFFFFFFu))
            return true;
        fail(QStringLiteral("zu viele Einträge für eine ASE-Datei"));
        return false;
    }

    QByteArray header(std::int64_t blocks) const override {
        QByteArray bytes("ASEF\0\1\0\0", 8);
        putU32be(bytes, std::uint32_t(blocks));
        return bytes;
    }

    QString itemsName() const override { return QStringLiteral("ASE-Blöcke"); }

private:
    static void putName(QByteArray& out, const QString& name) {
        putU16be(out, std::uint16_t(name.size() + 1));
        putUtf16be(out, name);
        putU16be(out, 0);
    }
    static void putColour(QByteArray& out, const QString& name, const Rgb& rgb) {
        putU16be(out, kColour);
        putU32be(out, std::uint32_t(2 + 2 * (name.size() + 1) + 4 + 3 * 4 + 2));
        putName(out, name);
        out.append("RGB ", 4);
        for (std::uint8_t byte : rgb)
            putF32be(out, float(byte) / 255.0f);
        putU16be(out, kNormalColour);
    }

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
