/*
 * Reads and writes Paint.NET palettes: lines of eight hex digits AARRGGBB, with ";" comments. The
 * reader decodes each line as UTF-8, skips blank ones, hands comments to MarkedLines so that a
 * mark of ours gathers the colour lines after it into one entry, and passes every other colour to
 * the mapper as a swatch. The writer puts a header, then each entry's mark and its one or three
 * opaque colours. looksLikePaintNet accepts the header on the first line, or a colour after at
 * least one comment.
 */
#include "palette/paintnet_format.h"

#include "palette/file_reading.h"
#include "palette/import_mapping.h"
#include "palette/line_text.h"
#include "palette/marked_lines.h"
#include "palette/own_marks.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

namespace palette {
namespace {

const QString kHeader = QStringLiteral("paint.net Palette File");

// Eight hex digits AARRGGBB and nothing else.
bool parseColour(QStringView text, std::uint8_t& alpha, Rgb& rgb) {
    // Count 4 demands exactly eight digits: "FF102030" gives alpha FF and the bytes 10, 20, 30.
    const auto bytes = bareHexBytes(text, 4);
    if (!bytes)
        return false;
    alpha = (*bytes)[0];
    rgb = {(*bytes)[1], (*bytes)[2], (*bytes)[3]};
    return true;
}

class PaintNetReader : FileReading {
public:
    PaintNetReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : FileReading(options, sink), lines_(bytes) {}

    ReadResult run();

private:
    // False ends the reading (an error or the sink's stop).
    bool handleLine(QStringView line);
    bool handleColour(QStringView line);

    LineReader lines_;
    MarkedLines own_;
    bool alphaSeen_ = false;
};

ReadResult PaintNetReader::run() {
    QByteArrayView raw;
    while (nextLine(lines_, raw, result_)) {
        const auto line = decodeUtf8(raw);
        if (!line)
            return failLine(result_, lines_.lineNumber(), invalidUtf8Message());
        if (!handleLine(*line))
            return result_;
    }
    // nextLine also returns false for a too-long line, which has already failed result_ at that
    // line.
    if (!result_.ok)
        return result_;
    // A file that ends before the mark's colour lines have all come fails at the mark's own line.
    if (own_.open())
        return failLine(result_, own_.markLine(), own_.missingMessage());
    mapper_.finish();
    return result_;
}

bool PaintNetReader::handleLine(QStringView line) {
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty())
        return true;
    // Right after a mark only its three colour lines may follow.
    if (own_.open() || !trimmed.startsWith(u';'))
        return handleColour(trimmed);
    // A plain comment and a good mark both let reading go on; only a damaged mark stops it.
    if (own_.comment(trimBlanks(trimmed.sliced(1)), lines_.lineNumber()) != MarkedLines::Comment::DamagedMark)
        return true;
    failLine(result_, lines_.lineNumber(), QStringLiteral("beschädigte Tessora-Eintragszeile"));
    return false;
}

bool PaintNetReader::handleColour(QStringView line) {
    std::uint8_t alpha = 0;
    Swatch swatch;
    if (!parseColour(line, alpha, swatch.rgb)) {
        const QString message = QStringLiteral("Farbe aus acht Hex-Ziffern AARRGGBB erwartet");
        failLine(result_, lines_.lineNumber(), own_.open() ? own_.notAColourLine(message) : message);
        return false;
    }
    // Alpha is dropped; the warning is given once, at the first translucent line.
    if (alpha != 0xFF && !alphaSeen_) {
        alphaSeen_ = true;
        result_.warnings << QStringLiteral("Zeile %1: Transparenz wird nicht übernommen, durchscheinende Farben "
                                           "werden deckend gelesen")
                                .arg(lines_.lineNumber());
    }
    if (!own_.open())
        return mapper_.addSwatch(swatch);
    std::optional<core::Entry> entry = own_.take(swatch.rgb);
    // While the mark still waits for colours, take gives nothing and reading goes on; the
    // completed entry goes to the mapper, whose false stops reading.
    return !entry || mapper_.addEntry(std::move(*entry));
}

class PaintNetWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions& options) override {
        // simplified keeps a palette name with line breaks on the one comment line.
        put(QStringLiteral("; %1\r\n; Palette: %2\r\n").arg(kHeader, options.paletteName.simplified()));
        put(QStringLiteral("; Geschrieben von Tessora: je Eintrag drei Farben AARRGGBB, eine, wenn alle drei gleich "
                           "sind; die Zeile „; %1Kategorie | Palette | Name“ (bei einer Farbe „; %2…“) davor hält "
                           "die genauen Texte.\r\n")
                .arg(kMarkPrefix, kOneSwatchMarkPrefix));
    }

    void addEntry(const core::Entry& entry) override {
        const PaintedSwatches painted(entry);
        put(QStringLiteral("; ") + markText(entry, painted.size()) + QStringLiteral("\r\n"));
        // Drops the first character of hexName's text and puts FF in front of it, so every written
        // colour is opaque.
        for (const Rgb& rgb : painted)
            put(QByteArrayView("FF" + hexName(rgb).sliced(1).toLatin1() + "\r\n"));
    }
};

} // namespace

ReadResult readPaintNet(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return readText<PaintNetReader>(bytes, options, sink);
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
        // The header counts only on the first line and is matched without regard to case.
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
        // The first line that is neither blank nor a comment decides: it must be a colour, with at
        // least one comment before it.
        return comments > 0 && parseColour(line, alpha, rgb);
    }
    return false;
}

} // namespace palette
