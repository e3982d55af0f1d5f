#pragma once

#include "app/filter_lists.h"
#include "exchange/import_engine.h"
#include "gui/list_view.h"

#include <QByteArray>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_set>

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

class ImportListingDraft final : public exchange::ImportListing {
public:
    ImportListingDraft();

    bool start(core::Database& database) override;
    bool listRow(const core::EntryInserter::Utf8Texts& texts, bool allText) override;

    // The rows gathered, to be put in place of the list's once the import is committed.
    gui::ListDraft& rows() { return rows_; }
    // The filter boxes' items, when every row gave them as the filter list queries would; else nothing, and the
    // window reads them.
    std::optional<FilterLists> filterLists() const;

private:
    gui::ListDraft rows_;
    bool filtersFollow_ = false;
    FirstAppearances categories_;
    FirstAppearances palettes_;
};

} // namespace app
