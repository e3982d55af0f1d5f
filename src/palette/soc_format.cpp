#include "palette/soc_format.h"

#include "core/shown_text.h"
#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/quick_xml.h"
#include "palette/text_input.h"
#include "palette/unique_names.h"
#include "palette/xml_input.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace palette {
namespace {

// As UTF-8 for the quick reading, as QString for the guarded one and the writer.
constexpr std::string_view kDrawNamespaceUtf8 = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
// OpenOffice.org 1.x wrote its colour tables in namespaces of its own; LibreOffice still reads such files.
constexpr std::string_view kOldDrawNamespaceUtf8 = "http://openoffice.org/2000/drawing";
const QString kDrawNamespace = QString::fromLatin1(kDrawNamespaceUtf8);
const QString kOldDrawNamespace = QString::fromLatin1(kOldDrawNamespaceUtf8);
const std::string kTessoraNamespaceUtf8 = kTessoraNamespace.toStdString();
const QString kOfficeNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kOooNamespace = QStringLiteral("http://openoffice.org/2004/office");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kSvgNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");

// "#rrggbb" and nothing else, the same from QString (the guarded reading) and from UTF-8 (the quick one).
template <typename Text> std::optional<Rgb> parseHexColour(Text text) {
    if (const auto bytes = plainHexBytes(text, 3))
        return Rgb{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
    return std::nullopt;
}

class SocGuardedReader {
public:
    SocGuardedReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : input_(bytes, result_), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    bool handleColour(const QString& drawNamespace);
    void warnIfEmpty();
    bool fail(const QString& message) { return input_.fail(message); }

    ReadResult result_;
    // The shared guarded input: the same bounds (nesting, token length, no DTD, UTF-8 only) as every XML reader.
    XmlInput input_;
    QXmlStreamReader& xml_ = input_.xml();
    ImportMapper mapper_;
    bool sawTable_ = false;
    QString foreignNamespace_; // of the first colour element in a namespace the reader does not know
    std::optional<core::Entry> own_;
    int ownColours_ = 0;
};

ReadResult SocGuardedReader::run() {
    xml_.setNamespaceProcessing(true);
    while (input_.next()) {
        const auto token = input_.token();
        if (token == QXmlStreamReader::EndDocument)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!sawTable_) {
            if (xml_.name() != QLatin1String("color-table")) {
                fail(QStringLiteral("keine LibreOffice-Farbtabelle (color-table fehlt)"));
                return result_;
            }
            sawTable_ = true;
        } else if (xml_.name() == QLatin1String("color")) {
            // Compared as a view: only a namespace the reader does not know is copied, once.
            const QStringView uri = xml_.namespaceUri();
            if (uri == kDrawNamespace || uri == kOldDrawNamespace) {
                if (!handleColour(uri == kDrawNamespace ? kDrawNamespace : kOldDrawNamespace))
                    return result_;
            } else if (foreignNamespace_.isEmpty()) {
                foreignNamespace_ = uri.isEmpty() ? QStringLiteral("(keiner)") : uri.toString();
            }
        }
    }
    if (!result_.ok)
        return result_;
    if (own_)
        fail(QStringLiteral("dem letzten Eintrag fehlen Farben"));
    else
        mapper_.finish();
    warnIfEmpty();
    return result_;
}

// A colour table of which nothing could be read is no success: the user learns why the file gave nothing.
void SocGuardedReader::warnIfEmpty() {
    if (!result_.ok || result_.entries > 0)
        return;
    result_.warnings << (foreignNamespace_.isEmpty()
                             ? QStringLiteral("keine Farbe gefunden: die Farbtabelle enthält kein draw:color")
                             : QStringLiteral("keine Farbe gefunden: unbekannter Namensraum „%1“ der Farben")
                                   .arg(core::shownText(foreignNamespace_)));
}

// The attributes are in the element's own namespace, whichever generation of the format that is.
bool SocGuardedReader::handleColour(const QString& drawNamespace) {
    const auto attributes = xml_.attributes();
    const auto rgb = parseHexColour(attributes.value(drawNamespace, QStringLiteral("color")));
    if (!rgb)
        return fail(QStringLiteral("draw:color ist keine Farbe der Form #rrggbb"));
    const QStringView part = attributes.value(kTessoraNamespace, QStringLiteral("farbe"));
    if (!own_ && part.isEmpty()) {
        const QString name = attributes.value(drawNamespace, QStringLiteral("name")).toString();
        return mapper_.addSwatch(Swatch{name, *rgb, QString()});
    }
    // An entry's only swatch ("1-3") is all three of its colours.
    const bool whole = ownColours_ == 0 && part == colourNumberText(kOnlySwatch);
    if (!whole && part != colourNumberText(ownColours_ + 1))
        return fail(QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet").arg(ownColours_ + 1));
    if (ownColours_ == 0) {
        own_.emplace();
        for (std::size_t i = 0; i < 3; ++i) {
            const auto text =
                unescapeField(attributes.value(kTessoraNamespace, QLatin1StringView(core::kEntryColumns[i])));
            if (!text)
                return fail(QStringLiteral("beschädigter Tessora-Text"));
            core::entryText(*own_, i) = *text;
        }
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
class SocQuickReader {
public:
    SocQuickReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink, qsizetype pieceBytes)
        : bytes_(bytes), pieceBytes_(pieceBytes), mapper_(options, sink, result_) {}
    std::optional<ReadResult> run();

private:
    QuickStep onStart(const QuickElement& element);
    QuickStep handleColour(const QuickElement& element, std::string_view drawNamespace);

    QByteArrayView bytes_;
    qsizetype pieceBytes_;
    ReadResult result_;
    ImportMapper mapper_;
    bool sawTable_ = false;
    std::optional<core::Entry> own_;
    int ownColours_ = 0;
};

std::optional<ReadResult> SocQuickReader::run() {
    const QuickOutcome outcome = readQuickXml(
        bytes_, [this](const QuickElement& element) { return onStart(element); }, pieceBytes_);
    if (outcome == QuickOutcome::Unsure)
        return std::nullopt;
    if (outcome == QuickOutcome::Done) {
        // A last entry short of colours is refused; so is a file without a table, and one without a colour is
        // warned about: in the guarded reader's words.
        if (own_ || !sawTable_)
            return std::nullopt;
        mapper_.finish();
        if (result_.entries == 0)
            return std::nullopt;
    }
    return result_;
}

QuickStep SocQuickReader::onStart(const QuickElement& element) {
    if (!sawTable_) {
        sawTable_ = true;
        return element.localName == "color-table" ? QuickStep::Next : QuickStep::Unsure;
    }
    if (element.localName != "color")
        return QuickStep::Next;
    if (element.namespaceUri == kDrawNamespaceUtf8 || element.namespaceUri == kOldDrawNamespaceUtf8)
        return handleColour(element, element.namespaceUri);
    // A colour in a foreign namespace matters only when no colour is read, and then the guarded reader says so.
    return QuickStep::Next;
}

QuickStep SocQuickReader::handleColour(const QuickElement& element, std::string_view drawNamespace) {
    const auto rgb = parseHexColour(element.value(drawNamespace, "color"));
    if (!rgb)
        return QuickStep::Unsure;
    const std::string_view part = element.value(kTessoraNamespaceUtf8, "farbe");
    if (!own_ && part.empty()) {
        const QString name = textOfUtf8(element.value(drawNamespace, "name"));
        return mapper_.addSwatch(Swatch{name, *rgb, QString()}) ? QuickStep::Next : QuickStep::Stop;
    }
    // An entry's only swatch ("1-3") is all three of its colours.
    const bool whole = ownColours_ == 0 && part == colourNumberUtf8(kOnlySwatch);
    if (!whole && part != colourNumberUtf8(ownColours_ + 1))
        return QuickStep::Unsure;
    if (ownColours_ == 0) {
        own_.emplace();
        for (std::size_t i = 0; i < 3; ++i) {
            auto text = unescapeUtf8Field(element.value(kTessoraNamespaceUtf8, core::kEntryColumns[i]));
            if (!text)
                return QuickStep::Unsure;
            core::entryText(*own_, i) = std::move(*text);
        }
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

class SocWriter : public Writer {
public:
    explicit SocWriter(ByteSink sink) : Writer(std::move(sink)) {
        chunk_.open(QIODevice::WriteOnly);
        xml_.setDevice(&chunk_);
    }

    void begin(const WriteOptions&) override {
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

    // LibreOffice keeps one colour per name: every swatch gets a name of its own (unique_names.h).
    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        const QStringList names =
            names_.claim(entry.name, [&](int number) { return swatchNames(entry.name, swatches, number); }).names;
        for (int i = 0; i < swatches; ++i) {
            xml_.writeEmptyElement(kDrawNamespace, QStringLiteral("color"));
            xml_.writeAttribute(kDrawNamespace, QStringLiteral("name"), names[i]);
            xml_.writeAttribute(kDrawNamespace, QStringLiteral("color"),
                                hexName(paintedRgb(entry.colours[i])).toLower());
            for (std::size_t t = 0; t < 3; ++t)
                xml_.writeAttribute(kTessoraNamespace, QString::fromLatin1(core::kEntryColumns[t]),
                                    escapeField(core::entryText(entry, t), {}));
            xml_.writeAttribute(kTessoraNamespace, QStringLiteral("farbe"),
                                colourNumberText(swatches == 1 ? kOnlySwatch : i + 1).toString());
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

ReadResult readSoc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return readQuickOrGuarded([&](const EntrySink& quickSink) { return readSocQuickly(bytes, options, quickSink); },
                              [&](const EntrySink& guardedSink) { return readSocGuarded(bytes, options, guardedSink); },
                              sink, bytes.size() >= kQuickThreadBytes);
}

std::optional<ReadResult> readSocQuickly(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink,
                                         qsizetype pieceBytes) {
    return SocQuickReader(bytes, options, sink, pieceBytes).run();
}

ReadResult readSocGuarded(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return SocGuardedReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeSocWriter(ByteSink sink) {
    return std::make_unique<SocWriter>(std::move(sink));
}

bool looksLikeSoc(QByteArrayView head) {
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("<") && text.contains("color-table");
}

} // namespace palette
