#include "exchange/entry_order.h"

#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "core/clean_colour_bytes.h"
#include "exchange/similar_entries.h"
#include "support/working_folder.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using testing_support::WorkingFolder;

std::vector<exchange::PackedColour> packed(const QStringList& texts) {
    std::vector<exchange::PackedColour> colours;
    for (const QString& text : texts)
        colours.push_back(core::cleanColourOfUtf8(text.toUtf8()));
    return colours;
}

// Rows whose first colour is the given one.
exchange::ColoursOfRows firstColours(const std::vector<exchange::PackedColour>& colours) {
    return [&colours](std::size_t first, std::span<exchange::RowColours> out) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = {colours[first + i], std::nullopt, std::nullopt};
    };
}

std::vector<int> sortedBy(const std::vector<exchange::PackedColour>& colours, exchange::ColourSort sort,
                          bool descending = false) {
    exchange::StagedOrder order(
        exchange::colourSortItems(colours.size(), 0, sort, firstColours(colours), exchange::WhileWaiting()),
        descending);
    order.finish(exchange::WhileWaiting());
    return order.positions();
}

// Greys first from dark to light (a grey with a hint of colour among them), then the hues from red round to
// magenta, equal colours in their positions' order, anything that is no clean "r,g,b" last.
TEST(EntryOrder, HueOrderPutsGreysFirstThenTheHuesAsSeen) {
    const std::vector<exchange::PackedColour> colours = packed({
        QStringLiteral("0,0,255"),     // 0 blue, near 264°
        QStringLiteral("255,255,255"), // 1 white
        QStringLiteral("abc"),         // 2 unreadable
        QStringLiteral("255,0,0"),     // 3 red, near 29°
        QStringLiteral("0,0,0"),       // 4 black
        QStringLiteral("255,0,255"),   // 5 magenta, near 328°
        QStringLiteral("0,128,0"),     // 6 green, near 142°
        QStringLiteral("130,128,128"), // 7 a grey with a trace of red: chroma below 0.02
        QStringLiteral("255,255,0"),   // 8 yellow, near 110°
        QStringLiteral("255,0,0"),     // 9 red again
        QStringLiteral("01,2,3"),      // 10 no clean r,g,b
    });
    EXPECT_EQ(sortedBy(colours, exchange::ColourSort::Hue), (std::vector<int>{4, 7, 1, 3, 9, 8, 6, 0, 5, 2, 10}));
    // Reversed, the two reds too, but what has no colour stays last in its own order.
    EXPECT_EQ(sortedBy(colours, exchange::ColourSort::Hue, true), (std::vector<int>{5, 0, 6, 8, 9, 3, 1, 7, 4, 2, 10}));
}

// Over many colours, the hue order is that of the hue OKLCh gives each colour (the order of its angle is taken
// without computing the angle), greys rise in lightness, and an equal hue is ordered by lightness.
TEST(EntryOrder, HueOrderFollowsOkLchHue) {
    std::vector<exchange::PackedColour> colours;
    for (std::uint32_t i = 0; i < 30000; ++i)
        colours.push_back((i * 2654435761u) & 0xFFFFFF);
    colours.push_back(0x000080); // a blue and a lighter one of the same hue
    colours.push_back(0x0000FF);
    const std::vector<int> order = sortedBy(colours, exchange::ColourSort::Hue);
    const auto okLchOf = [&colours](int position) {
        return colour::toOkLch(colour::toOkLab(exchange::bytesOf(*colours[std::size_t(position)])));
    };
    bool inGreys = true;
    for (std::size_t place = 1; place < order.size(); ++place) {
        const colour::OkLch before = okLchOf(order[place - 1]);
        const colour::OkLch after = okLchOf(order[place]);
        const bool grey = after.chroma < 0.02;
        ASSERT_FALSE(grey && !inGreys) << "a grey after the hues at place " << place;
        if (grey) {
            ASSERT_LE(before.lightness, after.lightness) << "place " << place;
        } else if (!inGreys) {
            ASSERT_LE(before.hue, after.hue + 1e-9) << "place " << place;
        }
        inGreys = grey;
    }
    const auto placeOf = [&order](int position) {
        return std::find(order.begin(), order.end(), position) - order.begin();
    };
    EXPECT_LT(placeOf(30000), placeOf(30001));
}

