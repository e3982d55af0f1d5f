#include "palette/aco_format.h"

#include "core/shown_text.h"
#include "palette/colour_conversion.h"
#include "palette/formats.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"

#include <array>
#include <cmath>

namespace palette {
namespace {

constexpr std::uint16_t kRgb = 0;
constexpr std::uint16_t kHsb = 1;
constexpr std::uint16_t kCmyk = 2;
constexpr std::uint16_t kLab = 7;
constexpr std::uint16_t kGray = 8;
constexpr std::uint16_t kLastKnownSpace = 11;
constexpr qsizetype kColourBytes = 10;
constexpr qsizetype kSectionHeaderBytes = 4;
constexpr std::int64_t kMaxColours = 0xFFFF;
const QString kSeparator = QStringLiteral(" / ");
const QString kFieldExtra = QStringLiteral("/");

std::uint16_t u16At(QByteArrayView bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t u32At(QByteArrayView bytes, qsizetype at) {
    return std::uint32_t(u16At(bytes, at)) << 16 | u16At(bytes, at + 2);
}

// The colour books, Wide CMYK and the like: spaces a swatch file may name whose values this program cannot paint.
bool withoutValues(std::uint16_t space) {
    return space != kRgb && space != kHsb && space != kCmyk && space != kLab && space != kGray;
}

QString ownSuffix(int colour) {
    return QStringLiteral(" (%1)").arg(colour);
}

// The suffix of an entry's only swatch, which stands for all three of its colours.
const QString kWholeSuffix = QStringLiteral(" (1-3)");

// Hue, saturation and brightness in 0…1; a hue of 1 is the same red as 0.
Rgb rgbFromHsb(double hue, double saturation, double brightness) {
    const double sector = hue * 6;
    const double whole = std::floor(sector);
    const double f = sector - whole;
    const double p = brightness * (1 - saturation);
    const double q = brightness * (1 - saturation * f);
    const double t = brightness * (1 - saturation * (1 - f));
    switch (int(whole) % 6) {
    case 0:
        return rgbFromUnit(brightness, t, p);
    case 1:
        return rgbFromUnit(q, brightness, p);
    case 2:
        return rgbFromUnit(p, brightness, t);
    case 3:
        return rgbFromUnit(p, q, brightness);
    case 4:
        return rgbFromUnit(t, p, brightness);
    default:
        return rgbFromUnit(brightness, p, q);
    }
}

struct AcoColour {
    std::uint16_t space = kRgb;
    Rgb rgb{};
    QString name;
};

class AcoReader {
public:
    AcoReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : bytes_(bytes), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    // Walks the section whose header is at start and hands its colours out when told to; the position after it,
    // or -1 when the reading ends there (an error, or the sink asked to stop).
    qsizetype section(qsizetype start, std::uint16_t version, bool handOut);
    bool readColour(qsizetype& position, std::uint16_t version, AcoColour& colour);
    bool readName(qsizetype& position, QString& name);
    bool take(const AcoColour& colour);
    bool flushHeld();
    qsizetype left(qsizetype position) const { return bytes_.size() - position; }
    bool fail(qsizetype offset, const QString& message) {
        failOffset(result_, offset, message);
        return false;
    }

    QByteArrayView bytes_;
    ReadResult result_;
    ImportMapper mapper_;
    std::optional<core::Entry> candidate_; // the colours held may be one of ours
    QString prefix_;
    std::array<AcoColour, 3> held_;
    int heldCount_ = 0;
};

ReadResult AcoReader::run() {
    const std::uint16_t version = bytes_.size() >= 2 ? u16At(bytes_, 0) : 0;
    if (version != 1 && version != 2) {
        fail(0, QStringLiteral("keine ACO-Datei (Version 1 oder 2 fehlt am Anfang)"));
        return result_;
    }
    qsizetype end = -1;
    if (version == 2) {
        end = section(0, 2, true);
    } else {
        // The colours are handed out from the last section, so version 1 is only checked while looking past it.
        const qsizetype firstEnd = section(0, 1, false);
        if (firstEnd < 0)
            return result_;
        if (left(firstEnd) == 0) {
            end = section(0, 1, true);
        } else if (left(firstEnd) < 2 || u16At(bytes_, firstEnd) != 2) {
            fail(firstEnd, QStringLiteral("nach den Farben der Version 1 folgt kein Abschnitt der Version 2"));
            return result_;
        } else {
            end = section(firstEnd, 2, true);
            if (end >= 0 && u16At(bytes_, 2) != u16At(bytes_, firstEnd + 2))
                result_.warnings << QStringLiteral("Version 1 hat %1 Farben, Version 2 %2; gelesen wurde Version 2")
                                        .arg(u16At(bytes_, 2))
                                        .arg(u16At(bytes_, firstEnd + 2));
        }
    }
    if (end < 0)
        return result_;
    if (left(end) > 0) {
        fail(end, QStringLiteral("%1 Bytes nach dem letzten Abschnitt").arg(left(end)));
        return result_;
    }
    if (flushHeld())
        mapper_.finish();
    return result_;
}

qsizetype AcoReader::section(qsizetype start, std::uint16_t version, bool handOut) {
    if (left(start) < kSectionHeaderBytes) {
        fail(start, QStringLiteral("die Datei endet im Kopf des Abschnitts der Version %1").arg(version));
        return -1;
    }
    const std::uint16_t count = u16At(bytes_, start + 2);
    qsizetype position = start + kSectionHeaderBytes;
    for (int index = 0; index < count; ++index) {
        const qsizetype at = position;
        if (left(at) < kColourBytes) {
            fail(at, QStringLiteral("die Datei endet vor Farbe %1 von %2").arg(index + 1).arg(count));
            return -1;
        }
        AcoColour colour;
        if (!readColour(position, version, colour))
            return -1;
        if (!handOut)
            continue;
        if (withoutValues(colour.space)) {
            // One arg() call, so a "%4" in the name stays as it is.
            result_.warnings << QStringLiteral("Byte %1: Farbe %2 „%3“ steht im Farbraum %4 ohne Farbwerte und wurde "
                                               "ausgelassen")
                                    .arg(QString::number(at), QString::number(index + 1), core::shownText(colour.name),
                                         QString::number(colour.space));
            continue;
        }
        if (!take(colour))
            return -1;
    }
    return position;
}

bool AcoReader::readColour(qsizetype& position, std::uint16_t version, AcoColour& colour) {
    const qsizetype at = position;
    colour.space = u16At(bytes_, at);
    const std::uint16_t w = u16At(bytes_, at + 2);
    const std::uint16_t x = u16At(bytes_, at + 4);
    const std::uint16_t y = u16At(bytes_, at + 6);
    constexpr double kFull = 65535;
    constexpr double kHundred = 10000;
    const auto outOfRange = [this](qsizetype offset, int value, int low, int high) {
        return fail(offset, QStringLiteral("Farbwert %1 außerhalb von %2 bis %3").arg(value).arg(low).arg(high));
    };
    switch (colour.space) {
    case kRgb:
        colour.rgb = rgbFromUnit(w / kFull, x / kFull, y / kFull);
        break;
    case kHsb:
        colour.rgb = rgbFromHsb(w / kFull, x / kFull, y / kFull);
        break;
    case kCmyk:
        colour.rgb = rgbFromCmyk(1 - w / kFull, 1 - x / kFull, 1 - y / kFull, 1 - u16At(bytes_, at + 8) / kFull);
        break;
    case kLab: {
        const auto a = static_cast<std::int16_t>(x);
        const auto b = static_cast<std::int16_t>(y);
        if (w > kHundred)
            return outOfRange(at + 2, w, 0, 10000);
        if (a < -12800 || a > 12700)
            return outOfRange(at + 4, a, -12800, 12700);
        if (b < -12800 || b > 12700)
            return outOfRange(at + 6, b, -12800, 12700);
        colour.rgb = rgbFromLab(w / kHundred, a / 100.0, b / 100.0);
        break;
    }
    case kGray:
        if (w > kHundred)
            return outOfRange(at + 2, w, 0, 10000);
        colour.rgb = rgbFromGray(1 - w / kHundred);
        break;
    default:
        if (colour.space > kLastKnownSpace)
            return fail(at, QStringLiteral("unbekannter Farbraum %1").arg(colour.space));
    }
    position = at + kColourBytes;
    return version == 1 || readName(position, colour.name);
}

bool AcoReader::readName(qsizetype& position, QString& name) {
    const qsizetype at = position;
    if (left(at) < 4)
        return fail(at, QStringLiteral("der Name reicht über das Dateiende"));
    const std::uint32_t units = u32At(bytes_, at);
    // Checked against the bytes there before anything is allocated for it.
    if (std::uint64_t(units) * 2 > std::uint64_t(left(at + 4)))
        return fail(at, QStringLiteral("der Name (%1 Zeichen) reicht über das Dateiende").arg(units));
    position = at + 4;
    name = QString(qsizetype(units), Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(units); ++i)
        name[i] = QChar(u16At(bytes_, position + 2 * i));
    position += 2 * qsizetype(units);
    // The closing NUL is counted in the length; a name without it is read as it stands.
    if (name.endsWith(QChar(0)))
        name.chop(1);
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isNull())
            return fail(at, QStringLiteral("NUL-Zeichen mitten im Namen"));
        const bool high = name[i].isHighSurrogate();
        if (name[i].isLowSurrogate() || (high && (i + 1 == name.size() || !name[i + 1].isLowSurrogate())))
            return fail(at, QStringLiteral("ungültiges UTF-16 im Namen (einzelnes Surrogat)"));
        i += high ? 1 : 0;
    }
    return true;
}

bool AcoReader::take(const AcoColour& colour) {
    const bool rgb = colour.space == kRgb;
    if (rgb && heldCount_ > 0 && colour.name == prefix_ + ownSuffix(heldCount_ + 1)) {
        held_[heldCount_++] = colour;
        if (heldCount_ < 3)
            return true;
        core::Entry entry = std::move(*candidate_);
        for (int i = 0; i < 3; ++i)
            entry.colours[i] = colourText(held_[i].rgb);
        candidate_.reset();
        heldCount_ = 0;
        return mapper_.addEntry(std::move(entry));
    }
    // Not the next of ours: what was held goes out as the plain colours it is, and this one may start anew.
    if (!flushHeld())
        return false;
    if (rgb && colour.name.endsWith(kWholeSuffix)) {
        auto whole = parseFields(QStringView(colour.name).chopped(kWholeSuffix.size()), u'/');
        if (whole) {
            whole->colours.fill(colourText(colour.rgb));
            return mapper_.addEntry(std::move(*whole));
        }
    }
    const QString first = ownSuffix(1);
    if (rgb && colour.name.endsWith(first)) {
        prefix_ = colour.name.chopped(first.size());
        candidate_ = parseFields(prefix_, u'/');
        if (candidate_) {
            held_[0] = colour;
            heldCount_ = 1;
            return true;
        }
    }
    result_.converted += rgb ? 0 : 1;
    return mapper_.addSwatch(Swatch{colour.name, colour.rgb, QString()});
}

bool AcoReader::flushHeld() {
    const int count = heldCount_;
    candidate_.reset();
    heldCount_ = 0;
    for (int i = 0; i < count; ++i)
        if (!mapper_.addSwatch(Swatch{held_[i].name, held_[i].rgb, QString()}))
            return false;
    return true;
}

// Both sections start with the colour count, so the file is gathered whole; it holds at most 65535 colours.
class AcoWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions&) override {}

    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        if (colours_ + swatches > kMaxColours) {
            fail(QStringLiteral("ACO fasst höchstens %1 Farben, also %2 Einträge mit drei Farben")
                     .arg(kMaxColours)
                     .arg(kMaxColours / 3));
            return;
        }
        const QString prefix = escapeField(entry.category, kFieldExtra) + kSeparator +
                               escapeField(entry.palette, kFieldExtra) + kSeparator +
                               escapeField(entry.name, kFieldExtra);
        for (int i = 0; i < swatches; ++i) {
            const Rgb rgb = paintedRgb(entry.colours[i]);
            putColour(first_, rgb);
            putColour(second_, rgb);
            putName(second_, prefix + (swatches == 1 ? kWholeSuffix : ownSuffix(i + 1)));
            ++colours_;
        }
    }

