/*
 * Tests the list control through the gui functions alone: row texts split into six columns,
 * selection set by the program, mouse clicks and keys, and the Change, LeftClick and RightClick
 * events these queue for the program. Each test gets a fresh window from the fixture, whose SetUp
 * lets Qt settle and then empties the event queue, so takeQueuedEvents later returns only what the
 * test's own action raised. Where a click and a selection change happen together, Change is always
 * queued before the click event. A ModelContractCheck watches the view's model for the whole test
 * and is dropped in TearDown before the window is closed.
 */
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/object_names.h"
#include "gui/windows.h"

#include "window_support/event_printing.h"
#include "window_support/model_check.h"
#include "window_support/queued_events.h"
#include "window_support/widgets.h"
#include <QTableView>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using gui::EventType;
using testing_support::takeQueuedEvents;

constexpr gui::WindowId kWindow{99};
constexpr gui::ControlId kList{90};

// Six columns, so each row text fills at most six cells; these titles are also what listCellText
// returns for row -1.
const std::vector<gui::ListColumn> kColumns{{QStringLiteral("Kategorie"), 100}, {QStringLiteral("Pallette"), 90},
                                            {QStringLiteral("Name"), 120},      {QStringLiteral("Farbe 1"), 60},
                                            {QStringLiteral("Farbe 2"), 60},    {QStringLiteral("Farbe 3"), 60}};

// The events the list queues; tests compare whole vectors of them, so both their order and their
// count matter.
const gui::Event kChange = gui::controlEvent(kList, EventType::Change);
const gui::Event kLeftClick = gui::controlEvent(kList, EventType::LeftClick);
const gui::Event kRightClick = gui::controlEvent(kList, EventType::RightClick);

// One line per column; for example, row 3 gives "Kat 3", "Pal 3", "Name 3", "3,0,0", "0,3,0" and
// "0,0,3".
QString rowText(int row) {
    return QStringLiteral("Kat %1\nPal %1\nName %1\n%1,0,0\n0,%1,0\n0,0,%1").arg(row);
}

// A window of its own with one list view, far from the program's main window.
class ListView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gui::openWindow(kWindow, QStringLiteral("list test"), {620, 420}, gui::WindowStyle::Sizable, {}));
        ASSERT_TRUE(gui::createListView(kWindow, kList, {8, 8, 600, 400}, kColumns));
        view_ = testing_support::listView(kList);
        ASSERT_NE(view_, nullptr);
        // Made once the view and its model exist; TearDown resets it before closeWindow, so the
        // check is gone before the window is closed.
        modelCheck_ = std::make_unique<testing_support::ModelContractCheck>(view_->model());
        // Let the window's own start (showing, activation, first layout) pass before anything is measured.
        gui::processPendingToolkitEvents();
        gui::processPendingToolkitEvents();
        // Drops whatever the window's start queued, so each test begins with an empty queue.
        gui::discardQueuedEvents();
    }

    void TearDown() override {
        modelCheck_.reset();
        gui::closeWindow(kWindow);
        gui::discardQueuedEvents();
    }

    // The one toolkit pass after appending lets the view lay out the new rows before rowCentre or
    // emptyPart measures them.
    void fill(int rows) {
        for (int row = 0; row < rows; ++row)
            gui::appendListRow(kList, rowText(row));
        gui::processPendingToolkitEvents();
    }

    // Column 1 is used because any cell of a row selects the whole row.
    QPoint rowCentre(int row) const { return testing_support::listCellCentre(view_, row, 1); }

    // A point inside the list but below its last row.
    QPoint emptyPart() const {
        // The point is 40 pixels from the left and 10 above the viewport's bottom. With a few rows
        // in a 400-pixel-high list, this lies below the last row; the check catches a list that
        // has grown too full.
        const QPoint point(40, view_->viewport()->height() - 10);
        EXPECT_FALSE(view_->indexAt(point).isValid()) << "the list is too full to have an empty part";
        return point;
    }

    void click(Qt::MouseButton button, QPoint where) {
        // Clearing the queue first means takeQueuedEvents afterwards holds only this click's
        // events.
        gui::discardQueuedEvents();
        QTest::mouseClick(view_->viewport(), button, Qt::NoModifier, where);
    }

    QTableView* view_ = nullptr;
    std::unique_ptr<testing_support::ModelContractCheck> modelCheck_;
};

