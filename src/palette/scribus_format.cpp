/*
 * Reads and writes Scribus colour sets. ScribusReader gets each start element from readXml. The
 * first must be SCRIBUSCOLORS, whose Name becomes the palette. Each COLOR at depth 2 gets its
 * colour from readColour, either from single channels or from a combined hex attribute. A COLOR
 * without a TessoraFarbe mark becomes a plain swatch. Marked ones gather in own_ until their entry
 * is whole, and an entry still open at the end refuses the file. ScribusWriter writes each swatch
 * as an empty COLOR with a name of its own, its RGB hex and both marks.
 */
#include "palette/scribus_format.h"

#include "core/shown_text.h"
#include "palette/colour_conversion.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/own_swatch_parts.h"
#include "palette/text_input.h"
#include "palette/xml_reader.h"
#include "palette/xml_stream_writer.h"

#include <cmath>

namespace palette {
namespace {

using namespace Qt::Literals::StringLiterals;

// The reader looks these two attributes up by the literal names "TessoraEintrag" and
// "TessoraFarbe", so those literals and these constants must stay alike.
const QString kRoot = QStringLiteral("SCRIBUSCOLORS");
const QString kColour = QStringLiteral("COLOR");
const QString kEntryAttribute = QStringLiteral("TessoraEintrag");
const QString kPartAttribute = QStringLiteral("TessoraFarbe");

// A number from low to high, with a little slack for values a program rounded on their way out; nothing for any
// other text.
std::optional<double> numberIn(QStringView text, double low, double high) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // With 0 to 255, "255.00005" is read as 255 and "-0.00005" as 0, while "255.001" is refused.
    // isfinite keeps out infinity and NaN.
    constexpr double kSlack = 1e-4;
    if (!ok || !std::isfinite(value) || value < low - kSlack || value > high + kSlack)
        return std::nullopt;
    return std::clamp(value, low, high);
}

// The attribute a COLOR of this SPACE is read from instead of its single channels: Scribus writes
// CMYK="#ccmmyykk" (or RGB="#rrggbb") beside them, and some files carry only that one. Single channels all present
// win; nullptr when they are to be read. 'has' answers whether the element has an attribute of that name.
template <typename Has> const char* combinedAttribute(std::string_view space, Has&& has) {
    // SPACE="RGB" with R and G but no B, plus RGB="#102030", reads the RGB attribute. With R, G
    // and B all present, the channels win. Any other SPACE gives nullptr.
    if (space == "RGB" && !(has("R") && has("G") && has("B")) && has("RGB"))
        return "RGB";
    if (space == "CMYK" && !(has("C") && has("M") && has("Y") && has("K")) && has("CMYK"))
        return "CMYK";
    return nullptr;
}

class ScribusReader {
public:
    ScribusReader(const ImportOptions& options, const EntrySink& sink) : mapper_(options, sink, result_) {}
    ReadResult run(QByteArrayView bytes, qsizetype pieceBytes);

private:
    XmlStep onStart(const XmlElement& element);
    XmlStep handleColour(const XmlElement& element);
    std::optional<Rgb> readColour(const XmlElement& element, bool& skipped);
    std::optional<Rgb> readSpaceColour(const XmlElement& element, std::string_view space, bool& skipped);
    std::optional<Rgb> readCombined(const XmlElement& element, const char* attribute);

