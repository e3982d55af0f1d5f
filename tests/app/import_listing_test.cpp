// The window's import listing gathers the filter boxes' items from the rows an import tells it, wherever they
// come out as the filter list queries give them, and only there; it gives up on a row SQLite would convert in its
// own way. What it gathers is compared with the queries' own answers.
#include "app/filter_lists.h"
#include "app/import_listing.h"
#include "core/database.h"
#include "exchange/import_engine.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const std::vector<Entry> kStored{
    entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"),
    entry("natur", "See", "Wasser", "0,0,200", "0,0,200", "0,0,200"),
    entry("Mode", "Wald", "Signal", "255,255,0", "0,0,0", "bunt"),
};

struct Case {
    const char* label;
    const char* sql; // run on the collection before the import
    bool listed;
    bool itemsGathered;
};

const Case kCases[] = {
    {"plain", "", true, true},
    {"a category starting with U+FEFF",
     "INSERT INTO colours (kategorie, palette, name, farbe1, farbe2, farbe3) VALUES "
     "(char(65279) || 'Natur', 'Wald', 'Tanne', '0,90,0', '0,90,0', '0,90,0')",
     true, true},
    {"a NULL palette", "UPDATE colours SET palette = NULL WHERE name = 'Signal'", true, false},
    {"categories without case",
     "CREATE TABLE c (id INTEGER PRIMARY KEY, kategorie TEXT COLLATE NOCASE, palette TEXT, name TEXT, farbe1 TEXT, "
     "farbe2 TEXT, farbe3 TEXT); INSERT INTO c SELECT * FROM colours; DROP TABLE colours; "
     "ALTER TABLE c RENAME TO colours",
     true, false},
    {"an index on the palette", "CREATE INDEX p ON colours(palette)", true, false},
    {"a text that is not UTF-8", "UPDATE colours SET name = CAST(x'57c3' AS TEXT) WHERE name = 'Wasser'", false, false},
};

class ImportListingDraft : public ::testing::TestWithParam<Case> {};

TEST_P(ImportListingDraft, GathersTheFilterItemsOnlyWhereTheyAreThoseOfTheQueries) {
    WorkingFolder folder;
    folder.createCollection(kStored);
    if (*GetParam().sql)
        folder.execute(QString::fromUtf8(GetParam().sql));
    writeFile(QStringLiteral("wiese.gpl"), "GIMP Palette\nName: Wiese\n255 255 0 Butterblume\n1 2 3 Klee\n");

    app::ImportListingDraft listing;
    exchange::ImportResult result;
    {
        const QString path = QDir::current().filePath(QStringLiteral("colours.tsdb"));
        core::Database database(path, core::Database::OpenMode::ReadWrite);
        exchange::ImportRequest request;
        request.files = {QStringLiteral("wiese.gpl")};
        request.listing = &listing;
        result = exchange::importFiles(database, path, request);
    }
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const bool listed = listing.finish() && result.listed;
    EXPECT_EQ(listed, GetParam().listed);
    if (!listed)
        return; // the window reads the collection afresh; the gathered items are never asked for
    const std::optional<app::FilterLists> gathered = listing.filterLists();
    ASSERT_EQ(gathered.has_value(), GetParam().itemsGathered);
    if (gathered) {
        const app::FilterLists queried = app::FilterListsReading().take();
        EXPECT_EQ(gathered->categories, queried.categories);
        EXPECT_EQ(gathered->palettes, queried.palettes);
    }
}

INSTANTIATE_TEST_SUITE_P(Collections, ImportListingDraft, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

} // namespace