TEST_F(ListView, RowMinusOneGivesTheColumnTitles) {
    for (int column = 0; column < int(kColumns.size()); ++column)
        EXPECT_EQ(gui::listCellText(kList, -1, column), kColumns[std::size_t(column)].title);
    // Column 6 is one past the last of the six columns, and -1 lies before the first; both give
    // empty text instead of a title.
    EXPECT_EQ(gui::listCellText(kList, -1, 6), QString());
    EXPECT_EQ(gui::listCellText(kList, -1, -1), QString());
}

struct SplitCase {
    const char16_t* rowText;
    std::vector<const char16_t*> cells; // columns 0 to 5
};

class RowSplitting : public ListView, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RowSplitting, SplitsAtLineFeeds) {
    // A first row is added so that the row under test is row 1, not row 0.
    gui::appendListRow(kList, QStringLiteral("first\nrow"));
    gui::appendListRow(kList, QString::fromUtf16(GetParam().rowText));
    gui::processPendingToolkitEvents();
    ASSERT_EQ(gui::listRowCount(kList), 2);
    for (int column = 0; column < 6; ++column) {
        const QString expected = QString::fromUtf16(GetParam().cells[std::size_t(column)]);
        EXPECT_EQ(gui::listCellText(kList, 1, column), expected) << "column " << column;
        // What the view shows is the same text.
        EXPECT_EQ(view_->model()->index(1, column).data().toString(), expected) << "column " << column;
    }
    EXPECT_EQ(view_->model()->columnCount(), 6);
}

// A seventh line is dropped, missing lines become empty cells, empty text gives six empty cells,
// and leading or inner empty lines keep the later text in its own column.
INSTANTIATE_TEST_SUITE_P(RowTexts, RowSplitting,
                         ::testing::Values(SplitCase{u"a\nb\nc\nd\ne\nf", {u"a", u"b", u"c", u"d", u"e", u"f"}},
                                           SplitCase{u"a\nb\nc\nd\ne\nf\ng", {u"a", u"b", u"c", u"d", u"e", u"f"}},
                                           SplitCase{u"a\nb", {u"a", u"b", u"", u"", u"", u""}},
                                           SplitCase{u"", {u"", u"", u"", u"", u"", u""}},
                                           SplitCase{u"\n\nName only", {u"", u"", u"Name only", u"", u"", u""}},
                                           SplitCase{u"Grün\nÖl\nWeiß\n1,2,3\n\n4,5,6",
                                                     {u"Grün", u"Öl", u"Weiß", u"1,2,3", u"", u"4,5,6"}}));

TEST_F(ListView, ClearedListSelectsNothingAndRaisesNothing) {
    fill(5);
    gui::selectListRow(kList, 2);
    gui::discardQueuedEvents();

    gui::clearListRows(kList);
    EXPECT_EQ(gui::listRowCount(kList), 0);
    EXPECT_EQ(gui::selectedListRow(kList), -1);
    // Row 0 does not exist in the cleared list, so the selection stays at -1 and nothing is
    // queued.
    gui::selectListRow(kList, 0);
    EXPECT_EQ(gui::selectedListRow(kList), -1);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{});
    EXPECT_EQ(gui::listCellText(kList, 0, 0), QString());
}

