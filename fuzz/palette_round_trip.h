#pragma once

// Shared by the palette fuzz targets: read arbitrary bytes in one format; whatever the reader accepts is written
// and read again and must come back as the writer was given it.
#include "palette/formats.h"

#include <cstdlib>

namespace palette_fuzz {

inline void require(bool condition) {
    if (!condition)
        std::abort();
}

inline void checkRoundTrip(palette::Format format, const unsigned char* data, size_t size) {
    palette::ImportOptions options;
    // The first byte chooses the tripel grouping, so both mappings are explored.
    options.tripel = size > 0 && (data[0] & 1) != 0;
    options.fallbackPalette = QStringLiteral("fuzz");
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto first = palette::readAll(format, bytes, options);
    require(first.result.ok == first.result.error.isEmpty());
    require(first.result.entries == std::int64_t(first.entries.size()));
    if (!first.result.ok || !palette::formatInfo(format).write)
        return;
    const palette::FormatInfo& info = palette::formatInfo(format);
    const QByteArray written = palette::writeAll(format, first.entries);
    // Every writer refuses a text longer than kMaxTextChars (a reader takes up to a line's worth); RIFF and ACO
    // more colours than their 16-bit counts hold, ACT more than its table's 256; HEX writes nothing for no entries.
    // An entry is written as one swatch when its three colours paint alike, else as three.
    const std::size_t entries = first.entries.size();
    std::int64_t swatches = 0;
    bool tooLong = false;
    for (const core::Entry& entry : first.entries) {
        swatches += palette::swatchesOf(entry);
        for (std::size_t t = 0; t < core::kEntryTextCount; ++t)
            tooLong = tooLong || core::entryText(entry, t).size() > palette::kMaxTextChars;
    }
    const bool mayDecline = tooLong || format == palette::Format::Ase || entries == 0 ||
                            (format == palette::Format::Riff && swatches > 0xFFFF) ||
                            (format == palette::Format::Aco && swatches > 0xFFFF) ||
                            (format == palette::Format::Act && swatches > 256);
    require(!written.isEmpty() || mayDecline);
    if (written.isEmpty())
        return;
    // A format of colours only gives its swatches back one by one, each an entry of its colour three times: the
    // colours of the entries read the first time, in order.
    palette::ImportOptions again;
    again.fallbackPalette = options.fallbackPalette;
    const auto second = palette::readAll(format, written, again);
    require(second.result.ok);
    if (info.keepsNames) {
        require(second.entries == first.entries);
        return;
    }
    require(std::int64_t(second.entries.size()) == swatches);
    std::size_t next = 0;
    for (const core::Entry& entry : first.entries)
        for (int i = 0; i < palette::swatchesOf(entry); ++i) {
            const core::Entry& swatch = second.entries[next++];
            require(swatch.colours[0] == entry.colours[std::size_t(i)] && swatch.colours[1] == swatch.colours[0] &&
                    swatch.colours[2] == swatch.colours[0]);
        }
}

} // namespace palette_fuzz
