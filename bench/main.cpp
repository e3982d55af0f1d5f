// tessora_bench: the program's speed, memory and idle load, each against bare SQLite and Qt doing the same work.
//
//   tessora_bench           full run on collections of 100,000 and 1,000,000 entries (several minutes)
//   tessora_bench --quick   smoke run: 100,000 entries only, fewer runs, 2 s idle periods
//   tessora_bench --check   exit code 1 when a figure misses its target (combines with --quick)
//   tessora_bench --scale   refill, search and memory on 10k, 100k, 1M and 5M entries, to show how they grow
//   tessora_bench --import  only the window's import of a palette against the collection tool's (1M entries,
//                           100,000 with --quick)
//   tessora_bench --similar only tessora-db similar's ranking against the floor of reading the colours (100k
//                           and 1M entries, 100k with --quick)
//   tessora_bench --orders  only the list's sorts by hue and by name and its closeness order against a refill,
//                           and the Farbinfo window's opening (1M entries, 100k with --quick)
//   tessora_bench --old-floor  the floors read as before they opened like the program (combines with the others)
//
// Times are held against two baselines measured in the same run: "raw", SQLite stepped with each text read as
// its UTF-8 bytes and length only (the floor no reader can beat), and "utf16", the same texts turned into
// QStrings through SQLite's UTF-16 reading. Baselines and program take turns; a ratio is the median of the
// turns' ratios.
//
// Exit code 2 means a figure could not be measured (wrong row count, a failed child); the reason is on stderr.
//
// Build with -DTESSORA_BENCH=ON, preferably as a Release build. Everything happens in a temporary folder, on
// the offscreen display unless QT_QPA_PLATFORM names another. One line per figure goes to stdout; the
// --child-* flags are for the runs the benchmark starts of itself.

#include "baseline_scan.h"
#include "child_processes.h"
#include "collection.h"
#include "core/statements.h"
#include "harness.h"
#include "idle_cpu.h"
#include "program_figures.h"
#include "report.h"
#include "similar_ranking.h"
#include "window_import.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace {

using namespace bench;

constexpr double kRefillRawLimit = 1.3;
constexpr double kRefillUtf16Limit = 1.5;
constexpr double kSearchRawLimit = 1.1;
constexpr double kSearchUtf16Limit = 1.3;
constexpr double kStartupRawLimit = 1.3;
constexpr double kStartupUtf16Limit = 1.5;
constexpr double kFirstRowsLimitMs = 100;
constexpr double kPaintGapLimitMs = 150;
constexpr double kColourInfoOpenLimitMs = 50;
constexpr double kWindowImportLimit = 1.2;
constexpr double kSimilarRawLimit = 1.3;
// Ordering the list against a refill: its first screen and its whole.
constexpr double kOrderFirstLimit = 1.3;
constexpr double kOrderTotalLimit = 1.5;
constexpr std::size_t kSimilarCount = 10;
constexpr double kMiB = 1024.0 * 1024.0;

double idleSeconds(bool quick) {
    return quick ? 2 : 10;
}

struct Options {
    bool quick = false;
    bool check = false;
    bool scale = false;
    bool importOnly = false;
    bool similarOnly = false;
    bool ordersOnly = false;
    QString childFlag;
    QString childFolder;
};

// One collection and how often each figure on it is measured.
struct Collection {
    int entries = 0;
    int runs = 0;
    QString folder;

    QString file() const { return folder + QStringLiteral("/colours.tsdb"); }
    std::string label(const char* figure) const {
        const bool millions = entries >= 1'000'000;
        std::string text = figure;
        text += ' ';
        text += std::to_string(millions ? entries / 1'000'000 : entries / 1000);
        text += millions ? 'M' : 'k';
        return text;
    }
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--quick"))
            options.quick = true;
        else if (argument == QStringLiteral("--check"))
            options.check = true;
        else if (argument == QStringLiteral("--scale"))
            options.scale = true;
        else if (argument == QStringLiteral("--import"))
            options.importOnly = true;
        else if (argument == QStringLiteral("--similar"))
            options.similarOnly = true;
        else if (argument == QStringLiteral("--orders"))
            options.ordersOnly = true;
        else if (argument == QStringLiteral("--old-floor"))
            useOldFloor();
        else if (argument.startsWith(QStringLiteral("--child-")) && i + 1 < argc) {
            options.childFlag = argument;
            options.childFolder = QString::fromLocal8Bit(argv[++i]);
        }
    }
    return options;
}

