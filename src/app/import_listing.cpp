#include "app/import_listing.h"

#include "app/ids.h"
#include "core/entry.h"
#include "core/statements.h"
#include "core/table_shape.h"
#include "core/utf8_text.h"

namespace app {
namespace {

std::string_view keyOf(QByteArrayView text) {
    return text.isEmpty() ? std::string_view() : std::string_view(text.data(), std::size_t(text.size()));
}

} // namespace

void FirstAppearances::note(QByteArrayView text) {
    const std::string_view key = keyOf(text);
    if (last_ && *last_ == key)
        return;
    auto found = seen_.find(key);
    if (found == seen_.end()) {
        texts_.push_back(text.toByteArray());
        found = seen_.insert(keyOf(texts_.back())).first;
    }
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

bool ImportListingDraft::start(core::Database& database) {
    filtersFollow_ = core::distinctListFollowsScan(database, core::categoryListQuery(), core::kEntryColumns[0]) &&
                     core::distinctListFollowsScan(database, core::paletteListQuery(), core::kEntryColumns[1]);
    return true;
}

bool ImportListingDraft::listRow(const core::EntryInserter::Utf8Texts& texts, bool allText) {
    // A row that SQLite would convert in its own way is left to SQLite: the list is then read afresh.
    if (!rows_.appendUtf8(texts, core::isWellFormedUtf8))
        return false;
    // A NULL or a number compares otherwise than its text does; the filter lists are then read afresh.
    filtersFollow_ = filtersFollow_ && allText;
    if (filtersFollow_) {
        categories_.note(texts[0]);
        palettes_.note(texts[1]);
    }
    return true;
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
