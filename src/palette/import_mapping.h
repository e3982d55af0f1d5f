#pragma once

#include "palette/palette.h"

#include <array>
#include <cstdint>

// How the swatches of a palette file become entries. A third-party swatch becomes one entry whose three colours
// are its colour; with the option tripel, three consecutive swatches make one entry named after the first. A
// leftover of one or two swatches at the end still makes an entry: its missing colours repeat the last swatch's
// colour, so nothing the file holds is lost and the entry shows what the file ended with.
// Entries that a file written by this program carries whole (its own convention) pass through unchanged, apart
// from explicit category and palette options.
namespace palette {

// A colour as palette files hold it: red, green and blue as three bytes, walked by index. The program's own
// colour texts give components that may exceed a byte (core::ColourComponents); paintedRgb() is the bridge.
using Rgb = std::array<std::uint8_t, 3>;

struct Swatch {
    QString name; // may be empty: the entry is then named after the colour, "#RRGGBB"
    Rgb rgb{};
    QString palette; // the file's palette or group name; empty for the fallback
};

class ImportMapper {
public:
    ImportMapper(const ImportOptions& options, const EntrySink& sink, ReadResult& result);

    // Both return false when the sink asked to stop.
    bool addSwatch(const Swatch& swatch);
    bool addEntry(core::Entry&& entry);
    // Hands out a leftover tripel; false when the sink asked to stop.
    bool finish();

private:
    bool handOut(core::Entry&& entry);
    bool flushPending();

    const ImportOptions& options_;
    const EntrySink& sink_;
    ReadResult& result_;
    std::array<Swatch, 3> pending_;
    int pendingCount_ = 0;
};

// "r,g,b" of three bytes, and "#RRGGBB" upper-case.
QString colourText(const Rgb& rgb);
QString hexName(const Rgb& rgb);
// The colour the program paints for any colour text: the low three bytes of its colour integer.
Rgb paintedRgb(QStringView colourText);

} // namespace palette