int runAsChild(const Options& options, int& argc, char** argv) {
    if (options.childFlag == kChildStartupFlag)
        return childProgramStartup(argc, argv, options.childFolder);
    if (options.childFlag == kChildBareStartupFlag)
        return childBareStartup(argc, argv, options.childFolder);
    if (options.childFlag == kChildRawStartupFlag)
        return childRawStartup(argc, argv, options.childFolder);
    if (options.childFlag == kChildMemoryFlag)
        return childMemory(argc, argv, options.childFolder);
    if (options.childFlag == kChildIdleFlag)
        return childIdle(argc, argv, options.childFolder, idleSeconds(options.quick));
    fail(QStringLiteral("unknown flag %1").arg(options.childFlag));
}

// A working folder as the program expects it beside its collection: the icon set and the help.
void makeWorkingFolder(const QString& path) {
    const QDir folder(path);
    const QString assets = QStringLiteral(TESSORA_ASSETS_DIR);
    if (!folder.mkpath(QStringLiteral("gfx")) || !folder.mkpath(QStringLiteral("help")))
        fail(QStringLiteral("cannot make %1").arg(path));
    const QDir icons(assets + QStringLiteral("/gfx"));
    for (const QString& name : icons.entryList({QStringLiteral("*.ico")}, QDir::Files))
        QFile::copy(icons.filePath(name), folder.filePath(QStringLiteral("gfx/") + name));
    QFile::copy(assets + QStringLiteral("/help/index.html"), folder.filePath(QStringLiteral("help/index.html")));
}

// A working folder with a collection of 'entries' entries.
Collection prepare(const QDir& root, int entries, int runs) {
    Collection collection{entries, runs, root.filePath(QStringLiteral("n%1").arg(entries))};
    makeWorkingFolder(collection.folder);
    writeCollection(collection.file(), entries);
    return collection;
}

template <typename Scan> void scanExpecting(Scan scan, const QString& file, const core::Sql& sql, long long rows) {
    const ScanResult result = scan(file, sql);
    if (result.rows != rows)
        fail(QStringLiteral("a baseline scan read %1 rows instead of %2").arg(result.rows).arg(rows));
}

// Baselines and program take turns, so a change in the machine's load falls on all alike.
struct Turns {
    std::vector<double> program, raw, utf16;
};

template <typename Program>
Turns takeTurns(const Collection& c, const core::Sql& sql, long long rows, Program program) {
    Turns turns;
    for (int run = 0; run < c.runs; ++run) {
        turns.raw.push_back(timeOnce([&] { scanExpecting(rawScan, c.file(), sql, rows); }));
        turns.utf16.push_back(timeOnce([&] { scanExpecting(bareScan, c.file(), sql, rows); }));
        turns.program.push_back(program());
    }
    return turns;
}

// Each ratio is the median of the turns' own ratios, program over the baseline run just before it: the load of
// a shared machine drifts over a run, and a program run is compared with baselines measured under the same load.
double pairedRatio(const std::vector<double>& program, const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (std::size_t run = 0; run < program.size(); ++run)
        ratios.push_back(program[run] / baseline[run]);
    return spreadOf(ratios).median;
}

bool printTurns(const std::string& label, const Turns& turns, double rawLimit, double utf16Limit) {
    return printRatios(label, spreadOf(turns.program),
                       {{"raw", spreadOf(turns.raw).median, pairedRatio(turns.program, turns.raw), rawLimit},
                        {"utf16", spreadOf(turns.utf16).median, pairedRatio(turns.program, turns.utf16), utf16Limit}});
}

bool refillFigure(const Collection& c) {
    const Turns turns = takeTurns(c, core::listQuery(), c.entries, [&c] { return timeRefill(c.entries); });
    return printTurns(c.label("refill"), turns, kRefillRawLimit, kRefillUtf16Limit);
}