TEST_F(ListView, ProgramSelectionRaisesOneChange) {
    fill(5);
    gui::discardQueuedEvents();
    gui::selectListRow(kList, 3);
    EXPECT_EQ(gui::selectedListRow(kList), 3);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange});

    // A row outside the list changes nothing.
    for (int outside : {5, -1, 1000}) {
        // With five rows (0 to 4), row 5 is one past the end; -1 and 1000 lie outside the list
        // too.
        gui::selectListRow(kList, outside);
        EXPECT_EQ(gui::selectedListRow(kList), 3) << outside;
        EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{}) << outside;
    }
}

TEST_F(ListView, RowsAppendedAfterAFillAreSelectableBeforeAnyToolkitPass) {
    // A fill selects its first row right after appending, before Qt has run.
    gui::appendListRow(kList, rowText(0));
    gui::appendListRow(kList, rowText(1));
    gui::selectListRow(kList, 1);
    EXPECT_EQ(gui::selectedListRow(kList), 1);
    // The model already counts both rows although no toolkit pass has run.
    EXPECT_EQ(view_->model()->rowCount(), 2);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange});
}

TEST_F(ListView, LeftClickOnARowRaisesChangeThenLeftClick) {
    fill(4);
    click(Qt::LeftButton, rowCentre(2));
    EXPECT_EQ(gui::selectedListRow(kList), 2);
    // The newly selected row is reported first, then the click itself.
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, kLeftClick}));

    // The row already reported raises no second change.
    click(Qt::LeftButton, rowCentre(2));
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kLeftClick});

    click(Qt::LeftButton, rowCentre(0));
    EXPECT_EQ(gui::selectedListRow(kList), 0);
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, kLeftClick}));
}

TEST_F(ListView, RightClickOnARowSelectsItThenRaisesChangeThenRightClick) {
    fill(4);
    gui::selectListRow(kList, 0);
    // The right click moves the selection from row 0 to row 3 before reporting, just as a left
    // click would.
    click(Qt::RightButton, rowCentre(3));
    EXPECT_EQ(gui::selectedListRow(kList), 3);
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, kRightClick}));
}

// A click into the empty part clears the selection and reports that once; more such clicks only click.
struct EmptyClickCase {
    // This name becomes the suffix of the test's name.
    const char* name;
    bool rowSelectedFirst;
    Qt::MouseButton button;
};

class EmptyPartClick : public ListView, public ::testing::WithParamInterface<EmptyClickCase> {};

TEST_P(EmptyPartClick, ReportsTheLostSelectionOnce) {
    fill(3);
    if (GetParam().rowSelectedFirst)
        gui::selectListRow(kList, 1);
    const gui::Event clickEvent = GetParam().button == Qt::LeftButton ? kLeftClick : kRightClick;

    click(GetParam().button, emptyPart());
    EXPECT_EQ(gui::selectedListRow(kList), -1);
    // Losing the selection queues a Change; the click's own event follows it.
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, clickEvent}));

    click(GetParam().button, emptyPart());
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{clickEvent});
    // For the right-button cases this shows that the button does not matter: the selection is
    // already empty, so only the click is reported.
    click(Qt::LeftButton, emptyPart());
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kLeftClick});

    // After a row is chosen again, leaving it is reported again.
    click(Qt::LeftButton, rowCentre(0));
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, kLeftClick}));
    click(GetParam().button, emptyPart());
    EXPECT_EQ(gui::selectedListRow(kList), -1);
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, clickEvent}));
}

INSTANTIATE_TEST_SUITE_P(Clicks, EmptyPartClick,
                         ::testing::Values(EmptyClickCase{"LeftAfterSelection", true, Qt::LeftButton},
                                           EmptyClickCase{"RightAfterSelection", true, Qt::RightButton},
                                           // The list starts out as if it had reported a row.
                                           EmptyClickCase{"LeftIntoFreshList", false, Qt::LeftButton},
                                           EmptyClickCase{"RightIntoFreshList", false, Qt::RightButton}),
                         [](const ::testing::TestParamInfo<EmptyClickCase>& info) {
                             return std::string(info.param.name);
                         });

