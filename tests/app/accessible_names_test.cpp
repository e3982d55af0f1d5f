/*
 * Checks that every existing control in the main window and in each listed secondary window
 * reports a non-empty accessible name, and that certain image buttons and inputs carry the
 * expected tooltips and names. Each test starts a Program with one entry and queues UiScript steps
 * that wait for a window, check it and close it. It then dispatches the opening command and
 * expects the script to have finished. Names are read through Qt's accessibility interface for the
 * control's widget.
 */
#include "app/dispatch.h"
#include "app/ids.h"
#include "gui/controls.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Empty when the control has no widget or Qt supplies no accessibility interface for it, so the
// name checks fail.
QString accessibleName(gui::ControlId id) {
    QWidget* widget = controlWidget(id);
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Every control that exists at the moment has a name a screen reader can announce.
void expectEveryShownControlNamed() {
    int named = 0;
    for (gui::ControlId id : ids::detail::kAllControls) {
        if (!gui::controlExists(id))
            continue;
        EXPECT_FALSE(accessibleName(id).isEmpty()) << "control " << gui::idNumber(id) << " has no name";
        ++named;
    }
    // Counting the checked controls makes the test fail when none exist, rather than pass with
    // nothing checked.
    EXPECT_GT(named, 0);
}

struct WindowCase {
    const char* name;
    gui::CommandId opening;
    gui::WindowId window;
    gui::ControlId closingButton;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

const WindowCase kWindows[] = {
    {"about", ids::kCmdAbout, ids::kAboutWindow, ids::kAboutOkButton},
    {"help", ids::kCmdHelp, ids::kHelpWindow, ids::kHelpCloseButton},
    {"new_entry", ids::kCmdNewEntry, ids::kNewEntryWindow, ids::kNewEntryCancel},
};

class AccessibleNames : public ::testing::TestWithParam<WindowCase> {
protected:
    Program program{{entry("Natur", "Ostsee", "Welle", "1,1,1", "2,2,2", "3,3,3")}};
};

TEST_P(AccessibleNames, EveryControlOfTheMainAndTheSecondaryWindowHasOne) {
    program.settle();
    UiScript script;
    // The check waits for the opened window to exist, so its controls are present, then closes it
    // with the case's own button.
    script.then([] { return gui::windowExists(GetParam().window); }).thenDo([] {
        expectEveryShownControlNamed();
        clickControl(GetParam().closingButton);
    });
    script.start();
    // The script is expected to have finished once this dispatch returns.
    app::dispatchEvent(gui::commandEvent(GetParam().opening));
    EXPECT_TRUE(script.finished());
}

INSTANTIATE_TEST_SUITE_P(Windows, AccessibleNames, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST(AccessibleNamesOfPictures, ImageButtonsHaveATooltipAndInputsTheirLabel) {
    Program program{{entry("Natur", "Ostsee", "Welle", "1,1,1", "2,2,2", "3,3,3")}};
    program.settle();
    UiScript script;
    script.then([] { return gui::windowExists(ids::kNewEntryWindow); }).thenDo([] {
        for (gui::ControlId button : {ids::kColour1Button, ids::kColour2Button, ids::kColour3Button})
            EXPECT_EQ(controlWidget(button)->toolTip(), QStringLiteral("Farbe wählen"));
        EXPECT_EQ(accessibleName(ids::kColour2Button), QStringLiteral("Farbe 2 wählen"));
        EXPECT_EQ(accessibleName(ids::kNameInput), QStringLiteral("Name:"));
        EXPECT_EQ(accessibleName(ids::kColour3Field), QStringLiteral("Farbe 3:"));
        clickControl(ids::kNewEntryCancel);
    });
    // This step waits for the help window, which the second command opens after the new-entry
    // window has been cancelled.
    script.then([] { return gui::windowExists(ids::kHelpWindow); }).thenDo([] {
        EXPECT_EQ(controlWidget(ids::kHelpCloseButton)->toolTip(), QStringLiteral("Schließen"));
        EXPECT_EQ(accessibleName(ids::kHelpCloseButton), QStringLiteral("Schließen"));
        clickControl(ids::kHelpCloseButton);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdNewEntry));
    app::dispatchEvent(gui::commandEvent(ids::kCmdHelp));
    EXPECT_TRUE(script.finished());
}

} // namespace
