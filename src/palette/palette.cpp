/*
 * Wraps the streaming reader and writer for whole files: readAll's sink keeps every entry and
 * never stops the reading, while writeAll's sink appends each piece and never fails.
 */
#include "palette/palette.h"

namespace palette {

Collected readAll(Format format, QByteArrayView bytes, const ImportOptions& options) {
    Collected collected;
    collected.result = readPalette(format, bytes, options, [&](core::Entry&& entry) {
        collected.entries.push_back(std::move(entry));
        return true;
    });
    return collected;
}

QByteArray writeAll(Format format, const std::vector<core::Entry>& entries, const WriteOptions& options) {
    QByteArray bytes;
    const auto writer = makeWriter(format, [&](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    // The counts go to begin() before any entry so ASE, JASC and RIFF can stream; two entries, one
    // single-colour and one with three colours, give a swatchCount of 1 + 3 = 4.
    WriteOptions counted = options;
    counted.entryCount = std::int64_t(entries.size());
    counted.swatchCount = 0;
    for (const core::Entry& entry : entries)
        counted.swatchCount += swatchesOf(entry);
    writer->begin(counted);
    for (const core::Entry& entry : entries)
        writer->add(entry);
    // Any error from end(), such as an entry refused for overlong text, gives an empty array
    // rather than a partial file.
    if (!writer->end().isEmpty())
        return {};
    return bytes;
}

} // namespace palette
