/*
 * Reads and writes ACO swatch files. AcoReader checks the leading version word, walks one or two
 * sections through section(), which reads each colour with readColour and readName and passes it
 * to take(). take() holds up to three consecutive RGB colours whose names carry this program's "
 * (1)" to " (3)" suffixes and makes them one entry; every other colour goes to the mapper as a
 * plain swatch. AcoWriter keeps both section bodies in memory while entries arrive and writes
 * headers and bodies only in finish(), because each header needs the final colour count.
 * looksLikeAco walks the same layout over a file head without converting anything.
 */
#include "palette/aco_format.h"

#include "core/shown_text.h"
#include "palette/byte_reader.h"
#include "palette/byte_writer.h"
#include "palette/colour_conversion.h"
#include "palette/file_reading.h"
#include "palette/formats.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

#include <array>
#include <cmath>

namespace palette {
namespace {

// The colour space codes this file converts; codes from 3 up to kLastKnownSpace that are not
// listed here are known but carry no values.
constexpr std::uint16_t kRgb = 0;
constexpr std::uint16_t kHsb = 1;
constexpr std::uint16_t kCmyk = 2;
constexpr std::uint16_t kLab = 7;
constexpr std::uint16_t kGray = 8;
constexpr std::uint16_t kLastKnownSpace = 11;
// The fixed part of a colour: a 16-bit space and four 16-bit values, 2 + 4 · 2 = 10 bytes; a
// version 2 name follows it separately.
constexpr qsizetype kColourBytes = 10;
// A section header is a 16-bit version followed by a 16-bit colour count.
constexpr qsizetype kSectionHeaderBytes = 4;
constexpr std::int64_t kMaxColours = 0xFFFF;
// kSeparator joins the escaped category, palette and name in a written colour name; kFieldExtra is
// the extra character escapeField escapes, so a field can never contain the "/" the reader splits
// on.
const QString kSeparator = QStringLiteral(" / ");
const QString kFieldExtra = QStringLiteral("/");

// The colour books, Wide CMYK and the like: spaces a swatch file may name whose values this program cannot paint.
bool withoutValues(std::uint16_t space) {
    // readColour refuses codes above kLastKnownSpace before this is asked, so true only reaches
    // the warning for the known value-less codes 3 to 6 and 9 to 11.
    return space != kRgb && space != kHsb && space != kCmyk && space != kLab && space != kGray;
}

// The suffix of an entry's nth colour, e.g. 2 gives " (2)".
QString ownSuffix(int colour) {
    return QStringLiteral(" (%1)").arg(colour);
}

// The suffix of an entry's only swatch, which stands for all three of its colours.
const QString kWholeSuffix = QStringLiteral(" (1-3)");

// Hue, saturation and brightness in 0…1; a hue of 1 is the same red as 0.
Rgb rgbFromHsb(double hue, double saturation, double brightness) {
    // Scales the hue to six sectors; hue 0.5 gives sector 3.0, whole 3 and f 0, so q equals
    // brightness and case 3 yields (p, brightness, brightness), a cyan.
    const double sector = hue * 6;
    const double whole = std::floor(sector);
    const double f = sector - whole;
    const double p = brightness * (1 - saturation);
    const double q = brightness * (1 - saturation * f);
    const double t = brightness * (1 - saturation * (1 - f));
    // The modulo folds hue 1 (sector 6) back onto case 0, so it gives the same red as hue 0.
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

// One colour as read: its space code, the RGB it converts to (left zero for value-less spaces) and
// its name, which stays empty in version 1.
struct AcoColour {
    std::uint16_t space = kRgb;
    Rgb rgb{};
    QString name;
};

class AcoReader : FileReading {
public:
    AcoReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : FileReading(options, sink), bytes_(bytes) {}
    ReadResult run();

private:
    // Walks the section whose header is next and hands its colours out when told to; its colour count, or
    // nothing when the reading ends there (an error, or the sink asked to stop).
    std::optional<std::uint16_t> section(ByteReader& in, std::uint16_t version, bool handOut);
    bool readColour(ByteReader& in, std::uint16_t version, AcoColour& colour);
    bool readName(ByteReader& in, QString& name);
    bool take(const AcoColour& colour);
    bool flushHeld();

    // candidate_ is the entry parsed from a "(1)" name; prefix_ is that name without " (1)", which
    // the next colours must repeat with " (2)" and " (3)"; heldCount_ counts held_ and drops back
    // to 0 once the third arrives.
    QByteArrayView bytes_;
    std::optional<core::Entry> candidate_; // the colours held may be one of ours
    QString prefix_;
    std::array<AcoColour, 3> held_;
    int heldCount_ = 0;
};

ReadResult AcoReader::run() {
    // Read through a reader of its own, so in still starts at offset 0, where section() expects
    // the version; a file shorter than two bytes gives nullopt, which equals neither 1 nor 2.
    const std::optional<std::uint16_t> version = ByteReader(bytes_).u16be();
    if (version != 1 && version != 2) {
        failAt(0, QStringLiteral("keine ACO-Datei (Version 1 oder 2 fehlt am Anfang)"));
        return result_;
    }
    ByteReader in(bytes_);
    if (version == 2) {
        if (!section(in, 2, true))
            return result_;
    } else {
        // The colours are handed out from the last section, so version 1 is only checked while looking past it.
        const std::optional<std::uint16_t> firstCount = section(in, 1, false);
        if (!firstCount)
            return result_;
        const qsizetype firstEnd = in.position();
        // Version 1 alone: rewind and read the section again, this time handing its colours out.
        if (in.atEnd()) {
            in = ByteReader(bytes_);
            if (!section(in, 1, true))
                return result_;
        } else if (ByteReader(bytes_, firstEnd).u16be() != 2) {
            failAt(firstEnd, QStringLiteral("nach den Farben der Version 1 folgt kein Abschnitt der Version 2"));
            return result_;
        } else {
            const std::optional<std::uint16_t> secondCount = section(in, 2, true);
            if (!secondCount)
                return result_;
            // Differing counts are only warned about; the version 2 colours have already been
            // handed out.
            if (*secondCount != *firstCount)
                result_.warnings << QStringLiteral("Version 1 hat %1 Farben, Version 2 %2; gelesen wurde Version 2")
                                        .arg(*firstCount)
                                        .arg(*secondCount);
        }
    }
    if (!in.atEnd()) {
        failAt(in.position(), QStringLiteral("%1 Bytes nach dem letzten Abschnitt").arg(in.left()));
        return result_;
    }
    // A run of one or two held colours left at the end goes out as plain swatches; finish() runs
    // only if the sink has not asked to stop.
    if (flushHeld())
        mapper_.finish();
    return result_;
}

std::optional<std::uint16_t> AcoReader::section(ByteReader& in, std::uint16_t version, bool handOut) {
    const qsizetype start = in.position();
    // The section's version comes first; the caller has read it already.
    const std::optional<std::uint16_t> count = in.skip(2) ? in.u16be() : std::nullopt;
    if (!count) {
        failAt(start, QStringLiteral("die Datei endet im Kopf des Abschnitts der Version %1").arg(version));
        return std::nullopt;
    }
    // A count of 0 runs no loop and still returns 0, a value, so an empty section is accepted.
    for (int index = 0; index < *count; ++index) {
        const qsizetype at = in.position();
        // Only the ten fixed bytes are checked here; readName checks the name's own length.
        if (!in.has(kColourBytes)) {
            failAt(at, QStringLiteral("die Datei endet vor Farbe %1 von %2").arg(index + 1).arg(*count));
            return std::nullopt;
        }
        AcoColour colour;
        if (!readColour(in, version, colour))
            return std::nullopt;
        // Without handOut each colour is still read whole, so names and value ranges are checked
        // all the same.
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
            return std::nullopt;
    }
    return count;
}

bool AcoReader::readColour(ByteReader& in, std::uint16_t version, AcoColour& colour) {
    const qsizetype at = in.position();
    // The space and its four values; the caller has made sure their ten bytes are there.
    std::array<std::uint16_t, 5> field{};
    // The value_or(0) is never used, since the caller has checked that all ten bytes are there.
    for (std::uint16_t& value : field)
        value = in.u16be().value_or(0);
    colour.space = field[0];
    const std::uint16_t w = field[1];
    const std::uint16_t x = field[2];
    const std::uint16_t y = field[3];
    constexpr double kFull = 65535;
    constexpr double kHundred = 10000;
    const auto outOfRange = [this](qsizetype offset, int value, int low, int high) {
        return failAt(offset, QStringLiteral("Farbwert %1 außerhalb von %2 bis %3").arg(value).arg(low).arg(high));
    };
    switch (colour.space) {
    case kRgb:
        colour.rgb = rgbFromUnit(w / kFull, x / kFull, y / kFull);
        break;
    case kHsb:
        colour.rgb = rgbFromHsb(w / kFull, x / kFull, y / kFull);
        break;
    case kCmyk:
        // CMYK is stored inverted: 0 is full ink, so 0 becomes 1 − 0 = 1; field[4] is the black
        // value.
        colour.rgb = rgbFromCmyk(1 - w / kFull, 1 - x / kFull, 1 - y / kFull, 1 - field[4] / kFull);
        break;
    case kLab: {
        // a and b are signed 16-bit values; 0xFF38 reads as −200, which becomes −2.0 below.
        const auto a = static_cast<std::int16_t>(x);
        const auto b = static_cast<std::int16_t>(y);
        // Offsets: each value follows the two-byte space word, so L is at +2, a at +4 and b at +6.
        // L 5000 becomes 0.5.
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
        // Gray is ink coverage, so it is inverted: 2500 becomes 1 − 0.25 = 0.75.
        colour.rgb = rgbFromGray(1 - w / kHundred);
        break;
    // Spaces 3 to 6 and 9 to 11 fall through with a zero rgb, and section() leaves them out;
    // higher codes are refused.
    default:
        if (colour.space > kLastKnownSpace)
            return failAt(at, QStringLiteral("unbekannter Farbraum %1").arg(colour.space));
    }
    // Version 1 has no names, so nothing more is read for it.
    return version == 1 || readName(in, colour.name);
}

bool AcoReader::readName(ByteReader& in, QString& name) {
    const qsizetype at = in.position();
    // The length counts UTF-16 units, the closing NUL included.
    const std::optional<std::uint32_t> units = in.u32be();
    if (!units)
        return failAt(at, QStringLiteral("der Name reicht über das Dateiende"));
    if (!in.utf16be(qsizetype(*units), name))
        return failAt(at, QStringLiteral("der Name (%1 Zeichen) reicht über das Dateiende").arg(*units));
    // The closing NUL is counted in the length; a name without it is read as it stands.
    if (name.endsWith(QChar(0)))
        name.chop(1);
    // Checked after the closing NUL is removed, so only a NUL inside the name is a fault; length 4
    // with "Rot" and a NUL reads as "Rot".
    switch (utf16Fault(name)) {
    case Utf16Fault::InnerNul:
        return failAt(at, QStringLiteral("NUL-Zeichen mitten im Namen"));
    case Utf16Fault::LoneSurrogate:
        return failAt(at, QStringLiteral("ungültiges UTF-16 im Namen (einzelnes Surrogat)"));
    case Utf16Fault::None:
        break;
    }
    return true;
}

bool AcoReader::take(const AcoColour& colour) {
    const bool rgb = colour.space == kRgb;
    // Continuing a run needs an RGB colour, a run already open and exactly prefix_ plus the next
    // suffix; with prefix "A / B / C" and one colour held, only "A / B / C (2)" matches.
    if (rgb && heldCount_ > 0 && colour.name == prefix_ + ownSuffix(heldCount_ + 1)) {
        held_[heldCount_++] = colour;
        if (heldCount_ < 3)
            return true;
        // The third has arrived: the entry's texts come from the parsed prefix and its three
        // colours from the held colours in order.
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
    // An entry's only swatch stands for all three colours; a prefix that does not parse falls
    // through to a plain swatch.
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
        // A prefix that does not parse into fields leaves candidate_ empty, and the colour goes
        // out plain below.
        candidate_ = parseFields(prefix_, u'/');
        if (candidate_) {
            held_[0] = colour;
            heldCount_ = 1;
            return true;
        }
    }
    // Counts non-RGB colours that go out plain; colours taken into entries are always RGB.
    result_.converted += rgb ? 0 : 1;
    return mapper_.addSwatch(Swatch{colour.name, colour.rgb, QString()});
}

// Resets the run first, then hands out each held colour under its own full name, in order.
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

    void addEntry(const core::Entry& entry) override {
        const PaintedSwatches painted(entry);
        const int swatches = painted.size();
        // Checked before anything is added, so a refused entry leaves no partial colours; at 65534
        // colours an entry of three would make 65537 and is refused.
        if (colours_ + swatches > kMaxColours) {
            fail(QStringLiteral("ACO fasst höchstens %1 Farben, also %2 Einträge mit drei Farben")
                     .arg(kMaxColours)
                     .arg(kMaxColours / 3));
            return;
        }
        // The escaping keeps any "/" inside a field from splitting it when the reader parses the
        // name.
        const QString prefix = escapeField(entry.category, kFieldExtra) + kSeparator +
                               escapeField(entry.palette, kFieldExtra) + kSeparator +
                               escapeField(entry.name, kFieldExtra);
        for (int i = 0; i < swatches; ++i) {
            const Rgb& rgb = painted[i];
            // The same colour goes into both section bodies; only version 2 gets the name.
            putColour(first_, rgb);
            putColour(second_, rgb);
            putName(second_, prefix + (swatches == 1 ? kWholeSuffix : ownSuffix(i + 1)));
            ++colours_;
        }
    }

protected:
    // Version 1 is written first, then version 2, each with the same count, which addEntry keeps
    // within 16 bits.
    void finish() override {
        for (const std::uint16_t version : {1, 2}) {
            QByteArray header;
            putU16be(header, version);
            putU16be(header, std::uint16_t(colours_));
            put(QByteArrayView(header));
            put(QByteArrayView(version == 1 ? first_ : second_));
        }
    }

private:
    // byte · 257 spreads 0…255 over 0…65535: 255 · 257 = 65535 and 128 · 257 = 32896. The unused
    // fourth value is 0.
    static void putColour(QByteArray& out, const Rgb& rgb) {
        putU16be(out, kRgb);
        for (std::uint8_t byte : rgb)
            putU16be(out, std::uint16_t(byte * 257));
        putU16be(out, 0);
    }
    static void putName(QByteArray& out, const QString& name) {
        // The length counts the closing NUL written after the units: "Ab" writes 3, then 'A', 'b'
        // and a NUL.
        putU32be(out, std::uint32_t(name.size() + 1));
        putUtf16be(out, name);
        putU16be(out, 0);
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
    ByteReader in(head);
    std::uint16_t version = in.u16be().value_or(0);
    if (version != 1 && version != 2)
        return false;
    while (true) {
        // Every section's header is there: checked above for the first, below for the second.
        const std::uint16_t count = in.u16be().value_or(0);
        for (int index = 0; index < count; ++index) {
            if (!in.has(kColourBytes))
                return cutByDetection;
            // Only the space code is checked; the values are not range-checked here.
            if (in.u16be().value_or(0) > kLastKnownSpace)
                return false;
            in.skip(kColourBytes - 2);
            if (version == 2) {
                const std::optional<std::uint32_t> units = in.u32be();
                // A version 2 name is its unit count followed by two bytes per unit.
                if (!units || !in.skip(2 * qsizetype(*units)))
                    return cutByDetection;
            }
        }
        // Ending right after a section matches, even after version 1 alone.
        if (in.atEnd())
            return true;
        // After version 2 nothing more may follow; after version 1 a complete version 2 header
        // must, and its version word is consumed here.
        if (version == 2 || !in.has(kSectionHeaderBytes) || in.u16be() != 2)
            return false;
        version = 2;
    }
}

} // namespace palette
