/*
 * Reads and writes the plain hex colour list: readHex turns each non-blank line into a nameless
 * swatch for an ImportMapper, so the mapper names it and groups tripels, and HexWriter writes each
 * entry's painted colours, one per line.
 */
#include "palette/hex_format.h"

#include "palette/import_mapping.h"
#include "palette/line_text.h"
#include "palette/painted_swatches.h"
#include "palette/text_input.h"

namespace palette {
namespace {

// "RRGGBB" or "#RRGGBB" and nothing else.
bool parseColour(QByteArrayView text, Rgb& rgb) {
    // Exactly three bytes are required, so "#FFF" and a trailing word both fail.
    const auto bytes = bareHexBytes(text.startsWith('#') ? text.sliced(1) : text, 3);
    if (!bytes)
        return false;
    rgb = {(*bytes)[0], (*bytes)[1], (*bytes)[2]};
    return true;
}

class HexWriter : public Writer {
public:
    using Writer::Writer;

    void addEntry(const core::Entry& entry) override {
        // hexName gives "#RRGGBB" in upper case; the "#" is cut off.
        for (const Rgb& rgb : PaintedSwatches(entry))
            put(QByteArrayView(hexName(rgb).sliced(1).toLatin1() + '\n'));
    }
};

} // namespace

ReadResult readHex(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(bytes))
        return *refused;
    ReadResult result;
    ImportMapper mapper(options, sink, result);
    LineReader lines(bytes);
    QByteArrayView line;
    while (nextLine(lines, line, result)) {
        line = trimBlanks(line);
        if (line.isEmpty())
            continue;
        Swatch swatch;
        // The first bad line ends the read, with that line's number.
        if (!parseColour(line, swatch.rgb))
            return failLine(result, lines.lineNumber(),
                            QStringLiteral("Farbe aus sechs Hex-Ziffern RRGGBB erwartet (mit oder ohne „#“)"));
        if (!mapper.addSwatch(swatch))
            return result;
    }
    // After a failed line nothing pending is flushed.
    if (result.ok)
        mapper.finish();
    return result;
}

std::unique_ptr<Writer> makeHexWriter(ByteSink sink) {
    return std::make_unique<HexWriter>(std::move(sink));
}

} // namespace palette
