// On a screen smaller than the help window asks for (800 × 600, windows with a frame), the help window is cut
// to the work area, its frame included, and its close button is laid out inside what shows of it.
#include "app/dispatch.h"
#include "app/ids.h"
#include "gui/controls.h"
#include "gui/windows.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

std::string rectText(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

TEST(HelpWindowPlace, TheWindowLiesInTheWorkAreaAndItsCloseButtonInTheWindow) {
    Program program;
    program.settle();
    UiScript script;
    script.then([] { return gui::windowExists(ids::kHelpWindow); }).thenDo([] {
        QWidget* window = windowWidget(ids::kHelpWindow);
        ASSERT_NE(window, nullptr);
        const QRect workArea = window->screen()->availableGeometry();
        ASSERT_LT(workArea.width(), 850) << "the screen is large enough to hide the fault";
        EXPECT_TRUE(workArea.contains(window->frameGeometry())) << "frame " << rectText(window->frameGeometry());
        EXPECT_NE(window->frameGeometry(), window->geometry()) << "the window has a frame";
        const QRect inside = window->rect();
        for (gui::ControlId control : {ids::kHelpCloseButton, ids::kHelpView}) {
            QWidget* widget = controlWidget(control);
            ASSERT_NE(widget, nullptr);
            const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(inside.contains(place))
                << "control " << gui::idNumber(control) << " at " << rectText(place) << " in " << rectText(inside);
        }
        clickControl(ids::kHelpCloseButton);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdMenuHelp));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(gui::windowExists(ids::kHelpWindow));
}

} // namespace
