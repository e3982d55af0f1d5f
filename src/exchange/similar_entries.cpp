#include "exchange/similar_entries.h"

#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/srgb.h"
#include "core/clean_colour_bytes.h"
#include "core/colour_db.h"
#include "core/entry.h"
#include "core/entry_statements.h"
#include "core/statements.h"
#include "exchange/batch_channel.h"
#include "exchange/collection_access.h"
#include "exchange/packed_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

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

// The difference of each colour to the target, computed once per colour where it can, and skipped where a lower
// bound shows the colour is farther than the limit. Lightness depends on D50 luminance only, which is a
// sum of one table value per byte, so most colours are passed over before any cube root.
class Distances {
public:
    explicit Distances(colour::Lab target) : target_(target) {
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

    // Colours farther than 'limit' may be passed over from now on.
    void setLimit(double limit) {
        limitSquared_ = (limit + kBoundSlack) * (limit + kBoundSlack);
        // A colour whose lightness differs by more than 'reach' is farther than the limit. First with the largest
        // SL any pair has; then with the largest SL of the pairs within that reach, whose mean lightness lies
        // within half of it around the target's: any colour between the two reaches has such a mean, so its
        // bound is above the limit too, and the narrower window lets far fewer colours on to the next test.
        const double wide = limit * kLargestScaleL + kBoundSlack;
        const double largestNearScale =
            std::max(lightnessScale(target_.lightness - wide / 2.0, target_.lightness - wide / 2.0),
                     lightnessScale(target_.lightness + wide / 2.0, target_.lightness + wide / 2.0));
        const double reach = std::min(wide, limit * largestNearScale + kBoundSlack);
        lowest_ = luminanceOf(target_.lightness - reach);
        highest_ = luminanceOf(target_.lightness + reach);
    }

    // The difference, or nothing when the colour is certainly farther than the limit.
    std::optional<double> of(std::uint32_t packed) {
        // The window first: its three tables stay in the processor's nearest cache, the remembered differences
        // do not, and most colours are outside it.
        const double y =
            luminance_[0][packed & 0xFF] + luminance_[1][(packed >> 8) & 0xFF] + luminance_[2][packed >> 16];
        if (y < lowest_ || y > highest_)
            return std::nullopt;
        if (const std::optional<double> known = remembered_.find(packed))
            return *known;
        // A closer bound from the colour's Lab: its own SL, which is far below the largest for most pairs, and
        // the chroma and hue part. Three cube roots and a square root cost little beside CIEDE2000's trigonometry.
        const colour::Lab lab = colour::toLab(bytesOf(packed));
        if (lowerBoundSquared(lab) > limitSquared_)
            return std::nullopt;
        const double deltaE = colour::deltaE2000(target_, lab);
        remembered_.remember(packed, deltaE);
        return deltaE;
    }

private:
    double lowerBoundSquared(colour::Lab lab) const {
        const double lightness = (lab.lightness - target_.lightness) / lightnessScale(lab.lightness, target_.lightness);
        const double da = lab.a - target_.a;
        const double db = lab.b - target_.b;
        const double chromaScale = 1.0 + kChromaScaleBound * (std::sqrt(lab.a * lab.a + lab.b * lab.b) + targetChroma_);
        return lightness * lightness + kLeastHueChromaShare * (da * da + db * db) / (chromaScale * chromaScale);
    }

    colour::Lab target_;
    std::array<std::array<double, 256>, 3> luminance_{};
    double targetChroma_ = std::hypot(target_.a, target_.b);
    double limitSquared_ = std::numeric_limits<double>::infinity();
    double lowest_ = -std::numeric_limits<double>::infinity();
    double highest_ = std::numeric_limits<double>::infinity();
    RememberedDifferences<12> remembered_;
};

bool closer(const SimilarEntry& first, const SimilarEntry& second) {
    return first.deltaE != second.deltaE ? first.deltaE < second.deltaE : first.key < second.key;
}

// The 'count' closest entries so far, the farthest of them on top of a heap.
class Closest {
public:
    // Room for a usual count at once; a count beyond the entries grows only as far as there are entries.
    explicit Closest(std::size_t count) : count_(count) { heap_.reserve(std::min<std::size_t>(count, 1024)); }

    bool full() const { return heap_.size() == count_; }
    bool admits(double deltaE, qint64 key) const {
        return !full() || deltaE < heap_.front().deltaE || (deltaE == heap_.front().deltaE && key < heap_.front().key);
    }
    double farthest() const { return heap_.front().deltaE; }

    void add(SimilarEntry entry) {
        if (full()) {
            std::pop_heap(heap_.begin(), heap_.end(), closer);
            heap_.pop_back();
        }
        heap_.push_back(std::move(entry));
        std::push_heap(heap_.begin(), heap_.end(), closer);
    }

