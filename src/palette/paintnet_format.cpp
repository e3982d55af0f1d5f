#include "palette/paintnet_format.h"

#include "palette/import_mapping.h"
#include "palette/own_marks.h"
#include "palette/text_input.h"

namespace palette {
namespace {

constexpr qsizetype kColourDigits = 8;
const QString kHeader = QStringLiteral("paint.net Palette File");

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only blanks: Unicode spaces such as U+0085 may end a text that a mark carries.
QStringView trimBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Eight hex digits AARRGGBB and nothing else.
bool parseColour(QStringView text, std::uint8_t& alpha, Rgb& rgb) {
    if (text.size() != kColourDigits)
        return false;
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    alpha = bytes[0];
    rgb = {bytes[1], bytes[2], bytes[3]};
    return true;
}

class PaintNetReader {
public:
    PaintNetReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : lines_(bytes), mapper_(options, sink, result_) {}

    ReadResult run();

private:
    // False ends the reading (an error or the sink's stop).
    bool handleLine(QStringView line);
    bool handleColour(QStringView line);

    LineReader lines_;
    ReadResult result_;
    ImportMapper mapper_;
    std::optional<core::Entry> own_;
    std::int64_t ownLine_ = 0;
    int ownColours_ = 0;
    int ownSwatches_ = 0; // how many colour lines the mark announced: 1 or 3
    bool alphaSeen_ = false;
};

ReadResult PaintNetReader::run() {
    QByteArrayView raw;
    for (;;) {
        const auto status = lines_.next(raw);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::TooLong)
            return failLine(result_, lines_.lineNumber(), tooLongMessage());
        const auto line = decodeUtf8(raw);
        if (!line)
            return failLine(result_, lines_.lineNumber(), invalidUtf8Message());
        if (!handleLine(*line))
            return result_;
    }
    if (own_)
        return failLine(result_, ownLine_, missingColoursMessage(ownSwatches_, ColourUnit::Line));
    mapper_.finish();
    return result_;
}

bool PaintNetReader::handleLine(QStringView line) {
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty())
        return true;
    // Right after a mark only its three colour lines may follow.
    if (own_ || !trimmed.startsWith(u';'))
        return handleColour(trimmed);
    const MarkStart mark = markStart(trimBlanks(trimmed.sliced(1)));
    if (mark.swatches == 0)
        return true;
    own_ = parseMark(mark.fields);
    if (!own_) {
        failLine(result_, lines_.lineNumber(), QStringLiteral("beschädigte Tessora-Eintragszeile"));
        return false;
    }
    ownLine_ = lines_.lineNumber();
    ownColours_ = 0;
    ownSwatches_ = mark.swatches;
    return true;
}

bool PaintNetReader::handleColour(QStringView line) {
    std::uint8_t alpha = 0;
    Swatch swatch;
    if (!parseColour(line, alpha, swatch.rgb)) {
        QString message = QStringLiteral("Farbe aus acht Hex-Ziffern AARRGGBB erwartet");
        if (own_)
            message = QStringLiteral("Farbzeile zum Eintrag aus Zeile %1 erwartet: %2").arg(ownLine_).arg(message);
        failLine(result_, lines_.lineNumber(), message);
        return false;
    }
    if (alpha != 0xFF && !alphaSeen_) {
        alphaSeen_ = true;
        result_.warnings << QStringLiteral("Zeile %1: Transparenz wird nicht übernommen, durchscheinende Farben "
                                           "werden deckend gelesen")
                                .arg(lines_.lineNumber());
    }
    if (!own_)
        return mapper_.addSwatch(swatch);
    if (ownSwatches_ == 1) {
        // An entry's only swatch is all three of its colours.
        own_->colours.fill(colourText(swatch.rgb));
        ownColours_ = 3;
    } else {
        own_->colours[ownColours_++] = colourText(swatch.rgb);
    }
    if (ownColours_ < 3)
        return true;
    core::Entry entry = std::move(*own_);
    own_.reset();
    return mapper_.addEntry(std::move(entry));
}

class PaintNetWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions& options) override {
        put(QStringLiteral("; %1\r\n; Palette: %2\r\n").arg(kHeader, options.paletteName.simplified()));
        put(QStringLiteral("; Geschrieben von Tessora: je Eintrag drei Farben AARRGGBB, eine, wenn alle drei gleich "
                           "sind; die Zeile „; %1Kategorie | Palette | Name“ (bei einer Farbe „; %2…“) davor hält "
                           "die genauen Texte.\r\n")
                .arg(kMarkPrefix, kOneSwatchMarkPrefix));
    }

    void addEntry(const core::Entry& entry) override {
        const int swatches = swatchesOf(entry);
        put(QStringLiteral("; ") + markText(entry, swatches) + QStringLiteral("\r\n"));
        for (int i = 0; i < swatches; ++i)
            put(QByteArrayView("FF" + hexName(paintedRgb(entry.colours[i])).sliced(1).toLatin1() + "\r\n"));
    }

protected:
    void finish() override {}
};

} // namespace

ReadResult readPaintNet(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(bytes))
        return *refused;
    return PaintNetReader(bytes, options, sink).run();
}

std::unique_ptr<Writer> makePaintNetWriter(ByteSink sink) {
    return std::make_unique<PaintNetWriter>(std::move(sink));
}

bool looksLikePaintNet(QByteArrayView head) {
    LineReader lines(head);
    QByteArrayView raw;
    int comments = 0;
    while (lines.next(raw) == LineReader::Status::Line) {
        const QString line = trimBlanks(QString::fromLatin1(raw)).toString();
        if (lines.lineNumber() == 1 && line.startsWith(u';') &&
            trimBlanks(QStringView(line).sliced(1)).compare(kHeader, Qt::CaseInsensitive) == 0)
            return true;
        if (line.startsWith(u';')) {
            ++comments;
            continue;
        }
        if (line.isEmpty())
            continue;
        std::uint8_t alpha = 0;
        Rgb rgb{};
        return comments > 0 && parseColour(line, alpha, rgb);
    }
    return false;
}

} // namespace palette
