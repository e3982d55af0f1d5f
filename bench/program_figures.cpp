/*
 * Runs the program in this process and times its start-up, refill, search, orders, detail refresh,
 * Farbinfo window and scrolling. Event filters installed on the application note paint and show
 * times while a measurement runs, and timeActionPaints and timeStartupPaints turn those times into
 * milliseconds since a start point. After each timed step the program's queued events go through
 * app::dispatchEvent untimed, so the next step begins with an empty queue. startProgram must run
 * before the timed calls; timeStartupPaints starts the program and stops it again itself.
 */
#include "program_figures.h"

#include "app/detail_panel.h"
#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "app/startup.h"
#include "app/windows/secondary_window.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/object_names.h"
#include "gui/windows.h"
#include "harness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace bench {
namespace {

// Ends the run, naming the step given in 'after', when the entry list does not show exactly
// 'expected' rows.
void expectListedRows(int expected, const char* after) {
    const int listed = gui::listRowCount(ids::kEntryList);
    if (listed != expected)
        fail(QStringLiteral("%1 listed %2 rows instead of %3").arg(QLatin1String(after)).arg(listed).arg(expected));
}

// Searches every widget for the entry list's object name; finding none ends the run through fail.
QWidget* entryListWidget() {
    const QString name = gui::objectName(ids::kEntryList);
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == name)
            return widget;
    fail(QStringLiteral("the entry list widget is missing"));
}

// The rows the list shows on its screen, top to bottom, each as its name and its last column: what tells one
// order's screen from another's (the bench's names are all different, and an order by closeness adds its ΔE).
QStringList screenOf(const QAbstractItemView* view) {
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    const int lastColumn = model->columnCount() - 1;
    // Samples the viewport every 4 pixels at x = 1, so a row taller than 4 pixels is met several
    // times; only a change from the previous row adds one. An invalid index means the samples have
    // passed the last row.
    for (int y = 0; y < view->viewport()->height(); y += 4) {
        const QModelIndex index = view->indexAt(QPoint(1, y));
        if (!index.isValid())
            break;
        const QString row = model->index(index.row(), 2).data().toString() + QLatin1Char('|') +
                            model->index(index.row(), lastColumn).data().toString();
        if (rows.isEmpty() || rows.back() != row)
            rows << row;
    }
    return rows;
}

// Notes the time of every paint in the list's window, and whether it painted the list's rows; with 'screens', also
// which rows each paint of the list showed.
class PaintClock : public QObject {
public:
    // Installed on the application, the filter sees paint events for every object, and only while
    // this clock exists.
    PaintClock(QAbstractItemView* view, bool screens) : view_(view), screens_(screens) {
        QApplication::instance()->installEventFilter(this);
    }
    ~PaintClock() override { QApplication::instance()->removeEventFilter(this); }

    struct Paint {
        Clock::time_point at;
        bool rows;
        QStringList screen; // with 'screens' only
    };
    const std::vector<Paint>& paints() const { return paints_; }

protected:
    // Paints outside the view's top-level window are ignored. A paint counts as rows only when it
    // is the viewport itself and the model has rows, and its screen is read at that moment.
    // Returning false lets every paint go ahead.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || widget->window() != view_->window())
            return false;
        const Clock::time_point at = Clock::now();
        const bool rows = target == view_->viewport() && view_->model()->rowCount() > 0;
        paints_.push_back({at, rows, rows && screens_ ? screenOf(view_) : QStringList()});
        return false;
    }

private:
    QAbstractItemView* view_;
    bool screens_;
    std::vector<Paint> paints_;
};

// Notes when the main window was shown (the window system maps it then), and the first paints in it: any, and
// one of the list's rows.
class StartupPaintClock : public QObject {
public:
    // The main window is matched by object name at each event, because it may not exist yet when
    // this clock is made.
    StartupPaintClock() { QApplication::instance()->installEventFilter(this); }
    ~StartupPaintClock() override { QApplication::instance()->removeEventFilter(this); }

