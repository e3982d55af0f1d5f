/*
 * Reads and writes the line-based palette text. readGpl refuses UTF-16 and runs a GplReader, which
 * walks the file line by line: the first line must be the header, "Name:" sets the palette given
 * to later swatches, "Columns:" is skipped, comments go to MarkedLines, and every other non-blank
 * line is a colour line. While a mark is open its colour lines go to own_ to rebuild one exact
 * entry; otherwise each line becomes a swatch for the ImportMapper. GplWriter writes the header,
 * an explanatory comment, then for each entry a mark comment followed by its painted colours.
 */
#include "palette/gpl_format.h"

#include "palette/file_reading.h"
#include "palette/import_mapping.h"
#include "palette/line_text.h"
#include "palette/marked_lines.h"
#include "palette/own_marks.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

#include <algorithm>

namespace palette {
namespace {

// Reads "R G B[ name]" into the colour and the name's place in the line; the message says what is wrong.
bool parseColourLine(QStringView line, Rgb& rgb, QStringView& name, QString& message) {
    qsizetype i = 0;
    // At most four digits are read per number, so value cannot overflow: "0256" reads 256 and
    // fails the range test, while "12345" stops at 1234 with a digit still next, which is reported
    // as out of range too. "12a" gets the "three numbers expected" message, as does a line that
    // ends before its third number.
    for (int component = 0; component < 3; ++component) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const qsizetype start = i;
        int value = 0;
        while (i < line.size() && line[i] >= u'0' && line[i] <= u'9' && i - start < 4)
            value = value * 10 + (line[i++].unicode() - u'0');
        // A minus sign where the first digit should be is reported as out of range rather than as
        // malformed.
        const bool negative = i == start && i < line.size() && line[i] == u'-';
        if (negative || (i < line.size() && line[i] >= u'0' && line[i] <= u'9') || value > 255) {
            message = QStringLiteral("Farbwert außerhalb von 0 bis 255");
            return false;
        }
        if (i == start || (i < line.size() && !isBlank(line[i]))) {
            message = QStringLiteral("drei Zahlen von 0 bis 255 erwartet, wahlweise gefolgt von einem Namen");
            return false;
        }
        rgb[std::size_t(component)] = static_cast<std::uint8_t>(value);
    }
    // The name is whatever follows the third number, trimmed; it may be empty.
    name = line.sliced(i).trimmed();
    return true;
}

class GplReader : FileReading {
public:
    GplReader(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink)
        : FileReading(options, sink), lines_(bytes) {}

    ReadResult run();

private:
    // False ends the reading (an error or the sink's stop).
    bool handleLine(QStringView line);
    bool handleComment(QStringView comment);
    bool handleSwatch(QStringView line);
    bool decodeLine(QByteArrayView raw);

    LineReader lines_;
    // The current line as UTF-16, its buffer reused from line to line.
    QString line_;
    QString palette_;
    MarkedLines own_;
};

ReadResult GplReader::run() {
    QByteArrayView raw;
    // nextLine returns false both at the end and when it has stored an error in result_, which is
    // checked after the loop.
    while (nextLine(lines_, raw, result_)) {
        if (!decodeLine(raw))
            return failLine(result_, lines_.lineNumber(), invalidUtf8Message());
        // The header is compared after decoding and trimming; any later line reaches handleLine.
        if (lines_.lineNumber() == 1) {
            if (line_.trimmed() != QLatin1String("GIMP Palette"))
                return failLine(result_, 1, QStringLiteral("keine GIMP-Palette (erste Zeile „GIMP Palette“ fehlt)"));
            continue;
        }
        if (!handleLine(line_))
            return result_;
    }
    if (!result_.ok)
        return result_;
    // No line was read at all.
    if (lines_.lineNumber() == 0)
        return failLine(result_, 1, QStringLiteral("leere Datei"));
    // A mark whose colour lines never came is an error at the mark's own line.
    if (own_.open())
        return failLine(result_, own_.markLine(), own_.missingMessage());
    // Flushes a tripel still pending in the mapper.
    mapper_.finish();
    return result_;
}

// False for malformed UTF-8. Nearly every line is ASCII: it is widened into the reused buffer, without the
// decoder and without an allocation; any other line goes through the strict decoder.
bool GplReader::decodeLine(QByteArrayView raw) {
    const auto ascii = [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    };
    // Bytes below 0x80 are their own UTF-16 code units, so the ASCII path only widens each char;
    // resize reuses line_'s buffer.
    if (!std::all_of(raw.begin(), raw.end(), ascii)) {
        auto decoded = decodeUtf8(raw);
        if (!decoded)
            return false;
        line_ = std::move(*decoded);
        return true;
    }
    line_.resize(raw.size());
    std::copy(raw.begin(), raw.end(), reinterpret_cast<char16_t*>(line_.data()));
    return true;
}

bool GplReader::handleLine(QStringView line) {
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty())
        return true;
    // Right after a mark only its three colour lines may follow.
    if (own_.open())
        return handleSwatch(line);
    if (trimmed.startsWith(u'#'))
        return handleComment(trimBlanks(trimmed.sliced(1)));
    if (trimmed.startsWith(QLatin1String("Name:"))) {
        // A later "Name:" line replaces the palette for the swatches after it.
        palette_ = trimmed.sliced(5).trimmed().toString();
        return true;
    }
    if (trimmed.startsWith(QLatin1String("Columns:")))
        return true;
    return handleSwatch(line);
}

