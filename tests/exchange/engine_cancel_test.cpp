// The exchange engines stop when their progress callback says so, and a stopped run changes nothing: no entry
// is written to the collection, no export file is made, and an existing one keeps its bytes.
#include "core/database.h"
#include "exchange/export_engine.h"
#include "exchange/import_engine.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const std::vector<Entry> kStored{
    entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"),
    entry("Natur", "See", "Wasser", "0,0,200", "0,0,200", "0,0,200"),
    entry("Mode", "Neon", "Signal", "255,255,0", "0,0,0", "255,0,255"),
};

struct Collection {
    WorkingFolder folder;
    QString path = QDir::current().filePath(QStringLiteral("colours.tsdb"));
    core::Database database;

    Collection() {
        folder.createCollection(kStored);
        database = core::Database(path, core::Database::OpenMode::ReadWrite);
    }
};

// Stops after so many steps; -1 never stops.
struct StopAfter {
    int steps;
    int calls = 0;
    bool goOn() { return steps < 0 || ++calls < steps; }
};

class ImportCancel : public ::testing::TestWithParam<int> {};

TEST_P(ImportCancel, WritesNothingWhereverItStops) {
    Collection collection;
    writeFile(QStringLiteral("a.gpl"), "GIMP Palette\n1 2 3 Eins\n4 5 6 Zwei\n");
    writeFile(QStringLiteral("b.gpl"), "GIMP Palette\n7 8 9 Drei\n");
    const QByteArray before = fileBytes(collection.path);
    StopAfter stop{GetParam()};
    const exchange::ImportResult result =
        exchange::importFiles(collection.database, collection.path, {{"a.gpl", "b.gpl"}, {}, {}, false},
                              [&stop](const QString&, qint64) { return stop.goOn(); });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, exchange::ImportFailure::Cancelled);
    EXPECT_EQ(collection.folder.storedRows().size(), kStored.size());
    collection.database.close();
    EXPECT_EQ(fileBytes(collection.path), before);
}

// Stopping while the first file is read, at its first entry, inside it, and while the second file is read.
INSTANTIATE_TEST_SUITE_P(Places, ImportCancel, ::testing::Values(1, 2, 3, 4));

TEST(ImportCancel, RunsToTheEndWhenNotStopped) {
    Collection collection;
    writeFile(QStringLiteral("a.gpl"), "GIMP Palette\n1 2 3 Eins\n4 5 6 Zwei\n");
    qint64 entryCalls = 0;
    qint64 readCalls = 0; // one per piece of the file read, before any entry
    const exchange::ImportResult result = exchange::importFiles(
        collection.database, collection.path, {{"a.gpl"}, {}, {}, false}, [&](const QString&, qint64 entriesInFile) {
            if (entriesInFile == 0)
                ++readCalls;
            else
                EXPECT_EQ(entriesInFile, ++entryCalls);
            return true;
        });
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(readCalls, 1);
    EXPECT_EQ(entryCalls, 2);
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.storedBefore, qint64(kStored.size()));
}

struct ExportCase {
    const char* label;
    bool existing; // a file of the same name is there before
    int stopAfter; // -1: not stopped
};

class ExportCancel : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportCancel, LeavesNoFileOrTheOldOne) {
    Collection collection;
    const QString output = QStringLiteral("ziel.json");
    if (GetParam().existing)
        writeFile(output, "alt");
    StopAfter stop{GetParam().stopAfter};
    exchange::ExportResult result;
    {
        exchange::ExportTarget target(output); // an unfinished target's partial file goes with it
        result = exchange::exportEntries(collection.database, collection.path, {{}, palette::Format::Json, {}}, target,
                                         [&stop](qint64) { return stop.goOn(); });
    }
    if (GetParam().stopAfter < 0) {
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.written, qint64(kStored.size()));
        EXPECT_EQ(palette::readAll(palette::Format::Json, fileBytes(output)).entries.size(), kStored.size());
        return;
    }
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    if (GetParam().existing)
        EXPECT_EQ(fileBytes(output), QByteArray("alt"));
    else
        EXPECT_FALSE(QFileInfo::exists(output));
    // Nothing half-written is left beside it either.
    EXPECT_EQ(QDir::current().entryList({QStringLiteral("ziel*")}, QDir::Files).size(), GetParam().existing ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportCancel,
                         ::testing::Values(ExportCase{"new_file_first_entry", false, 1},
                                           ExportCase{"new_file_last_entry", false, 3},
                                           ExportCase{"existing_file", true, 2}, ExportCase{"not_stopped", true, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
