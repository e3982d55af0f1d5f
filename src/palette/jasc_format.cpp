#include "palette/jasc_format.h"

#include "core/shown_text.h"
#include "palette/count_first_writer.h"
#include "palette/import_mapping.h"
#include "palette/line_text.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

namespace palette {
namespace {

// The shortest colour line, "0 0 0" and its line feed: a count above what the rest of the file can hold is
// refused before a single colour is read.
constexpr qsizetype kShortestColourLine = 6;
constexpr std::int64_t kMaxCountDigits = 9;
constexpr std::int64_t kCountLine = 3;

// A token of the file as a message quotes it. Each byte is one character, so no more of a long token is decoded
// than the message shows.
QString shownToken(QByteArrayView token) {
    return core::shownText(QString::fromLatin1(token.first(std::min(token.size(), core::kShownTextChars + 1))));
}

// A decimal number of at most maxDigits digits, nothing else.
std::optional<std::int64_t> parseNumber(QByteArrayView text, std::int64_t maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "r g b", each 0 to 255, separated by blanks; the message says what is wrong.
bool parseColourLine(QByteArrayView line, Rgb& rgb, QString& message) {
    int component = 0;
    qsizetype i = 0;
    while (i < line.size()) {
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (component == 3) {
            message = QStringLiteral("genau drei Zahlen von 0 bis 255 erwartet");
            return false;
        }
        const auto value = parseNumber(line.sliced(start, i - start), 4);
        if (!value || *value > 255) {
            message = QStringLiteral("Farbwert „%1“ ist keine Zahl von 0 bis 255")
                          .arg(shownToken(line.sliced(start, i - start)));
            return false;
        }
        rgb[component++] = static_cast<std::uint8_t>(*value);
        while (i < line.size() && isBlank(line[i]))
            ++i;
    }
    if (component != 3) {
        message = QStringLiteral("genau drei Zahlen von 0 bis 255 erwartet");
        return false;
    }
    return true;
}

// Lines 1 to 3: the signature, the version, and the count of colours, which 'declared' takes ('rest' bytes follow
// the count's line). False once the file is refused.
bool readHeaderLine(std::int64_t number, QByteArrayView line, qsizetype rest, ReadResult& result,
                    std::int64_t& declared) {
    if (number == 1) {
        if (line != "JASC-PAL")
            failLine(result, 1, QStringLiteral("keine JASC-Palette (erste Zeile „JASC-PAL“ fehlt)"));
        return result.ok;
    }
    if (number == 2) {
        if (line != "0100")
            failLine(result, 2,
                     QStringLiteral("JASC-Version „%1“ wird nicht unterstützt (nur 0100)").arg(shownToken(line)));
        return result.ok;
    }
    const auto count = parseNumber(line, kMaxCountDigits);
    if (!count) {
        failLine(result, kCountLine, QStringLiteral("Zahl der Farben erwartet"));
        return false;
    }
    const std::int64_t room = (rest + 1) / kShortestColourLine;
    if (*count > room) {
        failLine(result, kCountLine,
                 QStringLiteral("%1 Farben angegeben, die Datei kann höchstens %2 enthalten").arg(*count).arg(room));
        return false;
    }
    declared = *count;
    return true;
}

} // namespace

ReadResult readJasc(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(bytes))
        return *refused;
    ReadResult result;
    ImportMapper mapper(options, sink, result);
    LineReader lines(bytes);
    QByteArrayView raw;
    std::int64_t declared = -1;
    std::int64_t read = 0;
    const QByteArrayView text = withoutBom(bytes);
    while (nextLine(lines, raw, result)) {
        const std::int64_t number = lines.lineNumber();
        const QByteArrayView line = trimBlanks(raw);
        if (number <= kCountLine) {
            // Each colour needs a line of its own after the count's; the last one may lack its line feed.
            const qsizetype rest = text.size() - (raw.data() + raw.size() - text.data());
            if (!readHeaderLine(number, line, rest, result, declared))
                return result;
            continue;
        }
        if (line.isEmpty())
            continue;
        if (read == declared)
            return failLine(
                result, number,
                QStringLiteral("mehr Farbzeilen als die %1 in Zeile %2 angegebenen").arg(declared).arg(kCountLine));
        Swatch swatch;
        QString message;
        if (!parseColourLine(line, swatch.rgb, message))
            return failLine(result, number, message);
        ++read;
        if (!mapper.addSwatch(swatch))
            return result;
    }
    if (!result.ok)
        return result;
    if (lines.lineNumber() == 0)
        return failLine(result, 1, QStringLiteral("leere Datei"));
    if (declared < 0)
        return failLine(result, lines.lineNumber() + 1,
                        QStringLiteral("die Datei endet vor der Zahl der Farben in Zeile %1").arg(kCountLine));
    if (read != declared)
        return failLine(result, kCountLine,
                        QStringLiteral("%1 Farben angegeben, aber %2 Farbzeilen gefunden").arg(declared).arg(read));
    mapper.finish();
    return result;
}

namespace {

class JascWriter : public CountFirstWriter {
public:
    using CountFirstWriter::CountFirstWriter;

protected:
    std::int64_t appendEntry(const core::Entry& entry, std::int64_t /*number*/, QByteArray& out) override {
        const PaintedSwatches painted(entry);
        for (const Rgb& rgb : painted)
            out += QByteArray::number(rgb[0]) + ' ' + QByteArray::number(rgb[1]) + ' ' + QByteArray::number(rgb[2]) +
                   "\r\n";
        return painted.size();
    }

    // CRLF throughout, as the format's own files have it; readers of LF-only files accept it too.
    QByteArray header(std::int64_t colours) const override {
        return "JASC-PAL\r\n0100\r\n" + QByteArray::number(colours) + "\r\n";
    }
};

} // namespace

std::unique_ptr<Writer> makeJascWriter(ByteSink sink) {
    return std::make_unique<JascWriter>(std::move(sink));
}

bool looksLikeJasc(QByteArrayView head) {
    head = withoutBom(head);
    if (!head.startsWith("JASC-PAL"))
        return false;
    const QByteArrayView rest = head.sliced(8);
    return rest.isEmpty() || rest.startsWith('\n') || rest.startsWith("\r\n") || isBlank(rest.front());
}

} // namespace palette
