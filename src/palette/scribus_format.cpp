#include "palette/scribus_format.h"

#include "core/shown_text.h"
#include "palette/colour_conversion.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/quick_xml.h"
#include "palette/text_input.h"
#include "palette/unique_names.h"
#include "palette/xml_input.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cmath>

namespace palette {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kRoot = QStringLiteral("SCRIBUSCOLORS");
const QString kColour = QStringLiteral("COLOR");
const QString kEntryAttribute = QStringLiteral("TessoraEintrag");
const QString kPartAttribute = QStringLiteral("TessoraFarbe");

// A number from low to high, with a little slack for values a program rounded on their way out; nothing for any
// other text.
std::optional<double> numberIn(QStringView text, double low, double high) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    constexpr double kSlack = 1e-4;
    if (!ok || !std::isfinite(value) || value < low - kSlack || value > high + kSlack)
        return std::nullopt;
    return std::clamp(value, low, high);
}

// The attribute a COLOR of this SPACE is read from instead of its single channels: Scribus writes
// CMYK="#ccmmyykk" (or RGB="#rrggbb") beside them, and some files carry only that one. Single channels all present
// win; nullptr when they are to be read. 'has' answers whether the element has an attribute of that name.
template <typename Has> const char* combinedAttribute(std::string_view space, Has&& has) {
    if (space == "RGB" && !(has("R") && has("G") && has("B")) && has("RGB"))
        return "RGB";
    if (space == "CMYK" && !(has("C") && has("M") && has("Y") && has("K")) && has("CMYK"))
        return "CMYK";
    return nullptr;
}

class ScribusGuardedReader {
public:
    ScribusGuardedReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : input_(bytes, result_), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    bool handleColour();
    std::optional<Rgb> readColour(bool& skipped);
    std::optional<Rgb> readCombined(const char* attribute);
    bool number(QLatin1StringView attribute, double low, double high, double& value);
    bool fail(const QString& message) { return input_.fail(message); }

    ReadResult result_;
    XmlInput input_;
    ImportMapper mapper_;
    QString palette_;
    std::optional<core::Entry> own_;
    int ownColours_ = 0;
};

ReadResult ScribusGuardedReader::run() {
    bool sawRoot = false;
    while (input_.next() && input_.token() != QXmlStreamReader::EndDocument) {
        if (input_.token() != QXmlStreamReader::StartElement)
            continue;
        QXmlStreamReader& xml = input_.xml();
        if (!sawRoot) {
            if (xml.name() != kRoot) {
                fail(QStringLiteral("keine Scribus-Farbpalette (SCRIBUSCOLORS fehlt)"));
                return result_;
            }
            sawRoot = true;
            palette_ = xml.attributes().value(QStringLiteral("Name")).toString();
        } else if (input_.depth() == 2 && xml.name() == kColour && !handleColour()) {
            return result_;
        }
    }
    if (!result_.ok)
        return result_;
    if (own_)
        fail(QStringLiteral("dem letzten Eintrag fehlen Farben"));
    else
        mapper_.finish();
    return result_;
}

bool ScribusGuardedReader::number(QLatin1StringView attribute, double low, double high, double& value) {
    const QStringView text = input_.xml().attributes().value(attribute);
    const auto number = numberIn(text, low, high);
    if (!number) {
        fail(QStringLiteral("%1=\"%2\" ist keine Zahl von %3 bis %4")
                 .arg(attribute, core::shownText(text), QString::number(low), QString::number(high)));
        return false;
    }
    value = *number;
    return true;
}

