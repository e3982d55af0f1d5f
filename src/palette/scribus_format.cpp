#include "palette/scribus_format.h"

#include "palette/colour_conversion.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"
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

// "#" and exactly count hex digits, as bytes.
std::optional<std::array<std::uint8_t, 4>> parseHexBytes(QStringView text, int count) {
    if (text.size() != 1 + 2 * count || text[0] != u'#')
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const uint value = text.sliced(1 + 2 * i, 2).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        bytes[std::size_t(i)] = std::uint8_t(value);
    }
    return bytes;
}

class ScribusReader {
public:
    ScribusReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : input_(bytes, result_), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    bool handleColour();
    std::optional<Rgb> readColour(bool& skipped);
    bool number(QLatin1StringView attribute, double low, double high, double& value);
    bool fail(const QString& message) { return input_.fail(message); }

    ReadResult result_;
    XmlInput input_;
    ImportMapper mapper_;
    QString palette_;
    std::optional<core::Entry> own_;
    int ownColours_ = 0;
};

ReadResult ScribusReader::run() {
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

bool ScribusReader::number(QLatin1StringView attribute, double low, double high, double& value) {
    const QStringView text = input_.xml().attributes().value(attribute);
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    // A little slack for values a program rounded on their way out.
    constexpr double kSlack = 1e-4;
    if (!ok || !std::isfinite(value) || value < low - kSlack || value > high + kSlack) {
        fail(QStringLiteral("%1=\"%2\" ist keine Zahl von %3 bis %4").arg(attribute).arg(text).arg(low).arg(high));
        return false;
    }
    value = std::clamp(value, low, high);
    return true;
}

// The colour of the current COLOR element; nothing with skipped set when its SPACE is unknown, nothing with the
// file refused when a value is malformed.
std::optional<Rgb> ScribusReader::readColour(bool& skipped) {
    const auto attributes = input_.xml().attributes();
    const QStringView space = attributes.value(QStringLiteral("SPACE"));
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
                                .arg(input_.xml().lineNumber())
                                .arg(attributes.value(QStringLiteral("NAME")))
                                .arg(space);
        skipped = true;
        return std::nullopt;
    }
    if (attributes.hasAttribute(QStringLiteral("RGB"))) {
        const auto rgb = parseHexBytes(attributes.value(QStringLiteral("RGB")), 3);
        if (!rgb) {
            fail(QStringLiteral("RGB ist keine Farbe der Form #rrggbb"));
            return std::nullopt;
        }
        return Rgb{(*rgb)[0], (*rgb)[1], (*rgb)[2]};
    }
    if (attributes.hasAttribute(QStringLiteral("CMYK"))) {
        const auto cmyk = parseHexBytes(attributes.value(QStringLiteral("CMYK")), 4);
        if (!cmyk) {
            fail(QStringLiteral("CMYK ist keine Farbe der Form #ccmmyykk"));
            return std::nullopt;
        }
        ++result_.converted;
        return rgbFromCmyk((*cmyk)[0] / 255.0, (*cmyk)[1] / 255.0, (*cmyk)[2] / 255.0, (*cmyk)[3] / 255.0);
    }
    fail(QStringLiteral("COLOR ohne Farbwert (RGB, CMYK oder SPACE)"));
    return std::nullopt;
}

bool ScribusReader::handleColour() {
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
    if (part != colourNumberText(ownColours_ + 1))
        return fail(QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet").arg(ownColours_ + 1));
    if (ownColours_ == 0) {
        QStringView mark = attributes.value(kEntryAttribute);
        own_ = mark.startsWith(kMarkPrefix) ? parseMark(mark.sliced(kMarkPrefix.size())) : std::nullopt;
        if (!own_)
            return fail(QStringLiteral("beschädigter Tessora-Text"));
    }
    own_->colours[ownColours_++] = colourText(*rgb);
    if (ownColours_ < 3)
        return true;
    core::Entry entry = std::move(*own_);
    own_.reset();
    ownColours_ = 0;
    return mapper_.addEntry(std::move(entry));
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

    void addEntry(const core::Entry& entry) override {
        const QString mark = markText(entry);
        for (int i = 0; i < 3; ++i) {
            xml_.writeEmptyElement(kColour);
            xml_.writeAttribute(QStringLiteral("NAME"), swatchName(entry.name, i + 1));
            xml_.writeAttribute(QStringLiteral("RGB"), hexName(paintedRgb(entry.colours[i])).toLower());
            xml_.writeAttribute(kEntryAttribute, mark);
            xml_.writeAttribute(kPartAttribute, QString::number(i + 1));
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
};

} // namespace

ReadResult readScribus(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return ScribusReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeScribusWriter(ByteSink sink) {
    return std::make_unique<ScribusWriter>(std::move(sink));
}

bool looksLikeScribus(QByteArrayView head) {
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("<") && text.contains("<SCRIBUSCOLORS");
}

} // namespace palette