protected:
    void finish() override {
        QByteArray header;
        putU16(header, 1);
        putU16(header, std::uint16_t(colours_));
        put(QByteArrayView(header));
        put(QByteArrayView(first_));
        header.clear();
        putU16(header, 2);
        putU16(header, std::uint16_t(colours_));
        put(QByteArrayView(header));
        put(QByteArrayView(second_));
    }

private:
    static void putU16(QByteArray& out, std::uint16_t value) {
        out.append(char(value >> 8));
        out.append(char(value & 0xFF));
    }
    static void putColour(QByteArray& out, const Rgb& rgb) {
        putU16(out, kRgb);
        for (std::uint8_t byte : rgb)
            putU16(out, std::uint16_t(byte * 257));
        putU16(out, 0);
    }
    static void putName(QByteArray& out, const QString& name) {
        const auto units = std::uint32_t(name.size() + 1);
        putU16(out, std::uint16_t(units >> 16));
        putU16(out, std::uint16_t(units & 0xFFFF));
        for (QChar c : name)
            putU16(out, c.unicode());
        putU16(out, 0);
    }

    QByteArray first_;
    QByteArray second_;
    std::int64_t colours_ = 0;
};

} // namespace

ReadResult readAco(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return AcoReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeAcoWriter(ByteSink sink) {
    return std::make_unique<AcoWriter>(std::move(sink));
}

bool looksLikeAco(QByteArrayView head) {
    if (head.size() < kSectionHeaderBytes)
        return false;
    // A head shorter than detection reads is the whole file: running out of it then means the file is cut.
    const bool cutByDetection = head.size() >= kSniffBytes;
    std::uint16_t version = u16At(head, 0);
    if (version != 1 && version != 2)
        return false;
    qsizetype position = 0;
    while (true) {
        const std::uint16_t count = u16At(head, position + 2);
        position += kSectionHeaderBytes;
        for (int index = 0; index < count; ++index) {
            if (head.size() - position < kColourBytes)
                return cutByDetection;
            if (u16At(head, position) > kLastKnownSpace)
                return false;
            position += kColourBytes;
            if (version == 2) {
                if (head.size() - position < 4)
                    return cutByDetection;
                position += 4 + 2 * qsizetype(u32At(head, position));
                if (position > head.size())
                    return cutByDetection;
            }
        }
        if (position == head.size())
            return true;
        if (version == 2 || head.size() - position < kSectionHeaderBytes || u16At(head, position) != 2)
            return false;
        version = 2;
    }
}

} // namespace palette
