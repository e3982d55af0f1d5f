#pragma once

#include "core/database.h"

#include <QString>

// The baselines the program's reads are held against, each SQLite stepped bare over a fresh connection opened
// exactly as the program opens its own (flags and page cache):
// - bareScan turns each row's six texts into QStrings exactly as a reader that keeps them in UTF-16 would
//   (UTF-16 straight from SQLite);
// - rawScan is the floor: it only asks SQLite for each text's UTF-8 bytes and their length, with no
//   conversion and no copy. No reader of the texts can be faster.
namespace bench {

struct ScanResult {
    long long rows = 0;
    long long characters = 0; // bareScan: UTF-16 code units of the texts read; rawScan: their UTF-8 bytes
};

// Runs 'sql' (a SELECT * over the colours table) on 'file' and reads columns 1 to 6 of every row.
ScanResult bareScan(const QString& file, const core::Sql& sql);
ScanResult rawScan(const QString& file, const core::Sql& sql);

// Runs 'sql' and reads column 0 of every row as UTF-8 bytes, like rawScan.
ScanResult rawColumnScan(const QString& file, const core::Sql& sql);

// The floor of any ranking of the entries' colours: core::colourColumnsQuery() on a connection opened as the
// collection tool opens one to read (read-only, no mutex, a page cache of core::kSmallPageCachePages), each colour
// text read as its UTF-8 bytes and length. The key is not read: a ranking needs it only for the entries it keeps.
ScanResult rawColourScan(const QString& file);

// What start-up reads: the filter lists' two queries (rawColumnScan) on a second thread beside the list's query
// read by 'readList' (rawScan or bareScan), as the program reads them.
struct StartupScans {
    ScanResult categories, palettes, entries;
};
StartupScans startupScans(const QString& file, ScanResult (*readList)(const QString&, const core::Sql&));

// From now on the floors are read as they were before they opened like the program (read-write with SQLite's
// connection mutex, its default page cache, sqlite3_column_text and _bytes, start-up's queries one after the
// other): tessora_bench --old-floor prints those ratios, to set beside the honest ones. The runs the benchmark
// starts of itself inherit it through the environment.
constexpr const char* kOldFloorVariable = "TESSORA_BENCH_OLD_FLOOR";
void useOldFloor();

} // namespace bench