// The colour of the current COLOR element; nothing with skipped set when its SPACE is unknown, nothing with the
// file refused when a value is malformed.
std::optional<Rgb> ScribusGuardedReader::readColour(bool& skipped) {
    const auto attributes = input_.xml().attributes();
    const QStringView space = attributes.value(QStringLiteral("SPACE"));
    const std::string spaceName = space.toString().toStdString();
    if (const char* combined = combinedAttribute(
            spaceName, [&](const char* name) { return attributes.hasAttribute(QLatin1StringView(name)); }))
        return readCombined(combined);
    double v[4] = {};
    if (!space.isEmpty()) {
        if (space == QLatin1String("RGB")) {
            if (!number("R"_L1, 0, 255, v[0]) || !number("G"_L1, 0, 255, v[1]) || !number("B"_L1, 0, 255, v[2]))
                return std::nullopt;
            return rgbFromUnit(v[0] / 255, v[1] / 255, v[2] / 255);
        }
        if (space == QLatin1String("CMYK")) {
            if (!number("C"_L1, 0, 100, v[0]) || !number("M"_L1, 0, 100, v[1]) || !number("Y"_L1, 0, 100, v[2]) ||
                !number("K"_L1, 0, 100, v[3]))
                return std::nullopt;
            ++result_.converted;
            return rgbFromCmyk(v[0] / 100, v[1] / 100, v[2] / 100, v[3] / 100);
        }
        if (space == QLatin1String("Lab")) {
            if (!number("L"_L1, 0, 100, v[0]) || !number("A"_L1, -128, 127, v[1]) || !number("B"_L1, -128, 127, v[2]))
                return std::nullopt;
            ++result_.converted;
            return rgbFromLab(v[0] / 100, v[1], v[2]);
        }
        result_.warnings << QStringLiteral("Zeile %1: Farbe „%2“ im unbekannten Farbraum „%3“ übergangen")
                                .arg(QString::number(input_.xml().lineNumber()),
                                     core::shownText(attributes.value(QStringLiteral("NAME"))), core::shownText(space));
        skipped = true;
        return std::nullopt;
    }
    if (attributes.hasAttribute(QStringLiteral("RGB")))
        return readCombined("RGB");
    if (attributes.hasAttribute(QStringLiteral("CMYK")))
        return readCombined("CMYK");
    fail(QStringLiteral("COLOR ohne Farbwert (RGB, CMYK oder SPACE)"));
    return std::nullopt;
}

