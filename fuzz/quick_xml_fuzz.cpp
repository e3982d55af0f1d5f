// The quick XML reading against the guarded one on the same bytes, for one format (TESSORA_FUZZ_FORMAT, "soc" or
// "scribus"): where the quick reading is sure, it must give exactly what the guarded one gives (success, entries,
// warnings, conversions); where it is not, the entries it handed out must be the guarded reading's first ones, and
// the reading both make together must be the guarded one (before a refusal, which discards the entries, the quick
// reading may have handed out more). Any difference aborts.
//
// The first byte is not part of the file: its lowest bit chooses the tripel grouping, the others the piece size
// (1 to 1017 bytes), so that these small files are split at every kind of place a large file is.
#include "palette/formats.h"
#include "palette/quick_xml.h"
#include "palette/scribus_format.h"
#include "palette/soc_format.h"

#include <algorithm>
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

palette::EntrySink collector(std::vector<core::Entry>& entries) {
    return [&entries](core::Entry&& entry) {
        entries.push_back(std::move(entry));
        return true;
    };
}

// The same entries as far as both go.
void requireSamePrefix(const std::vector<core::Entry>& a, const std::vector<core::Entry>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        require(a[i] == b[i]);
}

// The same reading; of a refused file, the same entries as far as both go.
void requireSame(const Reading& a, const Reading& b) {
    require(a.result.ok == b.result.ok);
    require(a.result.error == b.result.error);
    require(a.result.line == b.result.line);
    require(a.result.entries == b.result.entries);
    require(a.result.converted == b.result.converted);
    require(a.result.warnings == b.result.warnings);
    if (b.result.ok)
        require(a.entries == b.entries);
    else
        requireSamePrefix(a.entries, b.entries);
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

    Reading guarded;
    guarded.result = soc ? palette::readSocGuarded(bytes, options, collector(guarded.entries))
                         : palette::readScribusGuarded(bytes, options, collector(guarded.entries));
    std::vector<core::Entry> quickEntries;
    const std::optional<palette::ReadResult> quick =
        soc ? palette::readSocQuickly(bytes, options, collector(quickEntries), pieceBytes)
            : palette::readScribusQuickly(bytes, options, collector(quickEntries), pieceBytes);
    if (quick) {
        // The quick reading never refuses: it is sure only of files the guarded reading takes.
        require(quick->ok && !quick->stopped);
        requireSame(Reading{*quick, quickEntries}, guarded);
    } else {
        require(!guarded.result.ok || quickEntries.size() <= guarded.entries.size());
        requireSamePrefix(quickEntries, guarded.entries);
    }
    // The two together, as the format reads (here with the small pieces): the guarded reading's result, every
    // entry once. And the format's reading as the program calls it, with its own piece size.
    // On the caller's thread and on a thread of its own.
    for (const bool onThread : {false, true}) {
        Reading both;
        both.result = palette::readQuickOrGuarded(
            [&](const palette::EntrySink& sink) {
                return soc ? palette::readSocQuickly(bytes, options, sink, pieceBytes)
                           : palette::readScribusQuickly(bytes, options, sink, pieceBytes);
            },
            [&](const palette::EntrySink& sink) {
                return soc ? palette::readSocGuarded(bytes, options, sink)
                           : palette::readScribusGuarded(bytes, options, sink);
            },
            collector(both.entries), onThread);
        requireSame(both, guarded);
        // Every entry once: no more than the guarded reading's, apart from those before a refusal.
        require(!guarded.result.ok || both.entries.size() == guarded.entries.size());
    }
    const auto program = palette::readAll(soc ? palette::Format::Soc : palette::Format::Scribus, bytes, options);
    requireSame(Reading{program.result, program.entries}, guarded);
    return 0;
}
