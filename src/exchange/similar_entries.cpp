#include "exchange/similar_entries.h"

#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/srgb.h"
#include "core/colour_db.h"
#include "core/entry.h"
#include "core/entry_statements.h"
#include "core/statements.h"
#include "exchange/collection_access.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

// The columns of core::colourColumnsQuery(): the rowid, then farbe1 to farbe3.
constexpr int kKeyColumn = 0;
constexpr int kFirstColourColumn = 1;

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

// cleanColourOf's work, inline in the scan: it runs for every colour of every entry.
inline std::optional<std::uint32_t> parsedCleanColour(QByteArrayView utf8) {
    // "0,0,0" to "255,255,255": anything shorter or longer is no clean colour, and the loop below may read on.
    if (utf8.size() < 5 || utf8.size() > 11)
        return std::nullopt;
    const char* at = utf8.data();
    const char* const end = at + utf8.size();
    const auto isDigit = [](char c) {
        return c >= '0' && c <= '9';
    };
    std::uint32_t packed = 0;
    for (int component = 0; component < 3; ++component) {
        if (at == end || !isDigit(*at))
            return std::nullopt;
        unsigned value = unsigned(*at++ - '0');
        // A leading zero is a number of its own ("0"); "01" is not clean.
        for (int digits = 1; value != 0 && at != end && isDigit(*at); ++digits) {
            if (digits == 3)
                return std::nullopt;
            value = value * 10 + unsigned(*at++ - '0');
        }
        if (value > 255)
            return std::nullopt;
        packed |= value << (8 * component);
        if (component < 2 && (at == end || *at++ != ','))
            return std::nullopt;
    }
    if (at != end)
        return std::nullopt;
    return packed;
}

colour::Rgb8 bytesOf(std::uint32_t packed) {
    return {std::uint8_t(packed & 0xFF), std::uint8_t((packed >> 8) & 0xFF), std::uint8_t(packed >> 16)};
}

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
            for (int value = 0; value < 256; ++value)
                luminance_[std::size_t(channel)][std::size_t(value)] =
                    weight * colour::linearFromEncoded(value / 255.0);
        }
    }

    // Colours farther than 'limit' may be passed over from now on.
    void setLimit(double limit) {
        limitSquared_ = (limit + kBoundSlack) * (limit + kBoundSlack);
        const double reach = limit * kLargestScaleL + kBoundSlack;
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
        Slot& slot = slots_[(packed * 2654435761u) >> (32 - kSlotBits)];
        if (slot.colour == packed)
            return slot.deltaE;
        // A closer bound from the colour's Lab: its own SL, which is far below the largest for most pairs, and
        // the chroma and hue part. Three cube roots and a square root cost little beside CIEDE2000's trigonometry.
        const colour::Lab lab = colour::toLab(bytesOf(packed));
        if (lowerBoundSquared(lab) > limitSquared_)
            return std::nullopt;
        slot = {packed, colour::deltaE2000(target_, lab)};
        return slot.deltaE;
    }

private:
    double lowerBoundSquared(colour::Lab lab) const {
        const double lightness = (lab.lightness - target_.lightness) / lightnessScale(lab.lightness, target_.lightness);
        const double da = lab.a - target_.a;
        const double db = lab.b - target_.b;
        const double chromaScale = 1.0 + kChromaScaleBound * (std::hypot(lab.a, lab.b) + targetChroma_);
        return lightness * lightness + kLeastHueChromaShare * (da * da + db * db) / (chromaScale * chromaScale);
    }

    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF; // no 24-bit colour
    static constexpr int kSlotBits = 14;
    struct Slot {
        std::uint32_t colour;
        double deltaE;
    };

    colour::Lab target_;
    std::array<std::array<double, 256>, 3> luminance_{};
    double targetChroma_ = std::hypot(target_.a, target_.b);
    double limitSquared_ = std::numeric_limits<double>::infinity();
    double lowest_ = -std::numeric_limits<double>::infinity();
    double highest_ = std::numeric_limits<double>::infinity();
    // On the heap: a quarter of a megabyte is too much for the stack of a thread the window may run this on.
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t(1) << kSlotBits, Slot{kEmpty, 0});
};

bool closer(const SimilarEntry& first, const SimilarEntry& second) {
    return first.deltaE != second.deltaE ? first.deltaE < second.deltaE : first.key < second.key;
}

// An entry's closest colour; number 0 when none of its colours counts.
struct Match {
    double deltaE = std::numeric_limits<double>::infinity();
    int number = 0;
    std::uint32_t packed = 0;
};

// The closest of the row's clean colours, the lower number on a tie.
Match closestColour(const core::Statement& rows, Distances& distances, qint64& skipped) {
    Match best;
    for (int number = 1; number <= 3; ++number) {
        const int column = kFirstColourColumn + number - 1;
        // The stored type first: reading a number as text would make it one.
        const std::optional<std::uint32_t> packed = rows.storedType(column) == core::StoredValue::Type::Text
                                                        ? parsedCleanColour(rows.utf8(column))
                                                        : std::nullopt;
        if (!packed) {
            ++skipped;
            continue;
        }
        const std::optional<double> deltaE = distances.of(*packed);
        if (deltaE && *deltaE < best.deltaE)
            best = {*deltaE, number, *packed};
    }
    return best;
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

std::optional<std::uint32_t> cleanColourOf(QByteArrayView utf8) {
    return parsedCleanColour(utf8);
}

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
    Distances distances(target);
    Closest closest(count);
    while (count > 0 && rows.step()) {
        const Match match = closestColour(rows, distances, result.skippedColours);
        if (match.number == 0)
            continue;
        const qint64 key = rows.int64(kKeyColumn);
        if (!closest.admits(match.deltaE, key))
            continue;
        closest.add({match.deltaE, key, QString(), QString(), QString(), match.number, bytesOf(match.packed)});
        if (closest.full())
            distances.setLimit(closest.farthest());
    }
    if (count > 0 && !rows.finished()) {
        result.error = failureText(rows.resultCode(), database.errorMessage(), path);
        return result;
    }
    rows = core::Statement();
    // Only the few entries kept have their texts read, by key.
    std::vector<SimilarEntry> entries = std::move(closest).sorted();
    if (!readNames(database, entries)) {
        result.error = failureText(database, path);
        return result;
    }
    result.entries = std::move(entries);
    result.ok = true;
    return result;
}

} // namespace exchange
