#include "palette/dominant_colours.h"

#include "colour/lab.h"
#include "colour/srgb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace palette {
namespace {

constexpr int kBoxBits = 5;
constexpr int kBoxCount = 1 << (3 * kBoxBits);
// Lloyd's rounds stop earlier when no point changes its cluster; this bounds a slowly settling picture.
constexpr int kMaxRounds = 40;

using Lab = std::array<double, 3>;

// The colour library's Lab of a box's mean colour (bytes as fractions, not rounded): distances in it follow what
// people see closely enough to pick a picture's main colours.
Lab labFromSrgb(double red, double green, double blue) {
    const colour::Lab lab = colour::toLab(colour::toLinearRgb(colour::Srgb{red / 255.0, green / 255.0, blue / 255.0}));
    return {lab.lightness, lab.a, lab.b};
}

double distance2(const Lab& a, const Lab& b) {
    const double dl = a[0] - b[0];
    const double da = a[1] - b[1];
    const double db = a[2] - b[2];
    return dl * dl + da * da + db * db;
}

struct Point {
    Lab lab;
    double weight;
    std::size_t box;
};

// Index of the nearest centre; the lower index wins a tie, so the result never depends on rounding order.
std::size_t nearest(const Lab& lab, const std::vector<Lab>& centres) {
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < centres.size(); ++c) {
        const double d = distance2(lab, centres[c]);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

std::vector<Lab> initialCentres(const std::vector<Point>& points, std::size_t count) {
    std::vector<Lab> centres;
    std::size_t first = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].weight > points[first].weight)
            first = i;
    centres.push_back(points[first].lab);
    std::vector<double> closest(points.size(), std::numeric_limits<double>::infinity());
    while (centres.size() < count) {
        double bestScore = 0;
        std::size_t best = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            closest[i] = std::min(closest[i], distance2(points[i].lab, centres.back()));
            const double score = points[i].weight * closest[i];
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (bestScore == 0)
            break; // every point sits on a centre: the picture has no more distinct colours
        centres.push_back(points[best].lab);
    }
    return centres;
}

// Lloyd's rounds of weighted k-means over the points from the given centres, which move to their clusters' means:
// each point's cluster, once no point changes its cluster or after kMaxRounds.
std::vector<std::size_t> lloydClusters(const std::vector<Point>& points, std::vector<Lab>& centres) {
    std::vector<std::size_t> cluster(points.size(), centres.size());
    for (int round = 0; round < kMaxRounds; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t c = nearest(points[i].lab, centres);
            moved = moved || c != cluster[i];
            cluster[i] = c;
        }
        if (!moved)
            break;
        std::vector<Lab> sums(centres.size(), Lab{});
        std::vector<double> weights(centres.size(), 0.0);
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                sums[cluster[i]][k] += points[i].lab[k] * points[i].weight;
            weights[cluster[i]] += points[i].weight;
        }
        for (std::size_t c = 0; c < centres.size(); ++c)
            if (weights[c] > 0) // an emptied cluster keeps its place and may gain points again
                for (int k = 0; k < 3; ++k)
                    centres[c][k] = sums[c][k] / weights[c];
    }
    return cluster;
}

} // namespace

ColourTally::ColourTally() : boxes_(kBoxCount) {}

void ColourTally::add(const Rgb& rgb) {
    constexpr int kShift = 8 - kBoxBits;
    Box& box = boxes_[(std::size_t(rgb[0] >> kShift) << (2 * kBoxBits)) | (std::size_t(rgb[1] >> kShift) << kBoxBits) |
                      std::size_t(rgb[2] >> kShift)];
    box.red += rgb[0];
    box.green += rgb[1];
    box.blue += rgb[2];
    ++box.count;
    ++samples_;
}

std::vector<Rgb> ColourTally::dominant(int count) const {
    std::vector<Point> points;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& box = boxes_[i];
        if (box.count == 0)
            continue;
        const double n = double(box.count);
        points.push_back({labFromSrgb(box.red / n, box.green / n, box.blue / n), n, i});
    }
    if (points.empty() || count < 1)
        return {};

    std::vector<Lab> centres = initialCentres(points, std::min(std::size_t(count), points.size()));
    const std::vector<std::size_t> cluster = lloydClusters(points, centres);

    // The colour of a cluster is the mean of its samples in sRGB, taken from the boxes' exact sums.
    struct Cluster {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t count = 0;
    };
    std::vector<Cluster> clusters(centres.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Box& box = boxes_[points[i].box];
        Cluster& target = clusters[cluster[i]];
        target.sum[0] += box.red;
        target.sum[1] += box.green;
        target.sum[2] += box.blue;
        target.count += box.count;
    }
    std::vector<std::size_t> order(clusters.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return clusters[a].count > clusters[b].count; });
    std::vector<Rgb> colours;
    for (std::size_t c : order) {
        const Cluster& found = clusters[c];
        if (found.count == 0)
            continue;
        Rgb rgb;
        for (int k = 0; k < 3; ++k)
            rgb[k] = std::uint8_t((found.sum[k] + found.count / 2) / found.count);
        // Two clusters may round to the same bytes; the more frequent one stands for both.
        if (std::find(colours.begin(), colours.end(), rgb) == colours.end())
            colours.push_back(rgb);
    }
    return colours;
}

} // namespace palette
