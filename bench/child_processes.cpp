/*
 * Runs this executable again as a child and reads back what it prints, and holds the child sides
 * that measure start-up and memory. The parent passes a hidden flag and a folder. Each child moves
 * into that folder, so the relative name colours.tsdb and the program's own files resolve there,
 * builds its own QApplication, measures, and prints one number per line. runChild parses those
 * lines back into doubles. Any fail() ends the child with a non-zero exit, which runChild turns
 * into a failed run.
 */
#include "child_processes.h"

#include "app/dispatch.h"
#include "app/ids.h"
#include "app/startup.h"
#include "baseline_scan.h"
#include "collection.h"
#include "core/detail_text.h"
#include "core/entry.h"
#include "core/statements.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "harness.h"
#include "process_readings.h"
#include "program_figures.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace bench {
namespace {

// Two minutes, after which the start-up child stops waiting for a detail text that never matches.
constexpr double kStartupTimeoutMs = 120'000;

void changeInto(const QString& folder) {
    if (!QDir::setCurrent(folder))
        fail(QStringLiteral("cannot change into %1").arg(folder));
}

// Builds entry 0 of the generated collection and renders it with the same core::detailText the
// program uses, so the program's detail control matches it exactly once it shows the first entry.
QString firstEntryDetailText() {
    const GeneratedEntry first = entryAt(0);
    core::Entry entry;
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column)
        core::entryText(entry, column) = QString::fromStdString(first[column]);
    return core::detailText(entry);
}

// A window without a native handle yet counts as not exposed.
bool exposed(const QWidget& window) {
    return window.windowHandle() && window.windowHandle()->isExposed();
}

} // namespace

std::vector<double> runChild(const QStringList& arguments) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // A timeout of -1 waits without limit; a crash, a signal or a non-zero exit code all end the
    // run with the child's stderr.
    if (!child.waitForStarted(-1) || !child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        fail(QStringLiteral("child %1 failed (exit %2): %3")
                 .arg(arguments.join(u' '))
                 .arg(child.exitCode())
                 .arg(QString::fromLocal8Bit(child.readAllStandardError()).trimmed()));
    std::vector<double> numbers;
    // Blank lines, such as the empty piece after the final newline, are skipped; every other line
    // must parse as a whole double, so "12.345" gives 12.345 and anything else fails.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        bool ok = false;
        numbers.push_back(line.trimmed().toDouble(&ok));
        if (!ok)
            fail(QStringLiteral("child %1 printed '%2'").arg(arguments.join(u' '), QString::fromUtf8(line)));
    }
    return numbers;
}

int childProgramStartup(int& argc, char** argv, const QString& folder) {
    changeInto(folder);
    // Computed before the clock starts, so building the expected text is not timed.
    const QString expected = firstEntryDetailText();
    const Clock::time_point start = Clock::now();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessora"));
    app::startUp();
    // Each pass dispatches at most one queued event; the loop ends as soon as the detail control
    // holds the expected text.
    while (gui::controlText(ids::kDetailText) != expected) {
        if (auto event = gui::pollEvent())
            app::dispatchEvent(*event);
        if (millisecondsSince(start) > kStartupTimeoutMs)
            fail(QStringLiteral("the detail text never showed the first entry"));
    }
    const double ms = millisecondsSince(start);
    // Printed before shutDown, so shutting down is not part of the figure.
    std::printf("%.3f\n", ms);
    app::shutDown();
    return 0;
}

// A bare QApplication showing one empty window of the main window's size, painted once.
void showBareWindow(QWidget& window) {
    window.resize(850, 616);
    window.show();
    // Two passes at least, so the exposed window has also been painted once.
    for (int pass = 0; pass < 2 || (pass < 100 && !exposed(window)); ++pass)
        QApplication::processEvents();
}

int childBareStartup(int& argc, char** argv, const QString& folder) {
    changeInto(folder);
    const Clock::time_point start = Clock::now();
    QApplication application(argc, argv);
    QWidget window;
    showBareWindow(window);
    // The relative file name resolves in the folder changeInto entered.
    const StartupScans scans = startupScans(QStringLiteral("colours.tsdb"), bareScan);
    const double ms = millisecondsSince(start);
    // Checked after the clock is read, so the check is untimed; zero rows would mean nothing was
    // measured.
    if (scans.categories.rows == 0 || scans.palettes.rows == 0 || scans.entries.rows == 0)
        fail(QStringLiteral("a bare start-up query found no rows"));
    std::printf("%.3f\n", ms);
    return 0;
}

int childRawStartup(int& argc, char** argv, const QString& folder) {
    changeInto(folder);
    const Clock::time_point start = Clock::now();
    QApplication application(argc, argv);
    QWidget window;
    showBareWindow(window);
    const StartupScans scans = startupScans(QStringLiteral("colours.tsdb"), rawScan);
    const double ms = millisecondsSince(start);
    if (scans.categories.rows == 0 || scans.palettes.rows == 0 || scans.entries.rows == 0)
        fail(QStringLiteral("a raw start-up query found no rows"));
    std::printf("%.3f\n", ms);
    return 0;
}

int childMemory(int& argc, char** argv, const QString& folder) {
    changeInto(folder);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessora"));
    app::startUp();
    // All queued events are handled first, so the list is filled before its rows are counted and
    // memory is read.
    drainEvents();
    if (gui::listRowCount(ids::kEntryList) == 0)
        fail(QStringLiteral("the program listed no rows"));
    std::printf("%.2f\n", peakResidentMiB());
    app::shutDown();
    return 0;
}

} // namespace bench
