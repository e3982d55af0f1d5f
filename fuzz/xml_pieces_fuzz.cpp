// One format's XML reading (TESSORA_FUZZ_FORMAT, "soc" or "scribus") of the same bytes in tiny pieces and in the
// default pieces, as the program reads it: the same verdict (success, message, line), the same warnings and
// conversions, the same entries. Any difference aborts.
//
// The first byte is not part of the file: its lowest bit chooses the tripel grouping, the others the piece size
// (1 to 1017 bytes), so that these small files are split at every kind of place a large file is.
#include "palette/formats.h"
#include "palette/scribus_format.h"
#include "palette/soc_format.h"

#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

struct Reading {
    palette::ReadResult result;
    std::vector<core::Entry> entries;
};

Reading readInPieces(bool soc, QByteArrayView bytes, const palette::ImportOptions& options, qsizetype pieceBytes) {
    Reading reading;
    const palette::EntrySink sink = [&reading](core::Entry&& entry) {
        reading.entries.push_back(std::move(entry));
        return true;
    };
    reading.result = soc ? palette::readSocInPieces(bytes, options, sink, pieceBytes)
                         : palette::readScribusInPieces(bytes, options, sink, pieceBytes);
    return reading;
}

void requireSame(const Reading& a, const Reading& b) {
    require(a.result.ok == b.result.ok);
    require(a.result.error == b.result.error);
    require(a.result.line == b.result.line);
    require(a.result.entries == b.result.entries);
    require(a.result.converted == b.result.converted);
    require(a.result.warnings == b.result.warnings);
    require(a.entries == b.entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static const bool soc = std::string_view(TESSORA_FUZZ_FORMAT) == "soc";
    if (size == 0)
        return 0;
    palette::ImportOptions options;
    options.tripel = (data[0] & 1) != 0;
    options.fallbackPalette = QStringLiteral("fuzz");
    const qsizetype pieceBytes = 1 + qsizetype(data[0] >> 1) * 8;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const Reading tiny = readInPieces(soc, bytes, options, pieceBytes);
    // A refusal always names its line, but that of a file refused as a whole (UTF-16).
    require(tiny.result.ok || tiny.result.line > 0 || tiny.result.error.startsWith(QStringLiteral("UTF-16")));
    const auto program = palette::readAll(soc ? palette::Format::Soc : palette::Format::Scribus, bytes, options);
    requireSame(tiny, Reading{program.result, program.entries});
    return 0;
}
