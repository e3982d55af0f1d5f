#pragma once

#include "core/entry.h"
#include "palette/import_mapping.h"

#include <array>

namespace palette {

// The colours an entry is written as in every format but the tool's CSV and JSON, painted as bytes: one when its
// three paint the same, else all three (swatchesOf). Each colour text is painted once.
class PaintedSwatches {
public:
    explicit PaintedSwatches(const core::Entry& entry);

    int size() const { return count_; }
    const Rgb& operator[](int index) const { return rgb_[std::size_t(index)]; }
    const Rgb* begin() const { return rgb_.data(); }
    const Rgb* end() const { return rgb_.data() + count_; }

private:
    std::array<Rgb, 3> rgb_;
    int count_ = 3;
};

} // namespace palette