bool GplReader::handleComment(QStringView comment) {
    // Ordinary comments and intact marks are passed over; only a damaged mark ends the reading.
    if (own_.comment(comment, lines_.lineNumber()) != MarkedLines::Comment::DamagedMark)
        return true;
    failLine(result_, lines_.lineNumber(), QStringLiteral("beschädigte Tessora-Eintragszeile"));
    return false;
}

bool GplReader::handleSwatch(QStringView line) {
    Rgb rgb{};
    QStringView name;
    QString message;
    if (!parseColourLine(line, rgb, name, message)) {
        // With a mark open, the message is wrapped to say the mark's colour line is wrong.
        failLine(result_, lines_.lineNumber(), own_.open() ? own_.notAColourLine(message) : message);
        return false;
    }
    // The name of a colour line of ours is the shown one, which the mark before it carries exactly.
    if (!own_.open())
        return mapper_.addSwatch(Swatch{name.toString(), rgb, palette_});
    // take gives no entry until the mark's last colour has arrived; addEntry then flushes any
    // pending tripel first, so file order holds.
    std::optional<core::Entry> entry = own_.take(rgb);
    return !entry || mapper_.addEntry(std::move(*entry));
}

class GplWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions& options) override {
        // The palette name is simplified so a line break in it cannot split the header.
        put(QStringLiteral("GIMP Palette\nName: %1\nColumns: 3\n").arg(options.paletteName.simplified()));
        put(QStringLiteral("# Geschrieben von Tessora: je Eintrag drei Farben, eine, wenn alle drei gleich sind; die "
                           "Zeile „# %1Kategorie | Palette | Name“ (bei einer Farbe „# %2…“) davor hält die genauen "
                           "Texte.\n")
                .arg(kMarkPrefix, kOneSwatchMarkPrefix));
    }

    void addEntry(const core::Entry& entry) override {
        const PaintedSwatches painted(entry);
        // PaintedSwatches yields three colours, or one when all three are the same.
        const int swatches = painted.size();
        put(QStringLiteral("# ") + markText(entry, swatches) + u'\n');
        for (int i = 0; i < swatches; ++i) {
            const Rgb& rgb = painted[i];
            // Each component is right-aligned in width 3, so 5 becomes "  5"; a lone swatch is
            // named with kOnlySwatch, the others by their 1-based index.
            put(QStringLiteral("%1 %2 %3\t%4\n")
                    .arg(rgb[0], 3)
                    .arg(rgb[1], 3)
                    .arg(rgb[2], 3)
                    .arg(swatchName(entry.name, swatches == 1 ? kOnlySwatch : i + 1)));
        }
    }
};

} // namespace

ReadResult readGpl(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    return readText<GplReader>(bytes, options, sink);
}

std::unique_ptr<Writer> makeGplWriter(ByteSink sink) {
    return std::make_unique<GplWriter>(std::move(sink));
}

bool looksLikeGpl(QByteArrayView head) {
    // The byte-order mark is dropped before the header prefix is checked.
    return withoutBom(head).startsWith("GIMP Palette");
}

} // namespace palette
