#include "exchange/similar_entries.h"

#include "core/clean_colour_bytes.h"
#include "core/colour_db.h"
#include "core/entry.h"
#include "core/entry_statements.h"
#include "core/statements.h"
#include "exchange/batch_channel.h"
#include "exchange/closest_colours.h"
#include "exchange/collection_access.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

namespace exchange {
namespace {

// Rows go to the ranking thread in batches: large enough that handing one over costs nothing beside reading it,
// small enough that the batches going round stay in the processor's cache.
constexpr std::size_t kRowsPerBatch = 2048;
constexpr std::size_t kBatchesInFlight = 4;

// The closest entries of the rows seen so far, and the colour cells that were no clean colour text.
class Ranking {
public:
    Ranking(colour::Lab target, std::size_t count) : closest_(target, count) {}

    void add(const core::ColourRow& row) {
        RowColours colours;
        for (std::size_t i = 0; i < 3; ++i) {
            colours[i] = core::cleanColourOf(row.colours[i]);
            skippedColours_ += colours[i] ? 0 : 1;
        }
        closest_.add(row.key, colours);
    }

    qint64 skippedColours() const { return skippedColours_; }
    std::vector<CloseRow> sorted() && { return std::move(closest_).sorted(); }

private:
    ClosestRows closest_;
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
    std::vector<SimilarEntry> entries;
    for (const CloseRow& row : std::move(ranking).sorted())
        entries.push_back(
            {row.deltaE, row.key, QString(), QString(), QString(), row.colourNumber, bytesOf(row.colour)});
    if (!readNames(database, entries)) {
        result.error = failureText(database, path);
        return result;
    }
    result.entries = std::move(entries);
    result.ok = true;
    return result;
}

} // namespace exchange
