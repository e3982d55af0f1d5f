#include "palette/soc_format.h"

#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace palette {
namespace {

const QString kDrawNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
// OpenOffice.org 1.x wrote its colour tables in namespaces of its own; LibreOffice still reads such files.
const QString kOldDrawNamespace = QStringLiteral("http://openoffice.org/2000/drawing");
const QString kOfficeNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kOooNamespace = QStringLiteral("http://openoffice.org/2004/office");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kSvgNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
constexpr qsizetype kChunkBytes = 64 * 1024;

std::optional<Rgb> parseHexColour(QStringView text) {
    if (text.size() != 7 || text[0] != u'#')
        return std::nullopt;
    bool ok = false;
    const uint value = text.sliced(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return Rgb{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

class SocReader {
public:
    SocReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : bytes_(withoutBom(bytes)), mapper_(options, sink, result_) {}
    ReadResult run();

private:
    bool feed();
    std::int64_t badLine(QByteArrayView chunk) const;
    bool handleColour(const QString& drawNamespace);
    void warnIfEmpty();
    bool fail(const QString& message) {
        failLine(result_, xml_.lineNumber(), message);
        return false;
    }

    QByteArrayView bytes_;
    qsizetype fed_ = 0;
    qsizetype fedAtToken_ = 0;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    QXmlStreamReader xml_;
    ReadResult result_;
    ImportMapper mapper_;
    bool sawTable_ = false;
    QString foreignNamespace_; // of the first colour element in a namespace the reader does not know
    std::optional<core::Entry> own_;
    int ownColours_ = 0;
};

// The line of the first malformed sequence in a chunk that failed the check; the chunk's last line when the
// sequence is only cut by the chunk's end.
std::int64_t SocReader::badLine(QByteArrayView chunk) const {
    std::int64_t line = lineOfOffset(bytes_, fed_);
    for (QByteArrayView rest = chunk;; ++line) {
        const qsizetype end = rest.indexOf('\n');
        if (!decodeUtf8(end < 0 ? rest : rest.first(end)) || end < 0)
            return line;
        rest = rest.sliced(end + 1);
    }
}

// Hands the parser the next piece of the file; false when the file is used up or refused.
bool SocReader::feed() {
    if (fed_ >= bytes_.size())
        return false;
    if (fed_ - fedAtToken_ > kMaxLineBytes) {
        failLine(result_, lineOfOffset(bytes_, fedAtToken_), tooLongMessage());
        return false;
    }
    const QByteArrayView chunk = bytes_.sliced(fed_, std::min(kChunkBytes, bytes_.size() - fed_));
    const QString checked = utf8_.decode(chunk);
    if (utf8_.hasError()) {
        failLine(result_, badLine(chunk), invalidUtf8Message() + QStringLiteral(" (nur UTF-8)"));
        return false;
    }
    xml_.addData(QByteArray(chunk.data(), chunk.size()));
    fed_ += chunk.size();
    return true;
}

ReadResult SocReader::run() {
    xml_.setNamespaceProcessing(true);
    while (result_.ok) {
        const auto token = xml_.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            if (result_.ok)
                fail(QStringLiteral("kein gültiges XML: %1").arg(xml_.errorString()));
            return result_;
        }
        fedAtToken_ = fed_;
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
            const QString uri = xml_.namespaceUri().toString();
            if (uri == kDrawNamespace || uri == kOldDrawNamespace) {
                if (!handleColour(uri))
                    return result_;
            } else if (foreignNamespace_.isEmpty()) {
                foreignNamespace_ = uri.isEmpty() ? QStringLiteral("(keiner)") : uri;
            }
        }
    }
    if (own_)
        fail(QStringLiteral("dem letzten Eintrag fehlen Farben"));
    else
        mapper_.finish();
    warnIfEmpty();
    return result_;
}

// A colour table of which nothing could be read is no success: the user learns why the file gave nothing.
void SocReader::warnIfEmpty() {
    if (!result_.ok || result_.entries > 0)
        return;
    result_.warnings << (foreignNamespace_.isEmpty()
                             ? QStringLiteral("keine Farbe gefunden: die Farbtabelle enthält kein draw:color")
                             : QStringLiteral("keine Farbe gefunden: unbekannter Namensraum „%1“ der Farben")
                                   .arg(foreignNamespace_));
}

// The attributes are in the element's own namespace, whichever generation of the format that is.
bool SocReader::handleColour(const QString& drawNamespace) {
    const auto attributes = xml_.attributes();
    const auto rgb = parseHexColour(attributes.value(drawNamespace, QStringLiteral("color")));
    if (!rgb)
        return fail(QStringLiteral("draw:color ist keine Farbe der Form #rrggbb"));
    const QStringView part = attributes.value(kTessoraNamespace, QStringLiteral("farbe"));
    if (!own_ && part.isEmpty()) {
        const QString name = attributes.value(drawNamespace, QStringLiteral("name")).toString();
        return mapper_.addSwatch(Swatch{name, *rgb, QString()});
    }
    if (part != QString::number(ownColours_ + 1))
        return fail(QStringLiteral("Tessora-Farbe %1 eines Eintrags erwartet").arg(ownColours_ + 1));
    if (ownColours_ == 0) {
        own_.emplace();
        for (std::size_t i = 0; i < 3; ++i) {
            const auto text =
                unescapeField(attributes.value(kTessoraNamespace, QString::fromLatin1(core::kEntryColumns[i])));
            if (!text)
                return fail(QStringLiteral("beschädigter Tessora-Text"));
            core::entryText(*own_, i) = *text;
        }
    }
    own_->colours[ownColours_++] = colourText(*rgb);
    if (ownColours_ < 3)
        return true;
    core::Entry entry = std::move(*own_);
    own_.reset();
    ownColours_ = 0;
    return mapper_.addEntry(std::move(entry));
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

    void add(const core::Entry& entry) override {
        for (int i = 0; i < 3; ++i) {
            xml_.writeEmptyElement(kDrawNamespace, QStringLiteral("color"));
            xml_.writeAttribute(kDrawNamespace, QStringLiteral("name"), swatchName(entry.name, i + 1));
            xml_.writeAttribute(kDrawNamespace, QStringLiteral("color"),
                                hexName(paintedRgb(entry.colours[i])).toLower());
            for (std::size_t t = 0; t < 3; ++t)
                xml_.writeAttribute(kTessoraNamespace, QString::fromLatin1(core::kEntryColumns[t]),
                                    escapeField(core::entryText(entry, t), {}));
            xml_.writeAttribute(kTessoraNamespace, QStringLiteral("farbe"), QString::number(i + 1));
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

ReadResult readSoc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return SocReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makeSocWriter(ByteSink sink) {
    return std::make_unique<SocWriter>(std::move(sink));
}

bool looksLikeSoc(QByteArrayView head) {
    const QByteArrayView text = withoutBom(head).trimmed();
    return text.startsWith("<") && text.contains("color-table");
}

} // namespace palette