    std::optional<Clock::time_point> shown, firstPaint, firstRows;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || widget->window()->objectName() != gui::objectName(ids::kMainWindow))
            return false;
        // Only the first Show of the top-level window itself sets 'shown'; Show events of its
        // children are passed on.
        if (event->type() == QEvent::Show) {
            if (widget->isWindow() && !shown)
                shown = Clock::now();
            return false;
        }
        if (!firstPaint)
            firstPaint = Clock::now();
        // A viewport's parent is its item view, so a paint of any item view's viewport with rows
        // sets firstRows.
        auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        if (!firstRows && view && widget == view->viewport() && view->model()->rowCount() > 0)
            firstRows = Clock::now();
        return false;
    }
};

} // namespace

void drainEvents() {
    // Loops until pollEvent returns nothing.
    while (auto event = gui::pollEvent())
        app::dispatchEvent(*event);
}

void startProgram(const QString& folder) {
    if (!QDir::setCurrent(folder))
        fail(QStringLiteral("cannot change into %1").arg(folder));
    // Dropping events left from an earlier run keeps them from reaching the new start-up.
    gui::discardQueuedEvents();
    app::startUp();
    drainEvents();
}

void stopProgram() {
    app::shutDown();
    gui::discardQueuedEvents();
}

double timeRefill(int expectedRows) {
    // The toolkit pass is inside the timing, so the view taking the rows counts; the row check and
    // the dispatch are not timed.
    const double ms = timeOnce([] {
        app::refillAllEntries();
        gui::processPendingToolkitEvents();
    });
    expectListedRows(expectedRows, "refill");
    drainEvents();
    return ms;
}

// With 'finalScreen', the first rows painted are the first paint that shows the screen the list shows at the end
// (an order's rows in their places), not just any rows (the list's rows before they were ordered).
RefillPaints timeActionPaints(int expectedRows, const std::function<void()>& action, const char* what,
                              bool finalScreen) {
    auto* view = qobject_cast<QAbstractItemView*>(entryListWidget());
    if (!view)
        fail(QStringLiteral("the entry list is no item view"));
    // The clock stays installed until this function returns, so paints from drainEvents below are
    // recorded too.
    PaintClock clock(view, finalScreen);
    const Clock::time_point start = Clock::now();
    action();
    gui::processPendingToolkitEvents();
    const Clock::time_point end = Clock::now();
    expectListedRows(expectedRows, what);
    // Read after the action, this screen is what each paint is compared against.
    const QStringList screenAtEnd = finalScreen ? screenOf(view) : QStringList();
    drainEvents();

    RefillPaints figures;
    figures.totalMs = std::chrono::duration<double, std::milli>(end - start).count();
    Clock::time_point previous = start;
    // Gaps run from start to the first paint, between paints, and from the last paint before 'end'
    // to 'end'. Paints at 10 and 50 ms with end at 120 ms give gaps of 10, 40 and 70, so 70. Later
    // paints, from drainEvents, are skipped.
    for (const PaintClock::Paint& paint : clock.paints()) {
        if (paint.at > end)
            break;
        const double sinceStart = std::chrono::duration<double, std::milli>(paint.at - start).count();
        if (paint.rows && (!finalScreen || paint.screen == screenAtEnd) && figures.firstRowsMs < 0)
            figures.firstRowsMs = sinceStart;
        figures.longestGapMs =
            std::max(figures.longestGapMs, std::chrono::duration<double, std::milli>(paint.at - previous).count());
        previous = paint.at;
    }
    figures.longestGapMs =
        std::max(figures.longestGapMs, std::chrono::duration<double, std::milli>(end - previous).count());
    // firstRowsMs stays at its -1 until a paint qualifies.
    if (figures.firstRowsMs < 0)
        fail(QStringLiteral("the %1's rows were never painted").arg(QLatin1String(what)));
    return figures;
}

