/*
 * Checks where the main window and its filter boxes sit on the headless platform's screen. It
 * covers the two boxes' heights and places, that the frame lies in the work area, and that a
 * resize below the minimum snaps back without moving the window. Each test reads the window from
 * the settled fixture.
 */
#include "app/ids.h"
#include "gui/controls.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/program.h"
#include "window_support/widgets.h"

#include <QComboBox>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The headless platform's screen is 800 × 600, smaller than the window asks for.
class MainWindowPlace : public ::testing::Test {
protected:
    Program program;
    QWidget* window = nullptr;

    void SetUp() override {
        program.settle();
        window = windowWidget(ids::kMainWindow);
        ASSERT_NE(window, nullptr);
    }
};

TEST_F(MainWindowPlace, FilterBoxesHaveTheStandardHeightAndEndAboveTheList) {
    for (gui::ControlId box : {ids::kCategoryFilter, ids::kPaletteFilter}) {
        auto* combo = qobject_cast<QComboBox*>(controlWidget(box));
        ASSERT_NE(combo, nullptr);
        const QRect place = gui::controlGeometry(box);
        EXPECT_EQ(place.height(), combo->sizeHint().height()) << "box " << gui::idNumber(box);
        EXPECT_EQ(place.top(), 6);
        EXPECT_LT(place.bottom(), gui::controlGeometry(ids::kEntryList).top()) << "box " << gui::idNumber(box);
    }
    EXPECT_EQ(gui::controlGeometry(ids::kCategoryFilter).left(), 8);
    EXPECT_EQ(gui::controlGeometry(ids::kCategoryFilter).width(), 160);
    // 8 + 160 = 168, so the palette box begins exactly where the category box ends.
    EXPECT_EQ(gui::controlGeometry(ids::kPaletteFilter).left(), 168);
    EXPECT_EQ(gui::controlGeometry(ids::kPaletteFilter).width(), 150);
}

TEST_F(MainWindowPlace, TheWholeWindowFrameIncludedLiesInTheWorkArea) {
    const QRect workArea = window->screen()->availableGeometry();
    // On a taller screen the window would fit anyway and the next check would pass without testing
    // anything.
    ASSERT_LT(workArea.height(), 616) << "the screen is large enough to hide the fault";
    EXPECT_TRUE(workArea.contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
}

TEST_F(MainWindowPlace, SnappingBackToTheMinimumDoesNotMoveTheWindow) {
    const QPoint place = window->frameGeometry().topLeft();
    // Two rounds: the second starts from the minimum size already, and the window's corner must
    // stay put both times.
    for (int drag = 0; drag < 2; ++drag) {
        gui::setWindowInnerSize(ids::kMainWindow, {500, 300});
        program.settle();
        // Asked for 500 × 300, the window's inner size snaps back to 623 × 335.
        EXPECT_EQ(gui::windowInnerSize(ids::kMainWindow), QSize(623, 335));
        EXPECT_EQ(window->frameGeometry().topLeft(), place) << "drag " << drag;
    }
}

} // namespace
