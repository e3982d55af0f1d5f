#include "exchange/closest_colours.h"

#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/srgb.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace exchange {
namespace {

// CIEDE2000 is never below |ΔL| / SL: its chroma and hue terms form x² + y² + RT·x·y with |RT| ≤ 2, which is never
// negative. SL grows with the distance of the mean lightness from 50; sRGB bytes give lightness 0 to 100 (a hair
// above for white), so SL at a distance of 51 bounds it from above.
const double kLargestScaleL = 1.0 + 0.015 * 51.0 * 51.0 / std::sqrt(20.0 + 51.0 * 51.0);
// The chroma and hue terms are never below (1 - |RT| / 2) · (ΔC'² + ΔH'²) / max(SC, SH)², and ΔC'² + ΔH'² is the
// squared distance in the a'b plane, at least Δa² + Δb² since a' stretches a by 1 + G ≥ 1. |RT| stays below √3
// (RC below 2, the rotation at most 30°); SH stays below SC (T below 1.93); and SC = 1 + 0.045 C̄' is at most
// 1 + 0.03375 (C1 + C2), as C' is at most 1.5 C.
const double kLeastHueChromaShare = 1.0 - std::sqrt(3.0) / 2.0;
constexpr double kChromaScaleBound = 0.045 * 1.5 / 2.0;
// Room for rounding between the bound and the difference as computed, far above either's error: a colour is
// passed over only when it is certainly farther than the farthest one kept.
constexpr double kBoundSlack = 1e-6;

// CIEDE2000's SL for the mean lightness of two colours, as it computes it.
double lightnessScale(double first, double second) {
    const double offset = ((first + second) / 2.0 - 50.0) * ((first + second) / 2.0 - 50.0);
    return 1.0 + 0.015 * offset / std::sqrt(20.0 + offset);
}

// D50 luminance (white 1) of a CIE lightness, as Lab's inverse gives it: lightness grows with luminance alone.
double luminanceOf(double lightness) {
    constexpr double kKappa = 24389.0 / 27.0;
    if (lightness > 8.0)
        return std::pow((lightness + 16.0) / 116.0, 3.0);
    return lightness / kKappa;
}

double squared(double value) {
    return value * value;
}

} // namespace

bool closer(const CloseRow& first, const CloseRow& second) {
    return first.deltaE != second.deltaE ? first.deltaE < second.deltaE : first.key < second.key;
}

// Lightness depends on D50 luminance only, which is a sum of one table value per byte, so most colours are passed
// over by within() before any cube root.
ColourDistances::ColourDistances(colour::Lab target) : target_(target), targetChroma_(std::hypot(target.a, target.b)) {
    for (int channel = 0; channel < 3; ++channel) {
        colour::LinearRgb unit{channel == 0 ? 1.0 : 0.0, channel == 1 ? 1.0 : 0.0, channel == 2 ? 1.0 : 0.0};
        const double weight = colour::toXyzD50(colour::toXyz(unit)).y;
        for (int value = 0; value < 256; ++value) {
            const auto byte = std::uint8_t(value);
            luminance_[std::size_t(channel)][std::size_t(value)] =
                weight * colour::toLinearRgb(colour::Rgb8{byte, byte, byte}).red;
        }
    }
}

void ColourDistances::setLimit(double limit) {
    limitSquared_ = squared(limit + kBoundSlack);
    // A colour whose lightness differs by more than 'reach' is farther than the limit. First with the largest SL
    // any pair has; then with the largest SL of the pairs within that reach, whose mean lightness lies within half
    // of it around the target's: any colour between the two reaches has such a mean, so its bound is above the
    // limit too, and the narrower window lets far fewer colours on to the next test.
    const double wide = limit * kLargestScaleL + kBoundSlack;
    const double largestNearScale =
        std::max(lightnessScale(target_.lightness - wide / 2.0, target_.lightness - wide / 2.0),
                 lightnessScale(target_.lightness + wide / 2.0, target_.lightness + wide / 2.0));
    const double reach = std::min(wide, limit * largestNearScale + kBoundSlack);
    lowest_ = luminanceOf(target_.lightness - reach);
    highest_ = luminanceOf(target_.lightness + reach);
}