RefillPaints timeRefillPaints(int expectedRows) {
    return timeActionPaints(
        expectedRows, [] { app::refillAllEntries(); }, "refill", false);
}

RefillPaints timeOrderPaints(int expectedRows, ListOrderShown order) {
    // The bench's names come in the collection's order, so the name sort is timed descending: its title clicked
    // a second time, the list sorted by name already.
    const gui::CommandId nameTitle{gui::idNumber(ids::kCmdSortByTitle0) + 2};
    if (order == ListOrderShown::ByName) {
        // This untimed first click sorts by name, so the timed click below is the second.
        app::dispatchEvent(gui::commandEvent(nameTitle));
        drainEvents();
    }
    const gui::CommandId command = order == ListOrderShown::ByHue    ? ids::kCmdSortHue
                                   : order == ListOrderShown::ByName ? nameTitle
                                                                     : ids::kCmdSimilar;
    const RefillPaints figures = timeActionPaints(
        expectedRows, [command] { app::dispatchEvent(gui::commandEvent(command)); }, "order", true);
    // Back to the collection's order for the figures that follow.
    app::dispatchEvent(
        gui::commandEvent(order == ListOrderShown::ByCloseness ? ids::kCmdShowAll : ids::kCmdSortCollection));
    drainEvents();
    return figures;
}

StartupPaints timeStartupPaints(const QString& folder, int expectedRows) {
    if (!QDir::setCurrent(folder))
        fail(QStringLiteral("cannot change into %1").arg(folder));
    gui::discardQueuedEvents();
    // The clock is installed before startUp so the main window's Show is caught.
    StartupPaintClock clock;
    app::startUp();
    gui::processPendingToolkitEvents();
    expectListedRows(expectedRows, "start-up");
    if (!clock.shown || !clock.firstPaint || !clock.firstRows)
        fail(QStringLiteral("the main window was never shown with its rows"));
    // All start-up figures are measured from the moment the window was shown.
    const auto since = [&clock](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - *clock.shown).count();
    };
    const StartupPaints figures{since(*clock.firstPaint), since(*clock.firstRows)};
    drainEvents();
    // The program is stopped here, so later measurements need startProgram again.
    stopProgram();
    return figures;
}

double timeSearch(const QString& term, int expectedRows) {
    // Like timeRefill, the toolkit pass is timed and the row check and dispatch are not.
    const double ms = timeOnce([&term] {
        app::search(term);
        gui::processPendingToolkitEvents();
    });
    expectListedRows(expectedRows, "search");
    drainEvents();
    return ms;
}

double timeDetailRefresh() {
    // Only the refresh call is timed: no toolkit pass and no event dispatch follow it.
    return timeOnce([] { app::refreshDetails(app::selectedEntry()); });
}

double timeColourInfoOpen() {
    const double ms = timeOnce([] {
        app::dispatchEvent(gui::commandEvent(ids::kCmdColourInfo));
        gui::processPendingToolkitEvents();
    });
    // The window is checked, closed and its events dispatched outside the timing.
    if (!gui::windowExists(ids::kColourInfoWindow))
        fail(QStringLiteral("the Farbinfo window did not open"));
    app::closeSecondaryWindow(ids::kColourInfoWindow);
    drainEvents();
    return ms;
}

double timeScrollToEnd() {
    QWidget* list = entryListWidget();
    const int last = gui::listRowCount(ids::kEntryList) - 1;
    // Row 0 is selected and painted untimed first, so the timed step always moves from top to
    // bottom.
    gui::selectListRow(ids::kEntryList, 0);
    list->repaint();
    drainEvents();
    const double ms = timeOnce([list, last] {
        // repaint() paints at once rather than queueing, so the painting falls inside the timing.
        gui::selectListRow(ids::kEntryList, last);
        list->repaint();
    });
    if (gui::selectedListRow(ids::kEntryList) != last)
        fail(QStringLiteral("the last row was not selected"));
    drainEvents();
    return ms;
}

} // namespace bench
