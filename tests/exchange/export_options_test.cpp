// What an export writes besides the entries: the palette's name where the file has one, and ASE's block count,
// which comes first and must match the swatches that follow.
#include "core/database.h"
#include "core/entry_statements.h"
#include "core/statements.h"
#include "exchange/export_engine.h"
#include "exchange/export_target.h"
#include "palette/formats.h"
#include "support/files.h"
#include "support/working_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct Collection {
    WorkingFolder folder;
    QString path = QDir::current().filePath(QStringLiteral("colours.tsdb"));
    core::Database database;

    explicit Collection(const std::vector<Entry>& entries) {
        folder.createCollection(entries);
        database = core::Database(path, core::Database::OpenMode::ReadOnly);
    }

    QByteArray exported(const exchange::ExportRequest& request) {
        const QString output = QStringLiteral("ziel.") + palette::formatInfo(request.format).extensions.first();
        exchange::ExportTarget target(output);
        const exchange::ExportResult result = exchange::exportEntries(database, path, request, target);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return fileBytes(output);
    }
};

const Entry kNeon = entry("Mode", "Neon", "Signal", "255,255,0", "0,0,0", "255,0,255");
const Entry kNeonToo = entry("Mode", "Neon", "Blitz", "250,250,250", "250,250,250", "250,250,250");
const Entry kForest = entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0");

struct NameCase {
    const char* label;
    std::vector<Entry> stored;
    std::optional<QString> palette; // the export's filter
    std::optional<QString> named;   // the name the request gives
    const char* expected;
};

class PaletteNameTest : public ::testing::TestWithParam<NameCase> {};

// A GIMP palette's "Name:" line: the name asked for, else the palette the exported entries share, else the
// collection file's name without its extension.
TEST_P(PaletteNameTest, NamesTheGimpPalette) {
    const NameCase& c = GetParam();
    Collection collection(c.stored);
    const QByteArray bytes = collection.exported(
        {core::entryCondition(std::nullopt, c.palette, std::nullopt), palette::Format::Gpl, c.named});
    EXPECT_TRUE(bytes.startsWith("GIMP Palette\nName: " + QByteArray(c.expected) + '\n')) << bytes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteNameTest,
    ::testing::Values(
        NameCase{"one_shared_palette", {kNeon, kNeonToo}, std::nullopt, std::nullopt, "Neon"},
        NameCase{"different_palettes", {kNeon, kForest}, std::nullopt, std::nullopt, "colours"},
        NameCase{"filtered_by_palette", {kNeon, kForest, kNeonToo}, QStringLiteral("Neon"), std::nullopt, "Neon"},
        NameCase{
            "empty_palette", {entry("K", "", "N", "1,2,3", "1,2,3", "1,2,3")}, std::nullopt, std::nullopt, "colours"},
        NameCase{"named_by_the_request", {kNeon, kForest}, std::nullopt, QStringLiteral("Eigene"), "Eigene"}),
    [](const auto& info) { return std::string(info.param.label); });

// An entry of one colour is one swatch: two blocks of its group and one colour block, against three colour blocks
// for an entry of three colours. The count that comes first says so, and the file reads back whole.
TEST(AseExportTest, CountsTheBlocksOfEntriesOfOneAndOfThreeColours) {
    Collection collection({kNeon, kNeonToo, kForest});
    const QByteArray bytes = collection.exported({{}, palette::Format::Ase, std::nullopt});
    ASSERT_GE(bytes.size(), 12);
    const auto count = std::uint32_t(std::uint8_t(bytes[8])) << 24 | std::uint32_t(std::uint8_t(bytes[9])) << 16 |
                       std::uint32_t(std::uint8_t(bytes[10])) << 8 | std::uint32_t(std::uint8_t(bytes[11]));
    EXPECT_EQ(count, 2U * 3 + 3 + 1 + 1);
    const auto read = palette::readAll(palette::Format::Ase, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    ASSERT_EQ(read.entries.size(), 3U);
    EXPECT_EQ(read.entries[1].name, QStringLiteral("Blitz"));
    EXPECT_EQ(read.entries[1].colours[2], QStringLiteral("250,250,250"));
}

} // namespace