TEST(EntryOrder, LightnessAndChromaOrdersRiseWithTiesInPositionOrder) {
    const std::vector<exchange::PackedColour> colours =
        packed({QStringLiteral("255,255,0"), QStringLiteral("0,0,0"), QStringLiteral("#fff"), QStringLiteral("0,0,255"),
                QStringLiteral("128,128,128"), QStringLiteral("0,0,0"), QStringLiteral("255,0,0")});
    // Lightness: black twice (1, 5), blue, grey, red, yellow; "#fff" is no clean r,g,b: last.
    EXPECT_EQ(sortedBy(colours, exchange::ColourSort::Lightness), (std::vector<int>{1, 5, 3, 4, 6, 0, 2}));
    // Chroma: black twice (none at all), the grey (a trace left by rounding), then yellow (0.21), red (0.26),
    // blue (0.31).
    EXPECT_EQ(sortedBy(colours, exchange::ColourSort::Chroma), (std::vector<int>{1, 5, 4, 0, 6, 3, 2}));
}

// The closeness order's head is what the tool's ranking names, entry for entry and difference for difference: the
// same rows once as a collection the tool ranks (keys 1, 2, …) and once as the colours a view holds.
TEST(EntryOrder, ClosenessOrderBeginsWithWhatTheToolRanks) {
    const WorkingFolder folder;
    folder.execute(QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, "
                                  "name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)"));
    // More rows than one thread takes, with every colour many times over, so ties meet across the two threads.
    constexpr int kGenerated = 5000;
    QStringList firsts;
    QStringList thirds;
    for (int i = 1; i <= kGenerated; ++i) {
        firsts << QStringLiteral("%1,%2,%3").arg(i * 37 % 256).arg(i * 91 % 256).arg(i * 53 % 256);
        thirds << (i % 7 == 0 ? QStringLiteral("200,30,30") : QStringLiteral("x"));
    }
    firsts << QStringLiteral("y");
    thirds << QStringLiteral("z");
    QString inserts = QStringLiteral("BEGIN;");
    for (int row = 0; row < firsts.size(); ++row)
        inserts += QStringLiteral("INSERT INTO colours VALUES (NULL, 'k', 'p', 'n', '%1', '', '%2');")
                       .arg(firsts[row], thirds[row]);
    folder.execute(inserts + QStringLiteral("COMMIT"));
    std::vector<exchange::RowColours> rows;
    for (int row = 0; row < firsts.size(); ++row)
        rows.push_back({core::cleanColourOfUtf8(firsts[row].toUtf8()), std::nullopt,
                        core::cleanColourOfUtf8(thirds[row].toUtf8())});

    const exchange::ColoursOfRows colourOf = [&rows](std::size_t first, std::span<exchange::RowColours> out) {
        std::copy_n(rows.begin() + std::ptrdiff_t(first), out.size(), out.begin());
    };
    core::Database database(QStringLiteral("colours.tsdb"), core::Database::OpenMode::ReadOnly);
    for (const colour::Rgb8 target : {colour::Rgb8{200, 30, 30}, colour::Rgb8{0, 0, 0}, colour::Rgb8{90, 200, 255}}) {
        const colour::Lab lab = colour::toLab(target);
        const std::vector<double> differences =
            exchange::closestDifferences(rows.size(), lab, colourOf, exchange::WhileWaiting());
        std::vector<exchange::OrderItem> items;
        for (std::size_t row = 0; row < rows.size(); ++row)
            items.push_back(exchange::orderItem(differences[row], 0, int(row)));
        exchange::StagedOrder order(std::move(items), false);
        order.finish(exchange::WhileWaiting());
        const std::vector<int> positions = order.positions();
        const exchange::SimilarResult ranked =
            exchange::similarEntries(database, QStringLiteral("colours.tsdb"), lab, 50);
        ASSERT_TRUE(ranked.ok);
        const std::vector<exchange::CloseRow> head =
            exchange::closestRows(rows.size(), lab, 50, colourOf, exchange::WhileWaiting());
        ASSERT_EQ(head.size(), ranked.entries.size());
        for (std::size_t i = 0; i < ranked.entries.size(); ++i) {
            const int position = positions[i];
            EXPECT_EQ(position + 1, ranked.entries[i].key) << "place " << i;
            EXPECT_EQ(differences[std::size_t(position)], ranked.entries[i].deltaE) << "place " << i;
            EXPECT_EQ(head[i].key, position) << "place " << i;
            EXPECT_EQ(head[i].deltaE, ranked.entries[i].deltaE) << "place " << i;
        }
        // The row without a colour last, without a difference.
        EXPECT_EQ(positions.back(), kGenerated);
        EXPECT_TRUE(std::isinf(differences[std::size_t(kGenerated)]));
    }
}

