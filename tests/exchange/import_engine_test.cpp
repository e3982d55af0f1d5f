// What an import counts and stores: repeats inside the files told apart from entries the collection held before,
// kept on request, and refused files left out on request while the others come in.
#include "core/database.h"
#include "exchange/import_engine.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The rows the files below should turn into: the palette comes from the "Name:" line, and the one
// GIMP colour fills all three colour fields.
const Entry kRed = entry("Import", "Satz", "Rot", "255,0,0", "255,0,0", "255,0,0");
const Entry kGreen = entry("Import", "Satz", "Grün", "0,255,0", "0,255,0", "0,255,0");
const Entry kBlue = entry("Import", "Satz", "Blau", "0,0,255", "0,0,255", "0,0,255");

// A pixel-art palette repeats its colours; their places in it matter.
const QByteArray kRepeating = "GIMP Palette\nName: Satz\n255 0 0 Rot\n0 255 0 Grün\n255 0 0 Rot\n255 0 0 Rot\n";
// Shares "Grün" with kRepeating, so importing both files gives one repeat that spans the two
// files.
const QByteArray kOther = "GIMP Palette\nName: Satz\n0 255 0 Grün\n0 0 255 Blau\n";

// Opened for writing, since the import stores its rows through this database.
struct Collection {
    WorkingFolder folder;
    QString path = QDir::current().filePath(QStringLiteral("colours.tsdb"));
    core::Database database;

    explicit Collection(const std::vector<Entry>& stored) {
        folder.createCollection(stored);
        database = core::Database(path, core::Database::OpenMode::ReadWrite);
    }
};

// Dereferences all six optional fields, so every entry passed in must have each one set.
std::vector<QStringList> rowsOf(const std::vector<Entry>& entries) {
    std::vector<QStringList> rows;
    for (const Entry& e : entries)
        rows.push_back({*e.category, *e.palette, *e.name, *e.colour1, *e.colour2, *e.colour3});
    return rows;
}

// Repeats found inside the files are counted in repeated. Entries already stored are counted in
// skipped.
struct RepeatCase {
    const char* label;
    std::vector<Entry> stored;
    QStringList files; // of "a.gpl" (kRepeating) and "b.gpl" (kOther)
    bool keepRepeats;
    qint64 added;
    qint64 repeated;
    qint64 skipped;
    std::vector<Entry> rows; // the collection afterwards
};

class ImportRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(ImportRepeats, AreCountedApartFromStoredEntries) {
    const RepeatCase& c = GetParam();
    Collection collection(c.stored);
    writeFile(QStringLiteral("a.gpl"), kRepeating);
    writeFile(QStringLiteral("b.gpl"), kOther);
    // keepRepeats is set after construction, so the same request shape serves every case.
    exchange::ImportRequest request{c.files, {}, {}, false};
    request.keepRepeats = c.keepRepeats;
    const exchange::ImportResult result = exchange::importFiles(collection.database, collection.path, request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.added, c.added);
    EXPECT_EQ(result.repeated, c.repeated);
    EXPECT_EQ(result.skipped, c.skipped);
    // The per-file counts must add up to the total, so the repeat that "b.gpl" shares with "a.gpl"
    // is counted in just one file.
    qint64 repeatedInFiles = 0;
    for (const exchange::FileCounts& file : result.files)
        repeatedInFiles += file.repeated;
    EXPECT_EQ(repeatedInFiles, c.repeated);
    EXPECT_EQ(collection.folder.storedRows(), rowsOf(c.rows));
}

// Worked through: "a.gpl" holds Rot, Grün, Rot, Rot. That gives 2 added and 2 repeated, or 4 added
// if repeats are kept. Adding "b.gpl" brings its Grün as a third repeat and Blau as a third
// addition. With Rot already stored, all three Rot lines are skipped and only Grün is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRepeats,
    ::testing::Values(
        // Into an empty collection nothing is "already there": the file's own repeats are.
        RepeatCase{"repeats_in_a_file", {}, {"a.gpl"}, false, 2, 2, 0, {kRed, kGreen}},
        RepeatCase{"repeats_kept_in_size_and_order", {}, {"a.gpl"}, true, 4, 2, 0, {kRed, kGreen, kRed, kRed}},
        RepeatCase{"repeat_among_files", {}, {"a.gpl", "b.gpl"}, false, 3, 3, 0, {kRed, kGreen, kBlue}},
        // Equal to a stored entry is "already there", however often the file has it, kept repeats or not.
        RepeatCase{"stored_before", {kRed}, {"a.gpl"}, false, 1, 0, 3, {kRed, kGreen}},
        RepeatCase{"stored_before_kept", {kRed}, {"a.gpl"}, true, 1, 0, 3, {kRed, kGreen}}),
    [](const auto& info) { return std::string(info.param.label); });

// Without skipRefusedFiles one bad file fails the whole import, and even "a.gpl", read before it,
// leaves no rows. With the flag set, the two good files add Rot, Grün and Blau, and the repeated
// Grün is not stored.
TEST(ImportRefusedFiles, OneStopsAllUnlessTheOthersAreWanted) {
    Collection collection({});
    writeFile(QStringLiteral("a.gpl"), kRepeating);
    writeFile(QStringLiteral("kaputt.gpl"), "keine Palette\n");
    writeFile(QStringLiteral("b.gpl"), kOther);
    exchange::ImportRequest request{{"a.gpl", "kaputt.gpl", "b.gpl"}, {}, {}, false};
    const exchange::ImportResult all = exchange::importFiles(collection.database, collection.path, request);
    EXPECT_FALSE(all.ok);
    EXPECT_EQ(all.failedFile, QStringLiteral("kaputt.gpl"));
    EXPECT_TRUE(collection.folder.storedRows().empty());

    request.skipRefusedFiles = true;
    const exchange::ImportResult others = exchange::importFiles(collection.database, collection.path, request);
    ASSERT_TRUE(others.ok) << others.error.toStdString();
    ASSERT_EQ(others.refused.size(), 1u);
    EXPECT_EQ(others.refused[0].path, QStringLiteral("kaputt.gpl"));
    // The refusal message names both the file and the "GIMP Palette" header the file lacked.
    EXPECT_TRUE(others.refused[0].error.contains(QStringLiteral("kaputt.gpl")))
        << others.refused[0].error.toStdString();
    EXPECT_TRUE(others.refused[0].error.contains(QStringLiteral("GIMP Palette")))
        << others.refused[0].error.toStdString();
    ASSERT_EQ(others.files.size(), 2u);
    EXPECT_EQ(others.added, 3);
    EXPECT_EQ(collection.folder.storedRows(), rowsOf({kRed, kGreen, kBlue}));
}

// One file with bad contents and one that does not exist are both refused. With no file left to
// import, the result is not ok even with skipRefusedFiles set, and the collection stays empty.
TEST(ImportRefusedFiles, NothingComesInWhenEveryFileIsRefused) {
    Collection collection({});
    writeFile(QStringLiteral("x.gpl"), "keine Palette\n");
    exchange::ImportRequest request{{"x.gpl", "fehlt.gpl"}, {}, {}, false};
    request.skipRefusedFiles = true;
    const exchange::ImportResult result = exchange::importFiles(collection.database, collection.path, request);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.refused.size(), 2u);
    EXPECT_EQ(result.refused[1].path, QStringLiteral("fehlt.gpl"));
    EXPECT_TRUE(collection.folder.storedRows().empty());
}

} // namespace
