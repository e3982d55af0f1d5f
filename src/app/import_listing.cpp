/*
 * Copies each imported row's texts end to end into a batch on the import's thread, keeping only
 * each text's length. Full batches go to the lane, where gather cuts the bytes apart again by
 * those lengths and feeds the list draft and the two FirstAppearances. finish hands over the last
 * partial batch and waits for the lane. Once refused_ is set, by a row the draft rejects or by the
 * destructor, every later row is skipped.
 */
#include "app/import_listing.h"

#include "app/ids.h"
#include "core/entry.h"
#include "core/statements.h"
#include "core/table_shape.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace app {
namespace {

// A batch is handed over at whichever comes first: about a megabyte of texts, or so many rows.
constexpr std::size_t kRowsPerBatch = 8192;
constexpr std::size_t kBytesPerBatch = std::size_t(1) << 20;

// An empty view and a null view give the same empty key, so both count as one text.
std::string_view keyOf(QByteArrayView text) {
    return text.isEmpty() ? std::string_view() : std::string_view(text.data(), std::size_t(text.size()));
}

} // namespace

void FirstAppearances::note(QByteArrayView text) {
    const std::string_view key = keyOf(text);
    // A run of rows with one palette costs one hash lookup, for its first row only.
    if (last_ && *last_ == key)
        return;
    auto found = seen_.find(key);
    if (found == seen_.end()) {
        // The key points into the deque's own copy, not into the row's bytes. A deque keeps its
        // elements' addresses when it grows at the back.
        texts_.push_back(text.toByteArray());
        found = seen_.insert(keyOf(texts_.back())).first;
    }
    // Pointers to set elements stay valid when the set rehashes.
    last_ = &*found;
}

std::optional<QStringList> FirstAppearances::texts() const {
    QStringList texts;
    texts.reserve(qsizetype(texts_.size()));
    for (const QByteArray& bytes : texts_) {
        QString text;
        if (!core::appendWellFormedUtf8(text, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                        int(bytes.size())))
            return std::nullopt;
        texts << text;
    }
    return texts;
}

ImportListingDraft::ImportListingDraft() : rows_(ids::kEntryList) {}

ImportListingDraft::~ImportListingDraft() {
    refused_ = true;
}

bool ImportListingDraft::start(core::Database& database) {
    // First appearances match the filter queries only when both queries list their values in scan
    // order.
    filtersFollow_ = core::distinctListFollowsScan(database, core::categoryListQuery(), core::kEntryColumns[0]) &&
                     core::distinctListFollowsScan(database, core::paletteListQuery(), core::kEntryColumns[1]);
    return true;
}

bool ImportListingDraft::listRow(const core::EntryInserter::Utf8Texts& texts, bool allText) {
    if (refused_.load(std::memory_order_relaxed))
        return false;
    RowShape row{{}, allText};
    std::size_t length = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        row.lengths[i] = std::uint32_t(texts[i].size());
        length += row.lengths[i];
    }
    std::vector<char>& bytes = filling_.bytes;
    if (filling_.used + length > bytes.size())
        bytes.resize(std::max(filling_.used + length, std::size_t(kBytesPerBatch)));
    char* out = bytes.data() + filling_.used;
    for (QByteArrayView text : texts)
        if (!text.isEmpty()) { // a NULL has no address
            std::memcpy(out, text.data(), std::size_t(text.size()));
            out += text.size();
        }
    filling_.used += length;
    filling_.rows.push_back(row);
    if (filling_.rows.size() >= kRowsPerBatch || filling_.used >= kBytesPerBatch)
        handOver();
    return true;
}

void ImportListingDraft::handOver() {
    if (filling_.rows.empty())
        return;
    auto batch = std::make_shared<Batch>(std::move(filling_));
    // A moved-from vector's state is unspecified, so filling_ is reset. The shared_ptr lets the
    // copyable std::function hold the batch.
    filling_ = Batch();
    filling_.rows.reserve(kRowsPerBatch);
    lane_.post([this, batch] { gather(*batch); });
}

void ImportListingDraft::gather(const Batch& batch) {
    const char* at = batch.bytes.data();
    for (const RowShape& row : batch.rows) {
        if (refused_.load(std::memory_order_relaxed))
            return;
        std::array<QByteArrayView, core::kEntryTextCount> cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i] = QByteArrayView(at, qsizetype(row.lengths[i]));
            at += row.lengths[i];
        }
        // A row that SQLite would convert in its own way is left to SQLite: the list is then read afresh.
        if (!rows_.appendUtf8(cells, core::isWellFormedUtf8)) {
            refused_ = true;
            return;
        }
        // A NULL or a number compares otherwise than its text does; the filter lists are then read afresh.
        filtersFollow_ = filtersFollow_ && row.allText;
        if (filtersFollow_) {
            categories_.note(cells[0]);
            palettes_.note(cells[1]);
        }
    }
}

bool ImportListingDraft::finish() {
    handOver();
    lane_.waitForAll();
    return !refused_;
}

std::optional<FilterLists> ImportListingDraft::filterLists() const {
    if (!filtersFollow_)
        return std::nullopt;
    std::optional<QStringList> categories = categories_.texts();
    std::optional<QStringList> palettes = palettes_.texts();
    if (!categories || !palettes)
        return std::nullopt;
    return FilterLists{std::move(*categories), std::move(*palettes)};
}

} // namespace app