bool searchFigure(const Collection& c) {
    const int hits = searchHits(c.entries);
    const Turns turns = takeTurns(c, core::listQuery(core::entryCondition(std::nullopt, std::nullopt, kSearchTerm)),
                                  hits, [hits] { return timeSearch(kSearchTerm, hits); });
    timeRefill(c.entries); // every entry listed again for the figures that follow
    return printTurns(c.label("search"), turns, kSearchRawLimit, kSearchUtf16Limit);
}

// Ordering the listed rows (a sort by hue, the closeness order of F8) against a refill in turns: its first screen
// within 1.3 × the refill's, its whole within 1.5 × the refill's whole, and no paint gap over the limit.
bool orderPaintFigures(const Collection& c, ListOrderShown order, const char* label) {
    std::vector<double> first, total, gap, firstRatios, totalRatios;
    for (int run = 0; run < c.runs; ++run) {
        const RefillPaints refill = timeRefillPaints(c.entries);
        const RefillPaints ordered = timeOrderPaints(c.entries, order);
        first.push_back(ordered.firstRowsMs);
        total.push_back(ordered.totalMs);
        gap.push_back(ordered.longestGapMs);
        firstRatios.push_back(ordered.firstRowsMs / refill.firstRowsMs);
        totalRatios.push_back(ordered.totalMs / refill.totalMs);
    }
    const std::string name = c.label(label);
    // A sort by a text column has no speed target beside the refill's (its collator's keys cost what they cost),
    // only the window's: its figures are shown with the refill's for comparison.
    const double firstLimit = order == ListOrderShown::ByName ? 0 : kOrderFirstLimit;
    const double totalLimit = order == ListOrderShown::ByName ? 0 : kOrderTotalLimit;
    bool ok = printRatios(
        name + " first", spreadOf(first),
        {{"refill", spreadOf(first).median / spreadOf(firstRatios).median, spreadOf(firstRatios).median, firstLimit}});
    ok &= printRatios(
        name + " all", spreadOf(total),
        {{"refill", spreadOf(total).median / spreadOf(totalRatios).median, spreadOf(totalRatios).median, totalLimit}});
    ok &= printTimeLimit(name + " gap", spreadOf(gap), kPaintGapLimitMs);
    return ok;
}

// The window while a refill runs: when the first rows are painted, and the longest wait between two paints.
bool paintFigures(const Collection& c) {
    std::vector<double> first, gap;
    for (int run = 0; run < c.runs; ++run) {
        const RefillPaints paints = timeRefillPaints(c.entries);
        first.push_back(paints.firstRowsMs);
        gap.push_back(paints.longestGapMs);
    }
    bool ok = printTimeLimit(c.label("first rows painted"), spreadOf(first), kFirstRowsLimitMs);
    ok &= printTimeLimit(c.label("longest paint gap"), spreadOf(gap), kPaintGapLimitMs);
    ok &= orderPaintFigures(c, ListOrderShown::ByHue, "hue sort");
    ok &= orderPaintFigures(c, ListOrderShown::ByName, "name sort");
    ok &= orderPaintFigures(c, ListOrderShown::ByCloseness, "similar order");
    return ok;
}

// The window at start-up: how long after it appears it is first painted, and its list's first rows.
bool startupPaintFigures(const Collection& c) {
    std::vector<double> first, rows;
    for (int run = 0; run < c.runs; ++run) {
        const StartupPaints paints = timeStartupPaints(c.folder, c.entries);
        first.push_back(paints.firstPaintMs);
        rows.push_back(paints.firstRowsMs);
    }
    bool ok = printTimeLimit(c.label("start-up paint"), spreadOf(first), kFirstRowsLimitMs);
    ok &= printTimeLimit(c.label("start-up rows"), spreadOf(rows), kFirstRowsLimitMs);
    return ok;
}

void detailRefreshFigure(const Collection& c, int runs) {
    std::vector<double> program;
    for (int run = 0; run < runs; ++run)
        program.push_back(timeDetailRefresh());
    drainEvents();
    printTime(c.label("detail refresh"), spreadOf(program));
}

