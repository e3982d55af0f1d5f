/*
 * Reads and writes LibreOffice colour tables. While reading, readXml hands each start element to
 * onStart: the first must be the color-table root, and color elements in either drawing namespace
 * go on to handleColour. A colour without a tessora:farbe part becomes a plain swatch through
 * mapper_. Parts this program wrote gather in own_ until an entry is whole, and then go to mapper_
 * as an entry. SocWriter opens the root in begin and writes each entry as one or three color
 * elements.
 */
#include "palette/soc_format.h"

#include "core/shown_text.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/own_swatch_parts.h"
#include "palette/text_input.h"
#include "palette/xml_reader.h"
#include "palette/xml_stream_writer.h"

namespace palette {
namespace {

// Kept as UTF-8 so they compare directly with element.namespaceUri, with no conversion per
// element.
constexpr std::string_view kDrawNamespaceUtf8 = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
// OpenOffice.org 1.x wrote its colour tables in namespaces of its own; LibreOffice still reads such files.
constexpr std::string_view kOldDrawNamespaceUtf8 = "http://openoffice.org/2000/drawing";
const QString kDrawNamespace = QString::fromLatin1(kDrawNamespaceUtf8);
// Converted once, so handleColour can look up the program's attributes by UTF-8 name.
const std::string kTessoraNamespaceUtf8 = kTessoraNamespace.toStdString();
const QString kOfficeNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kOooNamespace = QStringLiteral("http://openoffice.org/2004/office");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kSvgNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");

class SocReader {
public:
    // result_ is declared before mapper_, so it is built before mapper_ takes a reference to it;
    // keep that order.
    SocReader(const ImportOptions& options, const EntrySink& sink) : mapper_(options, sink, result_) {}
    ReadResult run(QByteArrayView bytes, qsizetype pieceBytes);

private:
    XmlStep onStart(const XmlElement& element);
    XmlStep handleColour(const XmlElement& element);
    void warnIfEmpty();

