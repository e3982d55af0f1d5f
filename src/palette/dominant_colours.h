#pragma once

#include "palette/import_mapping.h"

#include <cstdint>
#include <vector>

// The few colours that cover most of a picture. Samples are tallied in 32 × 32 × 32 boxes of sRGB (each box keeps
// the sum of its colours, so a box holding one colour gives exactly that colour back); the boxes are then
// clustered by k-means in CIELAB, where a distance is close to how different two colours look. The first centre
// is the heaviest box, each next one the box with the largest weight × squared distance to the centres chosen so
// far: no random numbers, so the same picture always gives the same colours. A cluster's colour is the mean of
// its samples in sRGB; the colours come out most frequent first.
namespace palette {

class ColourTally {
public:
    ColourTally();

    void add(const Rgb& rgb);
    std::int64_t samples() const { return samples_; }
    // At most count colours, fewer when the samples hold fewer distinct ones; none without samples.
    std::vector<Rgb> dominant(int count) const;

private:
    struct Box {
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        std::uint64_t count = 0;
    };

    std::vector<Box> boxes_;
    std::int64_t samples_ = 0;
};

} // namespace palette