std::optional<double> ColourDistances::within(std::uint32_t packed) {
    // The window first: its three tables stay in the processor's nearest cache, the remembered differences do not,
    // and most colours are outside it.
    const double y = luminance_[0][packed & 0xFF] + luminance_[1][(packed >> 8) & 0xFF] + luminance_[2][packed >> 16];
    if (y < lowest_ || y > highest_)
        return std::nullopt;
    if (const std::optional<double> known = remembered_.find(packed))
        return *known;
    // A closer bound from the colour's Lab: its own SL, which is far below the largest for most pairs, and the
    // chroma and hue part. Three cube roots and a square root cost little beside CIEDE2000's trigonometry.
    const colour::Lab lab = colour::toLab(bytesOf(packed));
    if (lowerBoundSquared(lab) > limitSquared_)
        return std::nullopt;
    return computed(packed, lab);
}

double ColourDistances::closestOf(const RowColours& colours) {
    double closest = std::numeric_limits<double>::infinity();
    // The colours not remembered, with their Lab and bound: the one with the lowest bound is computed first, and
    // its difference often shows the others are farther without computing theirs.
    struct Open {
        double boundSquared;
        std::uint32_t packed;
        colour::Lab lab;
    };
    // Places left empty sort last.
    std::array<Open, 3> open;
    open.fill({std::numeric_limits<double>::infinity(), 0, {}});
    std::size_t opened = 0;
    for (const PackedColour& packed : colours) {
        if (!packed)
            continue;
        if (const std::optional<double> known = remembered_.find(*packed)) {
            closest = std::min(closest, *known);
            continue;
        }
        const colour::Lab lab = colour::toLab(bytesOf(*packed));
        open[opened++] = {lowerBoundSquared(lab), *packed, lab};
    }
    // At most three: sorted by three exchanges.
    const auto order = [&open](std::size_t first, std::size_t second) {
        if (open[second].boundSquared < open[first].boundSquared)
            std::swap(open[first], open[second]);
    };
    order(0, 1);
    order(1, 2);
    order(0, 1);
    for (std::size_t i = 0; i < opened && open[i].boundSquared <= squared(closest + kBoundSlack); ++i)
        closest = std::min(closest, computed(open[i].packed, open[i].lab));
    return closest;
}

double ColourDistances::lowerBoundSquared(colour::Lab lab) const {
    const double lightness = (lab.lightness - target_.lightness) / lightnessScale(lab.lightness, target_.lightness);
    const double da = lab.a - target_.a;
    const double db = lab.b - target_.b;
    const double chromaScale = 1.0 + kChromaScaleBound * (std::sqrt(lab.a * lab.a + lab.b * lab.b) + targetChroma_);
    return lightness * lightness + kLeastHueChromaShare * (da * da + db * db) / (chromaScale * chromaScale);
}

double ColourDistances::computed(std::uint32_t packed, colour::Lab lab) {
    const double deltaE = colour::deltaE2000(target_, lab);
    remembered_.remember(packed, deltaE);
    return deltaE;
}

// Room for a usual count at once; a count beyond the rows grows only as far as there are rows.
ClosestRows::ClosestRows(colour::Lab target, std::size_t count) : distances_(target), count_(count) {
    heap_.reserve(std::min<std::size_t>(count, 1024));
}

void ClosestRows::add(qint64 key, const RowColours& colours) {
    if (count_ == 0)
        return;
    // The closest of the row's colours, the lower number on a tie.
    CloseRow row{std::numeric_limits<double>::infinity(), key, 0, 0};
    for (int number = 1; number <= 3; ++number) {
        const PackedColour& packed = colours[std::size_t(number - 1)];
        if (!packed)
            continue;
        const std::optional<double> deltaE = distances_.within(*packed);
        if (deltaE && *deltaE < row.deltaE)
            row = {*deltaE, key, number, *packed};
    }
    if (row.colourNumber == 0)
        return;
    if (full()) {
        if (!closer(row, heap_.front()))
            return;
        std::pop_heap(heap_.begin(), heap_.end(), closer);
        heap_.pop_back();
    }
    heap_.push_back(row);
    std::push_heap(heap_.begin(), heap_.end(), closer);
    if (full())
        distances_.setLimit(heap_.front().deltaE);
}

std::vector<CloseRow> ClosestRows::sorted() && {
    std::sort_heap(heap_.begin(), heap_.end(), closer);
    return std::move(heap_);
}

} // namespace exchange