bool colourInfoFigure(const Collection& c) {
    std::vector<double> program;
    for (int run = 0; run < c.runs; ++run)
        program.push_back(timeColourInfoOpen());
    return printTimeLimit(c.label("Farbinfo opens"), spreadOf(program), kColourInfoOpenLimitMs);
}

void scrollFigure(const Collection& c) {
    std::vector<double> program;
    for (int run = 0; run < c.runs; ++run)
        program.push_back(timeScrollToEnd());
    printTime(c.label("scroll to end"), spreadOf(program));
}

double childNumber(const QStringList& arguments) {
    const std::vector<double> numbers = runChild(arguments);
    if (numbers.size() != 1)
        fail(QStringLiteral("child %1 printed %2 numbers").arg(arguments.join(u' ')).arg(numbers.size()));
    return numbers.front();
}

bool startupFigure(const Collection& c) {
    const QStringList programRun{kChildStartupFlag, c.folder};
    const QStringList utf16Run{kChildBareStartupFlag, c.folder};
    const QStringList rawRun{kChildRawStartupFlag, c.folder};
    // One untimed start of each first, so all find the libraries and fonts in the file cache.
    for (const QStringList& run : {rawRun, utf16Run, programRun})
        childNumber(run);
    Turns turns;
    for (int run = 0; run < c.runs; ++run) {
        turns.raw.push_back(childNumber(rawRun));
        turns.utf16.push_back(childNumber(utf16Run));
        turns.program.push_back(childNumber(programRun));
    }
    return printTurns(c.label("start-up"), turns, kStartupRawLimit, kStartupUtf16Limit);
}

double utf8TextsMiB(const Collection& c) {
    return double(rawScan(c.file(), core::listQuery()).characters) / kMiB;
}

bool memoryFigure(const Collection& c) {
    std::vector<double> peaks;
    for (int run = 0; run < c.runs; ++run)
        peaks.push_back(childNumber({kChildMemoryFlag, c.folder}));
    return printMemory(c.label("memory"), spreadOf(peaks), utf8TextsMiB(c));
}

bool idleFigures(const Collection& c, bool quick) {
    QStringList arguments{kChildIdleFlag, c.folder};
    if (quick)
        arguments << QStringLiteral("--quick");
    const std::vector<double> percents = runChild(arguments);
    if (percents.size() != kIdleWindows.size())
        fail(QStringLiteral("the idle child printed %1 numbers").arg(percents.size()));
    bool ok = true;
    for (std::size_t i = 0; i < percents.size(); ++i)
        ok &= printIdle(std::string("idle ") + kIdleWindows[i], percents[i], idleSeconds(quick));
    return ok;
}

// A palette of 'entries' entries imported from the window, against tessora-db importing the same file; the window
// must keep painting meanwhile. How long the import dialog takes to show its counts (a dry run of the same import)
// is reported beside it.
bool windowImportFigures(const QDir& root, int entries, int runs) {
    const Collection c{entries, runs, root.filePath(QStringLiteral("import"))};
    makeWorkingFolder(c.folder);
    const QString csv = QDir(c.folder).filePath(QStringLiteral("palette.csv"));
    writeCsvPalette(c.folder, csv, entries);
    std::vector<double> window, tool, ratios, gaps, summaries;
    timeToolImport(c.folder, csv); // untimed: the file and the libraries into the cache
    for (int run = 0; run < c.runs; ++run) {
        tool.push_back(timeToolImport(c.folder, csv));
        const WindowImportRun windowRun = timeWindowImport(c.folder, csv, entries);
        window.push_back(windowRun.importMs);
        ratios.push_back(windowRun.importMs / tool.back());
        gaps.push_back(windowRun.longestGapMs);
        summaries.push_back(windowRun.summaryMs);
    }
    bool ok = printRatios(c.label("window import"), spreadOf(window),
                          {{"tool", spreadOf(tool).median, spreadOf(ratios).median, kWindowImportLimit}});
    ok &= printTimeLimit(c.label("import paint gap"), spreadOf(gaps), kPaintGapLimitMs);
    printTime(c.label("import counts"), spreadOf(summaries));
    QFile::remove(csv);
    return ok;
}

