#include "app/dispatch.h"
#include "app/ids.h"
#include "core/notation.h"
#include "gui/clipboard.h"
#include "gui/controls.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const std::vector<Entry> kCollection{
    entry("Natur", "Ostsee", "Welle", "10,20,30", "1,1,1", "2,2,2"),
    entry("Natur", "Ostsee", "Sand", "238,214,175", "3,3,3", "4,4,4"),
    entry("Wohnen", "Stadt", "Ziegel", "178,34,34", "5,5,5", "6,6,6"),
};

// A secondary window, the command that opens it and the button that closes it.
struct SecondaryCase {
    const char* name;
    gui::CommandId opening;
    gui::WindowId window;
    gui::ControlId closingButton;
};

void PrintTo(const SecondaryCase& c, std::ostream* os) {
    *os << c.name;
}

const SecondaryCase kSecondaryWindows[] = {
    {"about", ids::kCmdAbout, ids::kAboutWindow, ids::kAboutOkButton},
    {"help", ids::kCmdHelp, ids::kHelpWindow, ids::kHelpCloseButton},
    {"new_entry", ids::kCmdNewEntry, ids::kNewEntryWindow, ids::kNewEntryCancel},
};

class SecondaryWindow : public ::testing::TestWithParam<SecondaryCase> {
protected:
    Program program{kCollection};
    UiScript script;

    void SetUp() override {
        program.settle();
        ASSERT_EQ(gui::selectedListRow(ids::kEntryList), 0);
    }

    // Opens the window through the real dispatch with the script running inside its loop; true when the loop
    // has returned and the window is gone.
    bool openAndRun() {
        script.start();
        app::dispatchEvent(gui::commandEvent(GetParam().opening));
        program.settle();
        return script.finished() && !gui::windowExists(GetParam().window);
    }

    std::function<bool()> windowShown() const {
        const gui::WindowId window = GetParam().window;
        return [window] {
            return gui::windowExists(window) && windowWidget(window)->isVisible();
        };
    }
};

TEST_P(SecondaryWindow, StaysInFrontAndTheMainWindowTakesNoInputMeanwhile) {
    script.then(windowShown()).thenDo([] {
        QWidget* main = windowWidget(ids::kMainWindow);
        QWidget* secondary = windowWidget(GetParam().window);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(secondary->windowHandle()->transientParent(), main->windowHandle()) << "kept in front of it";
        EXPECT_TRUE(main->isEnabled()) << "the main window is not greyed out";
        EXPECT_FALSE(secondary->windowFlags() & Qt::WindowMinimizeButtonHint);
        // A window manager that minimises it anyway gets it straight back.
        secondary->setWindowState(Qt::WindowMinimized);
        gui::processPendingToolkitEvents();
        EXPECT_FALSE(secondary->isMinimized());
        EXPECT_TRUE(secondary->isVisible());

        // The user clicks another entry, then reaches for the list's keys.
        QTableView* list = entryListView();
        clickThroughWindow(list->viewport(), listCellCentre(list, 2, 1));
        keyThroughWindow(main, Qt::Key_Down);
        clickThroughWindow(controlWidget(ids::kShowAllButton), controlWidget(ids::kShowAllButton)->rect().center());
        gui::processPendingToolkitEvents();
        EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0) << "the selection behind the window moved";
        clickControl(GetParam().closingButton);
    });
    EXPECT_TRUE(openAndRun());

    // What the panel shows is what the copy takes.
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
    EXPECT_TRUE(gui::controlText(ids::kDetailText).startsWith(QStringLiteral("Welle\r\n")))
        << gui::controlText(ids::kDetailText).toStdString();
    app::dispatchEvent(gui::commandEvent(ids::kCmdCopy1Rgb));
    EXPECT_EQ(gui::clipboardText(), core::notationText(u"10,20,30", core::kRgb));
}

TEST_P(SecondaryWindow, CloseBoxDoesWhatItsClosingButtonDoes) {
    script.then(windowShown()).thenDo([] { closeBoxThroughWindow(windowWidget(GetParam().window)); });
    // A close box that does nothing would leave the window waiting for its button: after a while the test
    // presses it and fails.
    bool closedByTheTest = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&closedByTheTest] {
        closedByTheTest = true;
        gui::postEvent(gui::controlEvent(GetParam().closingButton, gui::EventType::Click));
    });
    rescue.start(5000);
    EXPECT_TRUE(openAndRun());
    EXPECT_FALSE(closedByTheTest) << "the close box did nothing";
    EXPECT_FALSE(app::quitRequested());
    EXPECT_EQ(program.folder().storedRows().size(), kCollection.size());
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondaryWindow, ::testing::ValuesIn(kSecondaryWindows),
                         [](const ::testing::TestParamInfo<SecondaryCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
