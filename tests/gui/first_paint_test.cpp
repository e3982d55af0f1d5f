// A window shown right before a long fill (as start-up shows the main window and fills its list at once) is
// painted, its first rows included, in the middle of the fill, as soon as the window system has put it on the
// screen; input made meanwhile still waits until the fill has returned.
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/widgets.h"

#include <QTableView>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

namespace {

constexpr gui::WindowId kWindow{97};
constexpr gui::ControlId kList{92};
// A fill stops here at the latest; a window painted in the middle of its fill is painted long before.
constexpr int kMostRows = 3'000'000;

const std::vector<gui::ListColumn> kColumns{{QStringLiteral("Kategorie"), 100}, {QStringLiteral("Name"), 120}};

// Counts the paints of the list's rows.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QTableView* view) : view_(view) { view_->viewport()->installEventFilter(this); }
    ~PaintCounter() override { view_->viewport()->removeEventFilter(this); }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && view_->model()->rowCount() > 0)
            ++paints_;
        return false;
    }

private:
    QTableView* view_;
    int paints_ = 0;
};

TEST(FirstPaint, AWindowShownJustBeforeALongFillIsPaintedWithItsFirstRowsDuringTheFill) {
    gui::discardQueuedEvents();
    ASSERT_TRUE(gui::openWindow(kWindow, QStringLiteral("first paint"), {420, 320}, gui::WindowStyle::Sizable, {}));
    ASSERT_TRUE(gui::createListView(kWindow, kList, {8, 8, 400, 300}, kColumns));
    QTableView* view = testing_support::listView(kList);
    ASSERT_NE(view, nullptr);
    QWindow* window = view->window()->windowHandle();
    ASSERT_FALSE(window->isExposed()) << "the window system has not put the window on the screen yet";
    view->setFocus();

    // A key pressed on the window before the fill begins, as the window system reports it.
    using Queue = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Queue>(window, QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Queue>(window, QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);

    int rows = 0;
    {
        const PaintCounter counter(view);
        gui::clearListRows(kList);
        while (counter.paints() == 0 && rows < kMostRows)
            gui::appendListRow(kList, QStringLiteral("K%1\nN%1").arg(rows++));
        EXPECT_GT(counter.paints(), 0) << "the window was not painted before the fill's end, " << rows << " rows";
        EXPECT_TRUE(window->isExposed());
    }
    EXPECT_GT(view->model()->rowCount(), 2) << "the first rows are on screen";
    EXPECT_EQ(gui::selectedListRow(kList), -1) << "the key was delivered during the fill";
    for (int event = gui::queuedEventCount(); event > 0; --event)
        EXPECT_NE(gui::pollEvent()->control, kList) << "the list reported an event during the fill";

    gui::selectListRow(kList, 0); // how every fill of the program ends
    gui::processPendingToolkitEvents();
    EXPECT_EQ(gui::selectedListRow(kList), rows - 1) << "the key, carried out after the fill, went to the end";
    gui::closeWindow(kWindow);
    gui::discardQueuedEvents();
}

} // namespace