// tessora-db similar's ranking (open as the tool opens, rank every entry, keep ten) against the floor of any
// ranking: a bare scan of the rowid and the three colour texts on a connection opened the same way. The whole
// tool as a process, start-up included, is shown beside it.
bool similarFigure(const Collection& c) {
    std::vector<double> ranking, raw, ratios, tool;
    timeSimilarRanking(c.file(), kSimilarCount); // untimed: the file into the cache
    for (int run = 0; run < c.runs; ++run) {
        raw.push_back(timeOnce([&c] {
            if (rawColourScan(c.file()).rows != c.entries)
                fail(QStringLiteral("the colour scan missed rows"));
        }));
        ranking.push_back(timeSimilarRanking(c.file(), kSimilarCount));
        ratios.push_back(ranking.back() / raw.back());
        tool.push_back(timeSimilarTool(c.file(), kSimilarCount));
    }
    const bool ok = printRatios(c.label("similar"), spreadOf(ranking),
                                {{"raw", spreadOf(raw).median, spreadOf(ratios).median, kSimilarRawLimit}});
    printTime(c.label("similar tool"), spreadOf(tool));
    return ok;
}

// How refill, search and memory grow with the collection: each should grow in step with the entries.
void scaleRun(const QDir& root) {
    for (int entries : {10'000, 100'000, 1'000'000, 5'000'000}) {
        const Collection c = prepare(root, entries, 3);
        startProgram(c.folder);
        refillFigure(c);
        searchFigure(c);
        stopProgram();
        memoryFigure(c);
        QFile::remove(c.file()); // the largest takes half a gigabyte
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Options options = parse(argc, argv);
    if (!options.childFlag.isEmpty())
        return runAsChild(options, argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessora"));
    printMachine();

    // Static, so the collections (over 100 MB) are removed even when fail() ends the run through std::exit().
    static QTemporaryDir root;
    if (!root.isValid())
        fail(QStringLiteral("cannot make a temporary folder"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(root.path());

    if (options.scale) {
        scaleRun(QDir(root.path()));
        QDir::setCurrent(previous);
        return 0;
    }
    if (options.importOnly) {
        const bool ok = windowImportFigures(QDir(root.path()), options.quick ? 100'000 : 1'000'000, 3);
        QDir::setCurrent(previous);
        return options.check && !ok ? 1 : 0;
    }
    if (options.ordersOnly) {
        const Collection c = prepare(QDir(root.path()), options.quick ? 100'000 : 1'000'000, 5);
        startProgram(c.folder);
        bool ok = orderPaintFigures(c, ListOrderShown::ByHue, "hue sort");
        ok &= orderPaintFigures(c, ListOrderShown::ByName, "name sort");
        ok &= orderPaintFigures(c, ListOrderShown::ByCloseness, "similar order");
        ok &= colourInfoFigure(c);
        stopProgram();
        QDir::setCurrent(previous);
        return options.check && !ok ? 1 : 0;
    }

    std::vector<Collection> collections{prepare(QDir(root.path()), 100'000, options.quick ? 2 : 7)};
    if (!options.quick)
        collections.push_back(prepare(QDir(root.path()), 1'000'000, 5));
    const Collection& small = collections.front();
    const Collection& large = collections.back();

    bool ok = true;
    for (const Collection& c : collections)
        ok &= similarFigure(c);
    if (options.similarOnly) {
        QDir::setCurrent(previous);
        return options.check && !ok ? 1 : 0;
    }
    for (const Collection& c : collections) {
        ok &= startupPaintFigures(c);
        startProgram(c.folder);
        ok &= refillFigure(c);
        if (&c == &large) {
            ok &= searchFigure(c);
            ok &= paintFigures(c);
            detailRefreshFigure(c, options.quick ? 10 : 50);
            ok &= colourInfoFigure(c);
            scrollFigure(c);
        }
        stopProgram();
    }
    ok &= startupFigure(small);
    ok &= memoryFigure(large);
    ok &= idleFigures(small, options.quick);
    ok &= windowImportFigures(QDir(root.path()), large.entries, options.quick ? 2 : 3);

    QDir::setCurrent(previous);
    return options.check && !ok ? 1 : 0;
}