    std::vector<SimilarEntry> sorted() && {
        std::sort_heap(heap_.begin(), heap_.end(), closer);
        return std::move(heap_);
    }

private:
    std::size_t count_;
    std::vector<SimilarEntry> heap_;
};

// Rows go to the ranking thread in batches: large enough that handing one over costs nothing beside reading it,
// small enough that the batches going round stay in the processor's cache.
constexpr std::size_t kRowsPerBatch = 2048;
constexpr std::size_t kBatchesInFlight = 4;

// The closest entries of the rows seen so far, and the colour cells that were no clean colour text.
class Ranking {
public:
    Ranking(colour::Lab target, std::size_t count) : distances_(target), closest_(count) {}

    void add(const core::ColourRow& row) {
        // The closest of the row's clean colours, the lower number on a tie.
        double bestDeltaE = std::numeric_limits<double>::infinity();
        int bestNumber = 0;
        std::uint32_t bestColour = 0;
        for (int number = 1; number <= 3; ++number) {
            const std::optional<std::uint32_t> packed = core::cleanColourOf(row.colours[std::size_t(number - 1)]);
            if (!packed) {
                ++skippedColours_;
                continue;
            }
            const std::optional<double> deltaE = distances_.of(*packed);
            if (deltaE && *deltaE < bestDeltaE) {
                bestDeltaE = *deltaE;
                bestNumber = number;
                bestColour = *packed;
            }
        }
        if (bestNumber == 0 || !closest_.admits(bestDeltaE, row.key))
            return;
        closest_.add({bestDeltaE, row.key, QString(), QString(), QString(), bestNumber, bytesOf(bestColour)});
        if (closest_.full())
            distances_.setLimit(closest_.farthest());
    }

    qint64 skippedColours() const { return skippedColours_; }
    std::vector<SimilarEntry> sorted() && { return std::move(closest_).sorted(); }

private:
    Distances distances_;
    Closest closest_;
    qint64 skippedColours_ = 0;
};

// Steps through every row of core::colourColumnsQuery() (the rowid, then farbe1 to farbe3) on this thread and
// ranks the rows on a second one: reading the colour texts out of SQLite's pages and turning them into differences
// each take a good part of the time, and run at once on two cores. Only copies of the texts' bytes cross over, as
// SQLite's own bytes are gone with the next step. False when the read failed; the rows read until then are
// ranked.
bool rankEveryRow(core::Statement& rows, Ranking& ranking) {
    BatchChannel<core::ColourRow> channel(kBatchesInFlight, kRowsPerBatch);
    std::thread ranker([&channel, &ranking] {
        while (std::optional<BatchChannel<core::ColourRow>::Batch> batch = channel.receive()) {
            for (const core::ColourRow& row : batch->filled())
                ranking.add(row);
            channel.giveBack(std::move(*batch));
        }
    });
    // Told that no more rows come and waited for on every way out, so the ranking is whole when this returns.
    struct RankerEnd {
        BatchChannel<core::ColourRow>& channel;
        std::thread& ranker;
        ~RankerEnd() {
            channel.close();
            ranker.join();
        }
    } rankerEnd{channel, ranker};

    for (bool more = true; more;) {
        BatchChannel<core::ColourRow>::Batch batch = channel.takeEmpty();
        batch.count = rows.readColourRows(batch.room());
        more = batch.count == batch.items.size();
        if (batch.count > 0)
            channel.send(std::move(batch));
    }
    return rows.finished();
}

// Kategorie, palette and name of each entry, by its key; false when a read failed.
bool readNames(core::Database& database, std::vector<SimilarEntry>& entries) {
    core::Statement names = database.prepare(core::entryNamesQuery());
    if (!names.isValid())
        return false;
    for (SimilarEntry& entry : entries) {
        names.bindInt64(1, entry.key);
        if (!names.step())
            return false;
        entry.category = names.text(0);
        entry.palette = names.text(1);
        entry.name = names.text(2);
        names.reset();
    }
    return true;
}

} // namespace

SimilarResult similarEntries(core::Database& database, const QString& path, colour::Lab target, std::size_t count) {
    SimilarResult result;
    // One pass from the first page to the last reads no page twice: a large cache would only be memory to fill.
    database.setPageCachePages(core::kSmallPageCachePages);
    // One read transaction, so the names come from the same state of the collection as the colours.
    struct ReadTransaction {
        core::Database& database;
        explicit ReadTransaction(core::Database& d) : database(d) { database.begin(); }
        ~ReadTransaction() { database.rollback(); } // nothing was written; the read lock goes
        ReadTransaction(const ReadTransaction&) = delete;
        ReadTransaction& operator=(const ReadTransaction&) = delete;
    } transaction(database);
    core::Statement rows = database.prepare(core::colourColumnsQuery());
    if (!rows.isValid()) {
        result.error = failureText(database, path);
        return result;
    }
    Ranking ranking(target, count);
    if (count > 0 && !rankEveryRow(rows, ranking)) {
        result.error = failureText(rows.resultCode(), database.errorMessage(), path);
        return result;
    }
    result.skippedColours = ranking.skippedColours();
    rows = core::Statement();
    // Only the few entries kept have their texts read, by key.
    std::vector<SimilarEntry> entries = std::move(ranking).sorted();
    if (!readNames(database, entries)) {
        result.error = failureText(database, path);
        return result;
    }
    result.entries = std::move(entries);
    result.ok = true;
    return result;
}

} // namespace exchange
