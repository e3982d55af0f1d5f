#include "palette/painted_swatches.h"

namespace palette {

PaintedSwatches::PaintedSwatches(const core::Entry& entry)
    : rgb_{paintedRgb(entry.colours[0]), paintedRgb(entry.colours[1]), paintedRgb(entry.colours[2])} {
    // The one rule for how many swatches an entry is written as (swatchesOf counts through it).
    count_ = rgb_[1] == rgb_[0] && rgb_[2] == rgb_[0] ? 1 : 3;
}

} // namespace palette