// With no rows at all, emptyPart is valid, and the first click is still reported as a change.
TEST_F(ListView, FirstClickIntoAFreshEmptyListIsReported) {
    click(Qt::LeftButton, emptyPart());
    EXPECT_EQ(takeQueuedEvents(), (std::vector<gui::Event>{kChange, kLeftClick}));
    click(Qt::LeftButton, emptyPart());
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kLeftClick});
}

TEST_F(ListView, ClearingRowsRaisesNothing) {
    fill(4);
    click(Qt::LeftButton, rowCentre(1));
    gui::discardQueuedEvents();
    // Even though the selection drops from row 1 to -1, clearing the rows queues no Change.
    gui::clearListRows(kList);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{});
    EXPECT_EQ(gui::selectedListRow(kList), -1);
}

TEST_F(ListView, DownArrowMovesTheSelectionAndReportsIt) {
    fill(4);
    gui::selectListRow(kList, 1);
    gui::discardQueuedEvents();
    // The key is sent to the view, which holds the keyboard handling, not to its viewport.
    QTest::keyClick(view_, Qt::Key_Down);
    EXPECT_EQ(gui::selectedListRow(kList), 2);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange});

    // On the last row there is nowhere to go and nothing to report.
    gui::selectListRow(kList, 3);
    gui::discardQueuedEvents();
    // Row 3 is the last of four rows, so Down leaves the selection where it is.
    QTest::keyClick(view_, Qt::Key_Down);
    EXPECT_EQ(gui::selectedListRow(kList), 3);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{});
}

// Any way out of the selection is reported, not only the left and right clicks the list has events for.
struct DeselectCase {
    const char* name;
    // Receives the view and a point below its rows; a case ignores whatever it does not need.
    std::function<void(QTableView*, QPoint emptyPart)> action;
};

class Deselecting : public ListView, public ::testing::WithParamInterface<DeselectCase> {};

TEST_P(Deselecting, ReportsTheLostSelection) {
    fill(3);
    gui::selectListRow(kList, 1);
    gui::discardQueuedEvents();
    // emptyPart is measured before the action, while row 1 is still selected.
    GetParam().action(view_, emptyPart());
    EXPECT_EQ(gui::selectedListRow(kList), -1);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange});
}

// Each case leaves the selection without any left or right click event. A middle click lands in
// the empty part. Ctrl with a middle click falls on row 1, the selected row. Ctrl+Space acts on
// the current row. Each of them must queue a Change and nothing else.
INSTANTIATE_TEST_SUITE_P(
    Ways, Deselecting,
    ::testing::Values(DeselectCase{"MiddleClickIntoTheEmptyPart",
                                   [](QTableView* view, QPoint empty) {
                                       QTest::mouseClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, empty);
                                   }},
                      DeselectCase{"CtrlMiddleClickOnTheSelectedRow",
                                   [](QTableView* view, QPoint) {
                                       QTest::mouseClick(view->viewport(), Qt::MiddleButton, Qt::ControlModifier,
                                                         testing_support::listCellCentre(view, 1, 1));
                                   }},
                      DeselectCase{"CtrlSpace",
                                   [](QTableView* view, QPoint) {
                                       QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
                                   }}),
    [](const ::testing::TestParamInfo<DeselectCase>& info) { return std::string(info.param.name); });

TEST_F(ListView, HomeAndEndSelectTheFirstAndTheLastRow) {
    fill(5);
    gui::selectListRow(kList, 2);
    gui::discardQueuedEvents();
    // Home jumps from row 2 to row 0, and End from there to row 4, the last of five; each jump
    // queues one Change.
    QTest::keyClick(view_, Qt::Key_Home);
    EXPECT_EQ(gui::selectedListRow(kList), 0);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange});
    QTest::keyClick(view_, Qt::Key_End);
    EXPECT_EQ(gui::selectedListRow(kList), 4);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange});
}

} // namespace