    // mapper_ is constructed with result_, which is declared first and so already exists at that
    // point; the two declarations must keep this order.
    ReadResult result_;
    ImportMapper mapper_;
    bool sawRoot_ = false;
    // The root's Name, given to every plain swatch as its palette.
    QString palette_;
    // Gathers one entry's colours across its marked COLOR elements. While open() is true, an entry
    // still lacks colours.
    OwnSwatchParts own_;
};

ReadResult ScribusReader::run(QByteArrayView bytes, qsizetype pieceBytes) {
    const XmlRead read = readXml(
        bytes, result_, [this](const XmlElement& element) { return onStart(element); }, pieceBytes);
    // After a refusal or a stop, finish() is not called. It runs only when the whole file was read
    // and no entry is half gathered.
    if (read.step != XmlStep::Next)
        return result_;
    if (own_.open())
        failLine(result_, read.endLine, QStringLiteral("dem letzten Eintrag fehlen Farben"));
    else
        mapper_.finish();
    return result_;
}

XmlStep ScribusReader::onStart(const XmlElement& element) {
    if (!sawRoot_) {
        sawRoot_ = true;
        if (element.localName != "SCRIBUSCOLORS")
            return refuseAt(result_, element, QStringLiteral("keine Scribus-Farbpalette (SCRIBUSCOLORS fehlt)"));
        palette_ = textOfUtf8(element.value("Name"));
        return XmlStep::Next;
    }
    // COLOR elements at other depths, and all other elements, are passed over.
    if (element.depth == 2 && element.localName == "COLOR")
        return handleColour(element);
    return XmlStep::Next;
}

// The colour of a COLOR element with SPACE; nothing with skipped set when the space is unknown, nothing with the
// file refused when a value is malformed.
std::optional<Rgb> ScribusReader::readSpaceColour(const XmlElement& element, std::string_view space, bool& skipped) {
    struct Component {
        const char* name;
        double low;
        double high;
    };
    // Reads each named attribute into values, in order. The first one that is no number in range
    // refuses the file and gives false.
    const auto numbers = [&](std::initializer_list<Component> components, double* values) {
        for (const Component& component : components) {
            const QString text = textOfUtf8(element.value(component.name));
            const auto number = numberIn(text, component.low, component.high);
            if (!number) {
                refuseAt(result_, element,
                         QStringLiteral("%1=\"%2\" ist keine Zahl von %3 bis %4")
                             .arg(QLatin1StringView(component.name), core::shownText(text),
                                  QString::number(component.low), QString::number(component.high)));
                return false;
            }
            *values++ = *number;
        }
        return true;
    };
    double v[4] = {};
    if (space == "RGB") {
        if (!numbers({{"R", 0, 255}, {"G", 0, 255}, {"B", 0, 255}}, v))
            return std::nullopt;
        // The channels are brought from 0–255 to 0–1: R="255" G="128" B="0" gives 1, about 0.502
        // and 0.
        return rgbFromUnit(v[0] / 255, v[1] / 255, v[2] / 255);
    }
    if (space == "CMYK") {
        if (!numbers({{"C", 0, 100}, {"M", 0, 100}, {"Y", 0, 100}, {"K", 0, 100}}, v))
            return std::nullopt;
        ++result_.converted;
        return rgbFromCmyk(v[0] / 100, v[1] / 100, v[2] / 100, v[3] / 100);
    }
    if (space == "Lab") {
        if (!numbers({{"L", 0, 100}, {"A", -128, 127}, {"B", -128, 127}}, v))
            return std::nullopt;
        ++result_.converted;
        // L is brought from 0–100 to 0–1, while a and b pass as they are. Lab reads its b from the
        // same attribute B that RGB uses for blue.
        return rgbFromLab(v[0] / 100, v[1], v[2]);
    }
    result_.warnings << QStringLiteral("Zeile %1: Farbe „%2“ im unbekannten Farbraum „%3“ übergangen")
                            .arg(QString::number(element.line), core::shownText(textOfUtf8(element.value("NAME"))),
                                 core::shownText(textOfUtf8(space)));
    // An unknown space warns rather than refuses. skipped tells handleColour the COLOR was passed
    // over.
    skipped = true;
    return std::nullopt;
}

// RGB="#rrggbb" or CMYK="#ccmmyykk"; nothing with the file refused when it is malformed.
std::optional<Rgb> ScribusReader::readCombined(const XmlElement& element, const char* attribute) {
    const bool cmyk = std::string_view(attribute) == "CMYK";
    const auto bytes = plainHexBytes(element.value(attribute), cmyk ? 4 : 3);
    if (!bytes) {
        refuseAt(result_, element,
                 cmyk ? QStringLiteral("CMYK ist keine Farbe der Form #ccmmyykk")
                      : QStringLiteral("RGB ist keine Farbe der Form #rrggbb"));
        return std::nullopt;
    }
    if (!cmyk)
        return Rgb{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
    ++result_.converted;
    // Each CMYK byte is divided by 255, so "#ff000000" is full cyan with no black. RGB bytes pass
    // unchanged and count as no conversion.
    return rgbFromCmyk((*bytes)[0] / 255.0, (*bytes)[1] / 255.0, (*bytes)[2] / 255.0, (*bytes)[3] / 255.0);
}

// The colour of a COLOR element; nothing with skipped set when its SPACE is unknown, nothing with the file refused
// when a value is malformed.
std::optional<Rgb> ScribusReader::readColour(const XmlElement& element, bool& skipped) {
    const std::string_view space = element.value("SPACE");
    // A combined attribute is used when SPACE is RGB or CMYK and a channel is missing. Otherwise
    // the channels are read whenever SPACE is set. Without SPACE, RGB is tried before CMYK, and
    // with none of these the file is refused.
    if (const char* combined =
            combinedAttribute(space, [&](const char* name) { return element.find(name) != nullptr; }))
        return readCombined(element, combined);
    if (!space.empty())
        return readSpaceColour(element, space, skipped);
    if (element.find("RGB"))
        return readCombined(element, "RGB");
    if (element.find("CMYK"))
        return readCombined(element, "CMYK");
    refuseAt(result_, element, QStringLiteral("COLOR ohne Farbwert (RGB, CMYK oder SPACE)"));
    return std::nullopt;
}

XmlStep ScribusReader::handleColour(const XmlElement& element) {
    const QString outOfOrder = QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet");
    bool skipped = false;
    const auto rgb = readColour(element, skipped);
    if (!rgb) {
        // A malformed value has already refused the file; only an unknown SPACE comes back with
        // skipped set.
        if (!skipped)
            return XmlStep::Refused;
        // Between an entry's marked colours, a skipped COLOR refuses the file and names the colour
        // own_ expects next. Outside an entry it is passed over.
        return own_.open() ? refuseAt(result_, element, outOfOrder.arg(own_.expected())) : XmlStep::Next;
    }
    const std::string_view part = element.value("TessoraFarbe");
    // With no entry open and no TessoraFarbe mark, the COLOR is a swatch of its own, named by NAME
    // and placed in the root's palette.
    if (!own_.open() && part.empty()) {
        const Swatch swatch{textOfUtf8(element.value("NAME")), *rgb, palette_};
        return mapper_.addSwatch(swatch) ? XmlStep::Next : XmlStep::Stop;
    }
    // The mark reaches own_.take as a function. A mark without kMarkPrefix gives nothing.
    const auto texts = [&element]() -> std::optional<core::Entry> {
        const QString mark = textOfUtf8(element.value("TessoraEintrag"));
        if (!mark.startsWith(kMarkPrefix))
            return std::nullopt;
        return parseMark(QStringView(mark).sliced(kMarkPrefix.size()));
    };
    // Part keeps gathering, and Entry hands the finished entry to the mapper. OutOfOrder and
    // Damaged refuse the file.
    switch (own_.take(part, *rgb, texts)) {
    case OwnSwatchParts::Took::Part:
        return XmlStep::Next;
    case OwnSwatchParts::Took::Entry:
        return mapper_.addEntry(own_.finished()) ? XmlStep::Next : XmlStep::Stop;
    case OwnSwatchParts::Took::OutOfOrder:
        return refuseAt(result_, element, outOfOrder.arg(own_.expected()));
    case OwnSwatchParts::Took::Damaged:
        break;
    }
    return refuseAt(result_, element, QStringLiteral("beschädigter Tessora-Text"));
}

class ScribusWriter : public XmlStreamWriter {
public:
    using XmlStreamWriter::XmlStreamWriter;

    void begin(const WriteOptions& options) override {
        // The root's Name attribute carries the palette name from the write options.
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        xml_.writeStartElement(kRoot);
        xml_.writeAttribute(QStringLiteral("Name"), escapeField(options.paletteName, {}));
        drain();
    }

    // Scribus keeps one colour per name: every swatch gets a name of its own.
    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        const QStringList names = claimSwatchNames(entry, swatches);
        const QString mark = markText(entry);
        // Swatch i takes its colour from entry.colours[i] and its name from names[i]. Every swatch
        // of the entry carries the same mark.
        for (int i = 0; i < swatches; ++i) {
            xml_.writeEmptyElement(kColour);
            xml_.writeAttribute(QStringLiteral("NAME"), names[i]);
            xml_.writeAttribute(QStringLiteral("RGB"), hexName(paintedRgb(entry.colours[i])).toLower());
            xml_.writeAttribute(kEntryAttribute, mark);
            // In an entry of three, TessoraFarbe numbers the swatches 1, 2 and 3; a single swatch
            // carries kOnlySwatch instead.
            xml_.writeAttribute(kPartAttribute, colourNumberText(swatches == 1 ? kOnlySwatch : i + 1).toString());
        }
        drain();
    }
};

} // namespace

ReadResult readScribus(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    // readXmlFormat is given the file's size and a reading in pieces of kXmlPieceBytes.
    // readScribusInPieces lets a caller choose other piece sizes.
    return readXmlFormat(
        bytes.size(),
        [&](const EntrySink& readSink) { return readScribusInPieces(bytes, options, readSink, kXmlPieceBytes); }, sink);
}

ReadResult readScribusInPieces(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                               qsizetype pieceBytes) {
    return ScribusReader(options, sink).run(bytes, pieceBytes);
}

std::unique_ptr<Writer> makeScribusWriter(ByteSink sink) {
    return std::make_unique<ScribusWriter>(std::move(sink));
}

// After a BOM and white space, the text must begin with "<". "<SCRIBUSCOLORS" may stand anywhere
// in head, so a declaration or comment may come before the root.
bool looksLikeScribus(QByteArrayView head) {
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("<") && text.contains("<SCRIBUSCOLORS");
}

} // namespace palette
