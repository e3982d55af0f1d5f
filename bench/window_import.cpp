/*
 * Times the program's palette import from inside the bench process, using dialog timestamps and
 * paints, and times the tool's command-line import of the same file beside it. An application-wide
 * event filter stamps every widget paint. A 2 ms timer polls the active modal widget, answers the
 * import dialog and the closing message, and stamps each one. Both helpers register themselves in
 * their constructors, so they must exist before importPalettes runs, because the checks right
 * after that call expect both answers already given. The tool helpers prepare collections with
 * writeCollection and the tool binary, and they delete their temporary databases.
 */
#include "window_import.h"

#include "app/ids.h"
#include "app/palette_import.h"
#include "collection.h"
#include "gui/list_view.h"
#include "harness.h"
#include "program_figures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace bench {
namespace {

// Object names the program gives its dialogs.
const QString kImportDialog = QStringLiteral("import_dialog");
// look() compares these against the active modal widget's object name, and a modal with any other
// name is left open.
const QString kMessageBox = QStringLiteral("message_box");

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes the time of every paint of any widget.
class AnyPaintClock : public QObject {
public:
    // The filter is installed on the application object, so it sees the events of every widget in
    // every window. Removing it in the destructor stops the stamps when the clock goes out of
    // scope.
    AnyPaintClock() { QApplication::instance()->installEventFilter(this); }
    ~AnyPaintClock() override { QApplication::instance()->removeEventFilter(this); }
    const std::vector<Clock::time_point>& paints() const { return paints_; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType())
            paints_.push_back(Clock::now());
        // Returning false lets every paint go ahead, so the filter only observes.
        return false;
    }

private:
    std::vector<Clock::time_point> paints_;
};

// Answers the import dialog with OK once it shows its counts, and the closing message; notes when each came.
class DialogAnswers {
public:
    // The 2 ms interval bounds how late a stamp can be after its dialog appears. A QTimer fires
    // from any event loop the thread runs, including a modal dialog's.
    DialogAnswers() {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    std::optional<Clock::time_point> summaryShown, okClicked, messageShown;
    QString message;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The guard answers the import dialog only once. summaryShown and okClicked are stamped on
        // the same poll, so the summary time can run up to one interval late.
        if (modal->objectName() == kImportDialog && !okClicked) {
            summaryShown = Clock::now();
            okClicked = Clock::now();
            static_cast<QDialog*>(modal)->accept();
        } else if (modal->objectName() == kMessageBox && !messageShown) {
            messageShown = Clock::now();
            auto* box = static_cast<QMessageBox*>(modal);
            // The text is kept so the caller can check that the import succeeded.
            message = box->text();
            box->accept();
        }
    }

    QTimer timer_;
};

// The old file is removed first, so writeCollection with 0 entries leaves an empty collection.
void emptyCollection(const QString& file) {
    QFile::remove(file);
    writeCollection(file, 0);
}

void runTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(TESSORA_DB_BINARY), arguments);
    if (!tool.waitForStarted(-1) || !tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        fail(QStringLiteral("tessora-db %1 failed: %2")
                 .arg(arguments.join(u' '), QString::fromLocal8Bit(tool.readAllStandardError()).trimmed()));
}

} // namespace

// The CSV is made by exporting a generated collection through the tool, so it has the tool's own
// CSV form. The temporary source.tsdb is removed both before and after.
void writeCsvPalette(const QString& folder, const QString& csvFile, int entries) {
    const QString source = QDir(folder).filePath(QStringLiteral("source.tsdb"));
    QFile::remove(source);
    writeCollection(source, entries);
    runTool({QStringLiteral("export"), QStringLiteral("--db"), source, QStringLiteral("-o"), csvFile});
    QFile::remove(source);
}

double timeToolImport(const QString& folder, const QString& paletteFile) {
    const QString collection = QDir(folder).filePath(QStringLiteral("tool.tsdb"));
    // The collection is emptied outside timeOnce, so only the import process counts.
    emptyCollection(collection);
    const double ms = timeOnce([&] {
        runTool({QStringLiteral("import"), paletteFile, QStringLiteral("--db"), collection});
    });
    QFile::remove(collection);
    return ms;
}

WindowImportRun timeWindowImport(const QString& folder, const QString& paletteFile, int expectedEntries) {
    emptyCollection(QDir(folder).filePath(QStringLiteral("colours.tsdb")));
    startProgram(folder);
    AnyPaintClock clock;
    DialogAnswers answers;
    const Clock::time_point start = Clock::now();
    app::importPalettes({paletteFile});
    if (!answers.okClicked || !answers.messageShown)
        fail(QStringLiteral("the window's import did not show its dialog and its message"));
    // Any other text, such as an error, ends the run and shows the message.
    if (!answers.message.contains(QStringLiteral("übernommen")))
        fail(QStringLiteral("the window's import said: %1").arg(answers.message));
    if (gui::listRowCount(ids::kEntryList) != expectedEntries)
        fail(QStringLiteral("the window lists %1 entries after the import instead of %2")
                 .arg(gui::listRowCount(ids::kEntryList))
                 .arg(expectedEntries));

    WindowImportRun run;
    run.summaryMs = msBetween(start, *answers.summaryShown);
    run.importMs = msBetween(*answers.okClicked, *answers.messageShown);
    // The walk chains the paints that fall strictly after OK and no later than the message, and
    // measures each step. For example, with OK at 0, paints at 30 and 80, and the message at 200,
    // the gaps are 30 and 50.
    Clock::time_point previous = *answers.okClicked;
    for (const Clock::time_point paint : clock.paints()) {
        if (paint <= previous)
            continue;
        if (paint > *answers.messageShown)
            break;
        run.longestGapMs = std::max(run.longestGapMs, msBetween(previous, paint));
        previous = paint;
    }
    // This closes the chain at the message. In the example it gives 120, the longest gap. With no
    // paints at all it is the whole import time.
    run.longestGapMs = std::max(run.longestGapMs, msBetween(previous, *answers.messageShown));
    drainEvents();
    stopProgram();
    return run;
}

} // namespace bench
