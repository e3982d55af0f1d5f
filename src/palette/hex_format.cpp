#include "palette/hex_format.h"

#include "palette/import_mapping.h"
#include "palette/text_input.h"

namespace palette {
namespace {

constexpr qsizetype kColourDigits = 6;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "RRGGBB" or "#RRGGBB" and nothing else.
bool parseColour(QByteArrayView text, Rgb& rgb) {
    if (text.startsWith('#'))
        text = text.sliced(1);
    if (text.size() != kColourDigits)
        return false;
    for (int i = 0; i < 3; ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        rgb[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

class HexWriter : public Writer {
public:
    using Writer::Writer;

    void begin(const WriteOptions&) override {}

    void addEntry(const core::Entry& entry) override {
        for (int i = 0, swatches = swatchesOf(entry); i < swatches; ++i)
            put(QByteArrayView(hexName(paintedRgb(entry.colours[i])).sliced(1).toLatin1() + '\n'));
    }

protected:
    void finish() override {}
};

} // namespace

ReadResult readHex(QByteArrayView bytes, const ImportOptions& options, const EntrySink& sink) {
    if (auto refused = refusedAsUtf16(bytes))
        return *refused;
    ReadResult result;
    ImportMapper mapper(options, sink, result);
    LineReader lines(bytes);
    QByteArrayView line;
    for (;;) {
        const auto status = lines.next(line);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::TooLong)
            return failLine(result, lines.lineNumber(), tooLongMessage());
        while (!line.isEmpty() && isBlank(line.front()))
            line = line.sliced(1);
        while (!line.isEmpty() && isBlank(line.back()))
            line.chop(1);
        if (line.isEmpty())
            continue;
        Swatch swatch;
        if (!parseColour(line, swatch.rgb))
            return failLine(result, lines.lineNumber(),
                            QStringLiteral("Farbe aus sechs Hex-Ziffern RRGGBB erwartet (mit oder ohne „#“)"));
        if (!mapper.addSwatch(swatch))
            return result;
    }
    mapper.finish();
    return result;
}

std::unique_ptr<Writer> makeHexWriter(ByteSink sink) {
    return std::make_unique<HexWriter>(std::move(sink));
}

} // namespace palette