    ReadResult result_;
    ImportMapper mapper_;
    // Only the first start element (the root) is checked; it is set on that first call, whatever
    // the outcome.
    bool sawTable_ = false;
    QString foreignNamespace_; // of the first colour element in a namespace the reader does not know
    // Open from a part "1" until the entry's last colour has come.
    OwnSwatchParts own_;
};

ReadResult SocReader::run(QByteArrayView bytes, qsizetype pieceBytes) {
    const XmlRead read = readXml(
        bytes, result_, [this](const XmlElement& element) { return onStart(element); }, pieceBytes);
    // A refused file or a sink that asked to stop ends the reading here, with result_ as it
    // stands.
    if (read.step != XmlStep::Next)
        return result_;
    // An entry whose colours 2 and 3 never came is refused at the file's last line, not imported
    // in part.
    if (own_.open())
        failLine(result_, read.endLine, QStringLiteral("dem letzten Eintrag fehlen Farben"));
    else
        mapper_.finish();
    warnIfEmpty();
    return result_;
}

XmlStep SocReader::onStart(const XmlElement& element) {
    if (!sawTable_) {
        sawTable_ = true;
        // Only the local name is checked, so roots of both format generations pass.
        if (element.localName != "color-table")
            return refuseAt(result_, element, QStringLiteral("keine LibreOffice-Farbtabelle (color-table fehlt)"));
        return XmlStep::Next;
    }
    if (element.localName != "color")
        return XmlStep::Next;
    if (element.namespaceUri == kDrawNamespaceUtf8 || element.namespaceUri == kOldDrawNamespaceUtf8)
        return handleColour(element);
    // Only the first foreign namespace is kept for the warning; a colour element with no namespace
    // is shown as "(keiner)".
    if (foreignNamespace_.isEmpty())
        foreignNamespace_ =
            element.namespaceUri.empty() ? QStringLiteral("(keiner)") : textOfUtf8(element.namespaceUri);
    return XmlStep::Next;
}

// A colour table of which nothing could be read is no success: the user learns why the file gave nothing.
void SocReader::warnIfEmpty() {
    // A failed reading already has its error, and a table with entries needs no warning.
    if (!result_.ok || result_.entries > 0)
        return;
    result_.warnings << (foreignNamespace_.isEmpty()
                             ? QStringLiteral("keine Farbe gefunden: die Farbtabelle enthält kein draw:color")
                             : QStringLiteral("keine Farbe gefunden: unbekannter Namensraum „%1“ der Farben")
                                   .arg(core::shownText(foreignNamespace_)));
}

// The attributes are in the element's own namespace, whichever generation of the format that is.
XmlStep SocReader::handleColour(const XmlElement& element) {
    const std::string_view drawNamespace = element.namespaceUri;
    // Exactly "#" plus six hex digits: "#FF8000" gives 255, 128, 0, while "#fff" or " #ff8000"
    // refuse the file.
    const auto bytes = plainHexBytes(element.value(drawNamespace, "color"), 3);
    if (!bytes)
        return refuseAt(result_, element, QStringLiteral("draw:color ist keine Farbe der Form #rrggbb"));
    const Rgb rgb{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
    const std::string_view part = element.value(kTessoraNamespaceUtf8, "farbe");
    // While an entry is open, even an element without tessora:farbe goes to own_, not to the plain
    // rules.
    if (!own_.open() && part.empty()) {
        const Swatch swatch{textOfUtf8(element.value(drawNamespace, "name")), rgb, QString()};
        // A false from mapper_ stops the whole reading.
        return mapper_.addSwatch(swatch) ? XmlStep::Next : XmlStep::Stop;
    }
    // A function rather than values, so own_ decides when the texts are decoded; a broken escape
    // in any of the three fields, such as "%zz" or a trailing "%4", gives nothing.
    const auto texts = [&element]() -> std::optional<core::Entry> {
        core::Entry entry;
        for (std::size_t i = 0; i < 3; ++i) {
            auto text = unescapeUtf8Field(element.value(kTessoraNamespaceUtf8, core::kEntryColumns[i]));
            if (!text)
                return std::nullopt;
            core::entryText(entry, i) = std::move(*text);
        }
        return entry;
    };
    switch (own_.take(part, rgb, texts)) {
    case OwnSwatchParts::Took::Part:
        return XmlStep::Next;
    case OwnSwatchParts::Took::Entry:
        return mapper_.addEntry(own_.finished()) ? XmlStep::Next : XmlStep::Stop;
    case OwnSwatchParts::Took::OutOfOrder:
        return refuseAt(result_, element,
                        QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet").arg(own_.expected()));
    // Leaves the switch for the refusal below.
    case OwnSwatchParts::Took::Damaged:
        break;
    }
    return refuseAt(result_, element, QStringLiteral("beschädigter Tessora-Text"));
}

class SocWriter : public XmlStreamWriter {
public:
    using XmlStreamWriter::XmlStreamWriter;

    void begin(const WriteOptions&) override {
        // Every namespace is declared on the root so each color element can use its prefixes
        // without declaring them again.
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        xml_.writeNamespace(kOfficeNamespace, QStringLiteral("office"));
        xml_.writeNamespace(kDrawNamespace, QStringLiteral("draw"));
        xml_.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
        xml_.writeNamespace(kSvgNamespace, QStringLiteral("svg"));
        xml_.writeNamespace(kOooNamespace, QStringLiteral("ooo"));
        xml_.writeNamespace(kTessoraNamespace, QStringLiteral("tessora"));
        xml_.writeStartElement(kOooNamespace, QStringLiteral("color-table"));
        drain();
    }

    // LibreOffice keeps one colour per name: every swatch gets a name of its own.
    void addEntry(const core::Entry& entry) override {
        // One or three swatches; all of an entry's names are claimed together so they carry one
        // number.
        const int swatches = swatchesOf(entry);
        const QStringList names = claimSwatchNames(entry, swatches);
        for (int i = 0; i < swatches; ++i) {
            xml_.writeEmptyElement(kDrawNamespace, QStringLiteral("color"));
            xml_.writeAttribute(kDrawNamespace, QStringLiteral("name"), names[i]);
            xml_.writeAttribute(kDrawNamespace, QStringLiteral("color"),
                                hexName(paintedRgb(entry.colours[i])).toLower());
            // Each swatch carries all three texts, escaped with no extra characters.
            for (std::size_t t = 0; t < 3; ++t)
                xml_.writeAttribute(kTessoraNamespace, QString::fromLatin1(core::kEntryColumns[t]),
                                    escapeField(core::entryText(entry, t), {}));
            xml_.writeAttribute(kTessoraNamespace, QStringLiteral("farbe"),
                                colourNumberText(swatches == 1 ? kOnlySwatch : i + 1).toString());
        }
        drain();
    }
};

} // namespace

ReadResult readSoc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return readXmlFormat(
        bytes.size(),
        [&](const EntrySink& readSink) { return readSocInPieces(bytes, options, readSink, kXmlPieceBytes); }, sink);
}

ReadResult readSocInPieces(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                           qsizetype pieceBytes) {
    return SocReader(options, sink).run(bytes, pieceBytes);
}

std::unique_ptr<Writer> makeSocWriter(ByteSink sink) {
    return std::make_unique<SocWriter>(std::move(sink));
}

bool looksLikeSoc(QByteArrayView head) {
    // Any head that starts with "<" after the byte order mark and white space and contains
    // "color-table" anywhere qualifies; the namespace is not checked.
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("<") && text.contains("color-table");
}

} // namespace palette
