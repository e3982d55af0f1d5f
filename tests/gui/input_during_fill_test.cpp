// Input made while a long fill runs waits in the window system's queue: the fill's paint passes deliver none of
// it. It is carried out once the fill has returned, behind the fill's own change event, and none of it is lost.
// Nor does a paint pass deliver anything else that could queue an event early: a window resized meanwhile, a
// timer falling due.
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/widgets.h"

#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

namespace {

using gui::EventType;

constexpr gui::WindowId kWindow{98};
constexpr gui::ControlId kList{91};
// A fill stops here at the latest; long before, the list has been painted twice in its middle.
constexpr int kMostRows = 20'000'000;

const std::vector<gui::ListColumn> kColumns{{QStringLiteral("Kategorie"), 100}, {QStringLiteral("Name"), 120}};

const gui::Event kChange = gui::controlEvent(kList, EventType::Change);
const gui::Event kLeftClick = gui::controlEvent(kList, EventType::LeftClick);
const gui::Event kTimerEvent = gui::commandEvent(gui::CommandId{0x7e57});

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

class InputDuringFill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gui::openWindow(kWindow, QStringLiteral("fill test"), {420, 320}, gui::WindowStyle::Sizable, {}));
        ASSERT_TRUE(gui::createListView(kWindow, kList, {8, 8, 400, 300}, kColumns));
        view_ = testing_support::listView(kList);
        ASSERT_NE(view_, nullptr);
        view_->window()->activateWindow();
        view_->setFocus();
        gui::processPendingToolkitEvents();
        gui::processPendingToolkitEvents();
        ASSERT_TRUE(view_->window()->windowHandle()->isExposed());
        gui::discardQueuedEvents();
    }

    void TearDown() override {
        gui::closeWindow(kWindow);
        gui::discardQueuedEvents();
    }

    // Appends rows until the list has been painted 'paints' times in all, or kMostRows are stored.
    void appendUntilPainted(const PaintCounter& counter, int paints) {
        while (counter.paints() < paints && rows_ < kMostRows)
            gui::appendListRow(kList, QStringLiteral("K%1\nN%1").arg(rows_++));
    }

    // A left click on the row and a press of the down arrow, as the window system reports them: queued, for
    // the next pass of Qt's events to deliver.
    void queueClickAndDownArrow(int row) {
        QWindow* window = view_->window()->windowHandle();
        const QPoint inViewport = view_->visualRect(view_->model()->index(row, 1)).center();
        const QPoint local = view_->viewport()->mapTo(view_->window(), inViewport);
        const QPoint global = window->mapToGlobal(local);
        using Queue = QWindowSystemInterface::AsynchronousDelivery;
        QWindowSystemInterface::handleMouseEvent<Queue>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                        QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Queue>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                        QEvent::MouseButtonRelease);
        QWindowSystemInterface::handleKeyEvent<Queue>(window, QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<Queue>(window, QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    }

    // The window system reports the window grown by the user, and a timer of Qt's falls due: either would queue
    // an event of the program's, a size event and kTimerEvent, if it were delivered.
    void queueResizeAndTimer() {
        QWindow* window = view_->window()->windowHandle();
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::AsynchronousDelivery>(
            window, window->geometry().adjusted(0, 0, 40, 30));
        QTimer::singleShot(0, [] { gui::postEvent(kTimerEvent); });
    }

    QTableView* view_ = nullptr;
    int rows_ = 0;
};

TEST_F(InputDuringFill, WaitsUntilTheFillHasReturnedAndIsCarriedOutWhole) {
    const PaintCounter counter(view_);
    gui::clearListRows(kList);
    appendUntilPainted(counter, 1);
    ASSERT_EQ(counter.paints(), 1) << "the fill showed no rows before its end";
    ASSERT_GT(view_->model()->rowCount(), 2) << "the first rows are on screen";

    // The user clicks the third row and presses the down arrow while the fill goes on through more paints.
    queueClickAndDownArrow(2);
    queueResizeAndTimer();
    appendUntilPainted(counter, 2);
    ASSERT_EQ(counter.paints(), 2) << "no paint pass ran after the input";
    EXPECT_EQ(gui::queuedEventCount(), 0) << "a paint pass delivered input";
    EXPECT_EQ(gui::selectedListRow(kList), -1);

    gui::selectListRow(kList, 0); // how every fill of the program ends
    ASSERT_EQ(gui::queuedEventCount(), 1);

    // Taken as the main loop takes them: the fill's change first, before Qt delivers anything, then the click
    // (its change and its left click) and the key's change; the size and timer events, from sources of their own,
    // come in no fixed order with those.
    std::vector<gui::Event> listEvents;
    std::vector<gui::Event> otherEvents;
    int selectedAtFirst = -2;
    while (const std::optional<gui::Event> event = gui::pollEvent()) {
        if (selectedAtFirst == -2)
            selectedAtFirst = gui::selectedListRow(kList);
        (event->control == kList ? listEvents : otherEvents).push_back(*event);
    }
    EXPECT_EQ(listEvents, (std::vector<gui::Event>{kChange, kChange, kLeftClick, kChange}));
    EXPECT_EQ(selectedAtFirst, 0) << "the fill's own change is about its own selection";
    EXPECT_EQ(otherEvents.size(), 2u);
    EXPECT_NE(std::find(otherEvents.begin(), otherEvents.end(), gui::sizeEvent(kWindow)), otherEvents.end());
    EXPECT_NE(std::find(otherEvents.begin(), otherEvents.end(), kTimerEvent), otherEvents.end());
    EXPECT_EQ(gui::selectedListRow(kList), 3) << "the click selected the third row, the key moved down one";
    EXPECT_EQ(gui::listRowCount(kList), rows_) << "every row of the fill is listed";
}

} // namespace
