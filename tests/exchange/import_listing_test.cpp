// An import tells a listing of every row the collection lists once it is committed, in the list's order, only
// where that is sure; the rows it tells are compared with what reading the committed collection gives.
#include "core/database.h"
#include "exchange/import_engine.h"
#include "support/direct_connection.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const std::vector<Entry> kStored{
    entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"),
    entry("Mode", "Neon", "Signal", "255,255,0", "0,0,0", "bunt"),
};

// Two new colours and one that is stored already (skipped, so never told as a new row).
const QByteArray kPalette = "GIMP Palette\nName: Wald\n0 128 0 Moos\n90 60 30 Rinde\n200 220 40 Farn\n";

class RecordingListing final : public exchange::ImportListing {
public:
    bool started = false;
    int refuseAfter = -1; // rows told before listRow says no; -1 never
    std::vector<QStringList> rows;
    std::vector<bool> allText;

    bool start(core::Database&) override {
        started = true;
        return true;
    }
    bool listRow(const core::EntryInserter::Utf8Texts& texts, bool rowAllText) override {
        if (refuseAfter >= 0 && int(rows.size()) == refuseAfter)
            return false;
        QStringList row;
        for (QByteArrayView text : texts)
            row << QString::fromUtf8(text);
        rows.push_back(row);
        allText.push_back(rowAllText);
        return true;
    }
};

// Columns 1 to 6 of every row of the window's all-entries query, NULL read as the empty text as the list does.
std::vector<QStringList> listedRows() {
    std::vector<QStringList> rows = queryRows(QStringLiteral("SELECT * FROM colours"));
    for (QStringList& row : rows) {
        row.removeFirst();
        row.replaceInStrings(QRegularExpression(QStringLiteral("^<NULL>$")), QString());
    }
    return rows;
}

class ImportListing : public ::testing::Test {
protected:
    WorkingFolder folder;
    RecordingListing listing;

    void SetUp() override {
        folder.createCollection(kStored);
        writeFile(QStringLiteral("wald.gpl"), kPalette);
    }

    exchange::ImportResult import(bool dryRun = false, const QString& file = QStringLiteral("wald.gpl")) {
        // The working folder's collection: a case may change into a folder of its own.
        const QString path = QDir::current().filePath(QStringLiteral("colours.tsdb"));
        core::Database database(path, core::Database::OpenMode::ReadWrite);
        exchange::ImportRequest request;
        request.files = {file};
        request.options.category = QStringLiteral("Natur");
        request.dryRun = dryRun;
        request.listing = &listing;
        return exchange::importFiles(database, path, request);
    }
};

TEST_F(ImportListing, TellsEveryRowTheCommittedCollectionLists) {
    // A NULL that another program stored: listed as the list reads it (the empty text), but not as all text.
    folder.execute(QStringLiteral("INSERT INTO colours (kategorie, palette, name, farbe1, farbe2, farbe3) "
                                  "VALUES (NULL, 'Wald', 'Leer', '7', '1,1,1', '2,2,2')"));
    const exchange::ImportResult result = import();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.added, 2);
    EXPECT_TRUE(result.listed);
    EXPECT_EQ(listing.rows, listedRows());
    EXPECT_EQ(listing.allText, (std::vector<bool>{true, true, false, true, true}));
}

TEST_F(ImportListing, TellsNothingWhereTheListCouldDiffer) {
    struct Case {
        const char* label;
        const char* sql;
        bool started;
    };
    const Case cases[] = {
        // A trigger changes what was inserted: the table's shape rules the listing out before it starts.
        {"trigger",
         "CREATE TRIGGER t AFTER INSERT ON colours BEGIN UPDATE colours SET name = upper(name) WHERE rowid = "
         "new.rowid; END",
         false},
        // The largest rowid is taken, so SQLite puts new rows at free rowids in between: the telling stops.
        {"rowids used up",
         "INSERT INTO colours VALUES (9223372036854775807, 'Ende', 'Ende', 'Ende', '0,0,0', '0,0,0', '0,0,0')", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WorkingFolder own;
        own.createCollection(kStored);
        own.execute(QLatin1String(c.sql));
        writeFile(QStringLiteral("wald.gpl"), kPalette);
        listing = RecordingListing();
        const exchange::ImportResult result = import();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.added, 2);
        EXPECT_FALSE(result.listed);
        EXPECT_EQ(listing.started, c.started);
    }
}

TEST_F(ImportListing, ARefusingListingStopsTheTellingButNotTheImport) {
    listing.refuseAfter = 3;
    const exchange::ImportResult result = import();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.added, 2);
    EXPECT_FALSE(result.listed);
    EXPECT_EQ(listedRows().size(), 4u);
}

TEST_F(ImportListing, ADryRunOrAFailedImportListsNothing) {
    const exchange::ImportResult dry = import(true);
    ASSERT_TRUE(dry.ok);
    EXPECT_FALSE(dry.listed);
    EXPECT_FALSE(listing.started);

    writeFile(QStringLiteral("kaputt.gpl"), "GIMP Palette\n1 2 3 Gut\n300 0 0 Zu rot\n");
    const exchange::ImportResult failed = import(false, QStringLiteral("kaputt.gpl"));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.listed);
}

} // namespace
