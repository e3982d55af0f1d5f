#pragma once

#include "app/filter_lists.h"
#include "app/job_lane.h"
#include "exchange/import_engine.h"
#include "gui/list_view.h"

#include <QByteArray>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

// What the window shows after an import, gathered while the import reads and writes the collection: the entry
// list's rows and the filter boxes' items, exactly as reading every entry afresh would give them, so a million
// new entries need not be read back once they are committed.
namespace app {

// Each text once, in the order of its first row, told apart byte by byte (SQLite's BINARY collation).
class FirstAppearances {
public:
    void note(QByteArrayView text);
    // The texts as SQLite reads them; nothing when one of them is not well-formed UTF-8 (SQLite would convert it
    // in its own way).
    std::optional<QStringList> texts() const;

private:
    std::deque<QByteArray> texts_; // owns the bytes the keys below point into
    std::unordered_set<std::string_view> seen_;
    const std::string_view* last_ = nullptr; // rows of one palette mostly follow each other
};

// The rows are copied as they are told and gathered on a thread of their own, in batches, so the import's
// thread only copies bytes; finish() waits for the last batch.
class ImportListingDraft final : public exchange::ImportListing {
public:
    ImportListingDraft();
    // Rows still waiting are skipped: an import that failed or was cancelled has no use for them.
    ~ImportListingDraft() override;

    bool start(core::Database& database) override;
    bool listRow(const core::EntryInserter::Utf8Texts& texts, bool allText) override;

    // Waits until every row told is gathered. False when a row could not be (one that SQLite reads in its own
    // way): the window then reads the collection afresh.
    bool finish();

    // After finish(): the rows gathered, to be put in place of the list's once the import is committed.
    gui::ListDraft& rows() { return rows_; }
    // After finish(): the filter boxes' items, when every row gave them as the filter list queries would; else
    // nothing, and the window reads them.
    std::optional<FilterLists> filterLists() const;

private:
    struct RowShape {
        std::array<std::uint32_t, core::kEntryTextCount> lengths;
        bool allText;
    };
    // Rows told one after another: their texts' bytes end to end, and each row's lengths.
    struct Batch {
        std::vector<char> bytes; // the first 'used' of them
        std::size_t used = 0;
        std::vector<RowShape> rows;
    };
    void handOver();
    void gather(const Batch& batch); // on the lane's thread

    Batch filling_;
    gui::ListDraft rows_;
    bool filtersFollow_ = false; // set before the first batch, then only on the lane's thread
    FirstAppearances categories_;
    FirstAppearances palettes_;
    std::atomic<bool> refused_{false};
    JobLane lane_; // last: it goes first, waiting for its jobs while what they use is still there
};

} // namespace app