// Settling one screen's places puts exactly the rows there that the whole order puts there, and the rest on
// their sides; the whole order then equals a plain stable sort. Keys repeat (ties by their second key, then by
// position), some rows have none, and there are enough rows for two threads.
TEST(EntryOrder, SettledPlacesAreThoseOfTheWholeOrder) {
    constexpr int kRows = 9000;
    // Keys below and above zero (and both zeros), ties below and above zero, rows without a key.
    struct Row {
        double key;
        float tie;
        int position;
    };
    std::vector<Row> rows;
    std::vector<exchange::OrderItem> items;
    for (int row = 0; row < kRows; ++row) {
        const double key = row % 13 == 0   ? std::numeric_limits<double>::infinity()
                           : row % 17 == 0 ? std::numeric_limits<double>::quiet_NaN()
                           : row % 19 == 0 ? -0.0
                                           : double(row * 7919 % 97) - 48.5;
        rows.push_back({key, float(row * 31 % 3) - 1.0f, row});
        items.push_back(exchange::orderItem(rows.back().key, rows.back().tie, row));
    }
    for (const bool descending : {false, true}) {
        // What the order must be: rows with a key by (key, tie, position), reversed when descending; then the rest.
        std::vector<Row> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [descending](const Row& first, const Row& second) {
            const bool firstHasKey = std::isfinite(first.key);
            const bool secondHasKey = std::isfinite(second.key);
            if (!firstHasKey || !secondHasKey)
                return firstHasKey && !secondHasKey;
            const Row& lower = descending ? second : first;
            const Row& higher = descending ? first : second;
            const double lowerKey = lower.key == 0.0 ? 0.0 : lower.key; // -0 is 0
            const double higherKey = higher.key == 0.0 ? 0.0 : higher.key;
            return std::tie(lowerKey, lower.tie, lower.position) < std::tie(higherKey, higher.tie, higher.position);
        });
        std::vector<int> wanted;
        for (const Row& row : expected)
            wanted.push_back(row.position);

        const struct {
            std::size_t from, to;
        } windows[] = {{0, 200}, {4000, 4400}, {8900, 9000}, {8990, 9500}, {0, 0}, {0, kRows}};
        for (const auto& window : windows) {
            exchange::StagedOrder order(items, descending);
            const int someRow = wanted[std::min<std::size_t>(window.from, kRows - 1)];
            EXPECT_EQ(order.placeOf(someRow), std::min<std::size_t>(window.from, kRows - 1));
            order.settle(window.from, window.to);
            const std::vector<int> settled = order.positions();
            const std::size_t to = std::min<std::size_t>(window.to, kRows);
            for (std::size_t place = window.from; place < to; ++place)
                ASSERT_EQ(settled[place], wanted[place]) << "window " << window.from << ", place " << place;
            // Every row once, those before the window among the rows the order puts before it.
            std::vector<int> before(settled.begin(), settled.begin() + std::ptrdiff_t(window.from));
            std::vector<int> wantedBefore(wanted.begin(), wanted.begin() + std::ptrdiff_t(window.from));
            std::sort(before.begin(), before.end());
            std::sort(wantedBefore.begin(), wantedBefore.end());
            EXPECT_EQ(before, wantedBefore);
            order.finish(exchange::WhileWaiting());
            EXPECT_EQ(order.positions(), wanted) << "window " << window.from;
        }
    }
}

// A row's closest difference is the least of its colours' CIEDE2000 differences, whichever colours the bounds
// let it skip: rows of three random colours, rows with one or two missing, and colours met again.
TEST(EntryOrder, ClosestDifferenceOfARowIsItsLeastDifference) {
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (const colour::Rgb8 target : {colour::Rgb8{200, 30, 30}, colour::Rgb8{0, 0, 0}, colour::Rgb8{255, 255, 255},
                                      colour::Rgb8{90, 200, 255}, colour::Rgb8{128, 128, 128}}) {
        const colour::Lab lab = colour::toLab(target);
        exchange::ColourDistances distances(lab);
        for (int row = 0; row < 20000; ++row) {
            exchange::RowColours colours;
            for (exchange::PackedColour& colour : colours)
                colour = next() % 5 == 0 ? std::nullopt
                                         : exchange::PackedColour(next() & (row < 10000 ? 0xFFFFFF : 0x0F0F0F));
            double least = std::numeric_limits<double>::infinity();
            for (const exchange::PackedColour& colour : colours)
                if (colour)
                    least = std::min(least, colour::deltaE2000(lab, colour::toLab(exchange::bytesOf(*colour))));
            ASSERT_EQ(distances.closestOf(colours), least) << "row " << row;
        }
    }
}

} // namespace