// RGB="#rrggbb" or CMYK="#ccmmyykk"; nothing with the file refused when it is malformed.
std::optional<Rgb> ScribusGuardedReader::readCombined(const char* attribute) {
    const bool cmyk = std::string_view(attribute) == "CMYK";
    const auto bytes = plainHexBytes(input_.xml().attributes().value(QLatin1StringView(attribute)), cmyk ? 4 : 3);
    if (!bytes) {
        fail(cmyk ? QStringLiteral("CMYK ist keine Farbe der Form #ccmmyykk")
                  : QStringLiteral("RGB ist keine Farbe der Form #rrggbb"));
        return std::nullopt;
    }
    if (!cmyk)
        return Rgb{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
    ++result_.converted;
    return rgbFromCmyk((*bytes)[0] / 255.0, (*bytes)[1] / 255.0, (*bytes)[2] / 255.0, (*bytes)[3] / 255.0);
}

bool ScribusGuardedReader::handleColour() {
    bool skipped = false;
    const auto rgb = readColour(skipped);
    if (!rgb) {
        if (!skipped)
            return false;
        return !own_ || fail(QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet").arg(ownColours_ + 1));
    }
    const auto attributes = input_.xml().attributes();
    const QStringView part = attributes.value(kPartAttribute);
    if (!own_ && part.isEmpty())
        return mapper_.addSwatch(Swatch{attributes.value(QStringLiteral("NAME")).toString(), *rgb, palette_});
    // An entry's only swatch ("1-3") is all three of its colours.
    const bool whole = ownColours_ == 0 && part == colourNumberText(kOnlySwatch);
    if (!whole && part != colourNumberText(ownColours_ + 1))
        return fail(QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet").arg(ownColours_ + 1));
    if (ownColours_ == 0) {
        QStringView mark = attributes.value(kEntryAttribute);
        own_ = mark.startsWith(kMarkPrefix) ? parseMark(mark.sliced(kMarkPrefix.size())) : std::nullopt;
        if (!own_)
            return fail(QStringLiteral("beschädigter Tessora-Text"));
    }
    if (whole) {
        own_->colours.fill(colourText(*rgb));
        ownColours_ = 3;
    } else {
        own_->colours[ownColours_++] = colourText(*rgb);
    }
    if (ownColours_ < 3)
        return true;
    core::Entry entry = std::move(*own_);
    own_.reset();
    ownColours_ = 0;
    return mapper_.addEntry(std::move(entry));
}

// The same reading over the quick XML input, for files it can vouch for; wherever the guarded reader would warn or
// refuse, it is not sure and leaves the file to the guarded reader.
class ScribusQuickReader {
public:
    ScribusQuickReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink, qsizetype pieceBytes)
        : bytes_(bytes), pieceBytes_(pieceBytes), mapper_(options, sink, result_) {}
    std::optional<ReadResult> run();

private:
    QuickStep onStart(const QuickElement& element);
    QuickStep handleColour(const QuickElement& element);
    std::optional<Rgb> readColour(const QuickElement& element);
    std::optional<Rgb> readSpaceColour(const QuickElement& element, std::string_view space);
    std::optional<Rgb> readCombined(const QuickElement& element, const char* attribute);

    QByteArrayView bytes_;
    qsizetype pieceBytes_;
    ReadResult result_;
    ImportMapper mapper_;
    bool sawRoot_ = false;
    QString palette_;
    std::optional<core::Entry> own_;
    int ownColours_ = 0;
};

std::optional<ReadResult> ScribusQuickReader::run() {
    const QuickOutcome outcome = readQuickXml(
        bytes_, [this](const QuickElement& element) { return onStart(element); }, pieceBytes_);
    if (outcome == QuickOutcome::Unsure)
        return std::nullopt;
    if (outcome == QuickOutcome::Done) {
        if (own_) // a last entry short of colours: refused in the guarded reader's words
            return std::nullopt;
        mapper_.finish();
    }
    return result_;
}

QuickStep ScribusQuickReader::onStart(const QuickElement& element) {
    if (!sawRoot_) {
        sawRoot_ = true;
        if (element.localName != "SCRIBUSCOLORS")
            return QuickStep::Unsure;
        const std::string_view name = element.value("Name");
        palette_ = textOfUtf8(name);
        return QuickStep::Next;
    }
    if (element.depth == 2 && element.localName == "COLOR")
        return handleColour(element);
    return QuickStep::Next;
}

// The colour of a COLOR element with SPACE; nothing when the guarded reader would warn or refuse.
std::optional<Rgb> ScribusQuickReader::readSpaceColour(const QuickElement& element, std::string_view space) {
    struct Component {
        const char* name;
        double low;
        double high;
    };
    const auto numbers = [&](std::initializer_list<Component> components, double* values) {
        for (const Component& component : components) {
            const std::string_view text = element.value(component.name);
            const auto number = numberIn(textOfUtf8(text), component.low, component.high);
            if (!number)
                return false;
            *values++ = *number;
        }
        return true;
    };
    double v[4] = {};
    if (space == "RGB") {
        if (!numbers({{"R", 0, 255}, {"G", 0, 255}, {"B", 0, 255}}, v))
            return std::nullopt;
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
        return rgbFromLab(v[0] / 100, v[1], v[2]);
    }
    return std::nullopt; // an unknown space is warned about
}

// RGB="#rrggbb" or CMYK="#ccmmyykk"; nothing when it is malformed.
std::optional<Rgb> ScribusQuickReader::readCombined(const QuickElement& element, const char* attribute) {
    const bool cmyk = std::string_view(attribute) == "CMYK";
    const auto bytes = plainHexBytes(element.value(attribute), cmyk ? 4 : 3);
    if (!bytes)
        return std::nullopt;
    if (!cmyk)
        return Rgb{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
    ++result_.converted;
    return rgbFromCmyk((*bytes)[0] / 255.0, (*bytes)[1] / 255.0, (*bytes)[2] / 255.0, (*bytes)[3] / 255.0);
}

std::optional<Rgb> ScribusQuickReader::readColour(const QuickElement& element) {
    const std::string_view space = element.value("SPACE");
    if (const char* combined =
            combinedAttribute(space, [&](const char* name) { return element.find(name) != nullptr; }))
        return readCombined(element, combined);
    if (!space.empty())
        return readSpaceColour(element, space);
    if (element.find("RGB"))
        return readCombined(element, "RGB");
    if (element.find("CMYK"))
        return readCombined(element, "CMYK");
    return std::nullopt;
}

QuickStep ScribusQuickReader::handleColour(const QuickElement& element) {
    const auto rgb = readColour(element);
    if (!rgb)
        return QuickStep::Unsure;
    const std::string_view part = element.value("TessoraFarbe");
    if (!own_ && part.empty()) {
        const std::string_view name = element.value("NAME");
        const Swatch swatch{textOfUtf8(name), *rgb, palette_};
        return mapper_.addSwatch(swatch) ? QuickStep::Next : QuickStep::Stop;
    }
    // An entry's only swatch ("1-3") is all three of its colours.
    const bool whole = ownColours_ == 0 && part == colourNumberUtf8(kOnlySwatch);
    if (!whole && part != colourNumberUtf8(ownColours_ + 1))
        return QuickStep::Unsure;
    if (ownColours_ == 0) {
        const std::string_view mark = element.value("TessoraEintrag");
        const QString text = textOfUtf8(mark);
        own_ = text.startsWith(kMarkPrefix) ? parseMark(QStringView(text).sliced(kMarkPrefix.size())) : std::nullopt;
        if (!own_)
            return QuickStep::Unsure;
    }
    if (whole) {
        own_->colours.fill(colourText(*rgb));
        ownColours_ = 3;
    } else {
        own_->colours[ownColours_++] = colourText(*rgb);
    }
    if (ownColours_ < 3)
        return QuickStep::Next;
    core::Entry entry = std::move(*own_);
    own_.reset();
    ownColours_ = 0;
    return mapper_.addEntry(std::move(entry)) ? QuickStep::Next : QuickStep::Stop;
}

class ScribusWriter : public Writer {
public:
    explicit ScribusWriter(ByteSink sink) : Writer(std::move(sink)) {
        chunk_.open(QIODevice::WriteOnly);
        xml_.setDevice(&chunk_);
    }

    void begin(const WriteOptions& options) override {
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        xml_.writeStartElement(kRoot);
        xml_.writeAttribute(QStringLiteral("Name"), escapeField(options.paletteName, {}));
        drain();
    }

    // Scribus keeps one colour per name: every swatch gets a name of its own (unique_names.h).
    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        const QStringList names =
            names_.claim(entry.name, [&](int number) { return swatchNames(entry.name, swatches, number); }).names;
        const QString mark = markText(entry);
        for (int i = 0; i < swatches; ++i) {
            xml_.writeEmptyElement(kColour);
            xml_.writeAttribute(QStringLiteral("NAME"), names[i]);
            xml_.writeAttribute(QStringLiteral("RGB"), hexName(paintedRgb(entry.colours[i])).toLower());
            xml_.writeAttribute(kEntryAttribute, mark);
            xml_.writeAttribute(kPartAttribute, colourNumberText(swatches == 1 ? kOnlySwatch : i + 1).toString());
        }
        drain();
    }

protected:
    void finish() override {
        xml_.writeEndDocument();
        drain();
    }

private:
    void drain() {
        put(QByteArrayView(chunk_.data()));
        chunk_.buffer().clear();
        chunk_.seek(0);
    }

    QBuffer chunk_;
    QXmlStreamWriter xml_;
    UniqueNames names_;
};

} // namespace

ReadResult readScribus(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return readQuickOrGuarded(
        [&](const EntrySink& quickSink) { return readScribusQuickly(bytes, options, quickSink); },
        [&](const EntrySink& guardedSink) { return readScribusGuarded(bytes, options, guardedSink); }, sink,
        bytes.size() >= kQuickThreadBytes);
}

std::optional<ReadResult> readScribusQuickly(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                                             qsizetype pieceBytes) {
    return ScribusQuickReader(bytes, options, sink, pieceBytes).run();
}

ReadResult readScribusGuarded(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return ScribusGuardedReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeScribusWriter(ByteSink sink) {
    return std::make_unique<ScribusWriter>(std::move(sink));
}

bool looksLikeScribus(QByteArrayView head) {
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("<") && text.contains("<SCRIBUSCOLORS");
}

} // namespace palette
