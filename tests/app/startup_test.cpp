/*
 * Startup tests that build a Program from three entries, or from none, and check the main window's
 * state before any event is dispatched, the order of events queued at construction, and the state
 * once those events have run: filter labels and item counts, list rows and selection, detail text,
 * preview pixels and keyboard focus. Two parameterised suites then dispatch single events into a
 * settled program, one checking which events set the quit flag and one checking that events with
 * unknown ids leave everything as it was.
 */
#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "window_support/program.h"

#include "window_support/event_printing.h"
#include "window_support/queued_events.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using testing_support::entry;
using testing_support::Program;
using testing_support::takeQueuedEventsAsTheyAre;

// Two distinct categories (Natur, Wohnen) and two distinct palettes (Herbstwald, Ostsee) give the
// drop-down counts of 1 + 2. Row 0 is Moosgrün and row 2 is Brandung, which the later tests rely
// on.
const std::vector<testing_support::Entry> kEntries{
    entry(QStringLiteral("Natur"), QStringLiteral("Herbstwald"), QStringLiteral("Moosgrün"),
          QStringLiteral("85,107,47"), QStringLiteral("138,154,91"), QStringLiteral("60,80,40")),
    entry(QStringLiteral("Wohnen"), QStringLiteral("Ostsee"), QStringLiteral("Strandhaus"),
          QStringLiteral("245,243,236"), QStringLiteral("120,160,190"), QStringLiteral("60,90,120")),
    entry(QStringLiteral("Natur"), QStringLiteral("Ostsee"), QStringLiteral("Brandung"), QStringLiteral("0,105,148"),
          QStringLiteral("102,170,200"), QStringLiteral("230,242,248")),
};

// The detail text while no row is selected: the column titles stand in for the entry.
const QString kTitlesDetail = QStringLiteral("Name\r\nKategorie: Kategorie\r\nPallette: Pallette\r\n"
                                             "Farbe 1: RGB(Farbe 1)\r\nFarbe 2: RGB(Farbe 2)\r\nFarbe 3: RGB(Farbe 3)");
// Built from the first entry: its name on the first line, then its category, its palette and its
// three colours written as RGB(...), joined by CRLF.
const QString kFirstEntryDetail = QStringLiteral("Moosgrün\r\nKategorie: Natur\r\nPallette: Herbstwald\r\n"
                                                 "Farbe 1: RGB(85,107,47)\r\nFarbe 2: RGB(138,154,91)\r\n"
                                                 "Farbe 3: RGB(60,80,40)");

// The label boxes sit at the three label corners; each is a digit's width and a line high at most.
bool inLabelBox(int x, int y) {
    // Corners in preview pixels. Each box spans 30 pixels right and down from its corner, so (215,
    // 80) lies in the box at (200, 75), while (230, 0) lies in none because x must be below 230.
    const QPoint corners[] = {{0, 0}, {200, 0}, {200, 75}};
    for (const QPoint& corner : corners)
        if (x >= corner.x() && x < corner.x() + 30 && y >= corner.y() && y < corner.y() + 30)
            return true;
    return false;
}

// Covers only what the constructor sets up, so nothing here calls settle().
TEST(StartUp, BeforeAnyEventIsDispatched) {
    Program program(kEntries);

    EXPECT_EQ(gui::controlText(ids::kCategoryFilter), app::kCategoryFilterLabel);
    EXPECT_EQ(gui::controlText(ids::kPaletteFilter), app::kPaletteFilterLabel);
    // Behind each label: the collection's distinct categories and palettes.
    EXPECT_EQ(gui::dropDownItemCount(ids::kCategoryFilter), 1 + 2);
    EXPECT_EQ(gui::dropDownItemCount(ids::kPaletteFilter), 1 + 2);

    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 3);
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);

    // The detail refresh ran once, while the list was still empty.
    EXPECT_EQ(gui::controlText(ids::kDetailText), kTitlesDetail);
    // The size is asserted first, because the pixel loop below checks every pixel against the
    // expected 530 by 150 layout.
    const QImage preview = gui::image(ids::kPreviewImage);
    ASSERT_EQ(preview.size(), QSize(530, 150));
    int white = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            // Masking with 0xFFFFFF drops the alpha byte, so only the RGB part is compared.
            const QRgb pixel = preview.pixel(x, y) & 0xFFFFFFu;
            // Outside the label boxes every pixel must be black. Inside them, white pixels are
            // counted instead.
            if (!inLabelBox(x, y))
                ASSERT_EQ(pixel, 0u) << "at " << x << "," << y;
            else if (pixel == 0xFFFFFFu)
                ++white;
        }
    }
    // At least one white pixel shows that a label was drawn, and each corner pixel itself must be
    // white.
    EXPECT_GT(white, 0);
    for (const QPoint corner : {QPoint(0, 0), QPoint(200, 0), QPoint(200, 75)})
        EXPECT_EQ(preview.pixel(corner) & 0xFFFFFFu, 0xFFFFFFu) << corner.x() << "," << corner.y();

    // The keyboard focus reaches the list once the window is active; no event of ours has to run for that.
    gui::processPendingToolkitEvents();
    // Asserted so that the focus check below only runs once the main window has actually become
    // active.
    ASSERT_TRUE(gui::isActiveWindow(ids::kMainWindow));
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
}

TEST(StartUp, QueuesTheListsChangeAfterTheWindowsSizeEvents) {
    Program program(kEntries);
    // Taken straight after construction, before anything has dispatched them.
    const std::vector<gui::Event> events = takeQueuedEventsAsTheyAre();
    ASSERT_GE(events.size(), 2u);
    // Checks every event except the last one. The size was asserted to be at least 2, so at least
    // one size event comes before the list change.
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i], gui::sizeEvent(ids::kMainWindow)) << "event " << i;
    EXPECT_EQ(events.back(), gui::controlEvent(ids::kEntryList, gui::EventType::Change));

    // Those events, dispatched in order, bring the first entry into the detail panel.
    for (const gui::Event& event : events)
        app::dispatchEvent(event);
    // Dispatching the taken events by hand gives the same detail text that the settle() test below
    // expects.
    EXPECT_EQ(gui::controlText(ids::kDetailText), kFirstEntryDetail);
}

TEST(StartUp, SettlingShowsTheFirstEntry) {
    Program program(kEntries);
    program.settle();
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
    EXPECT_EQ(gui::controlText(ids::kDetailText), kFirstEntryDetail);
    // Colour 1 fills the left block, colours 2 and 3 the upper and lower right halves.
    const QImage& preview = gui::image(ids::kPreviewImage);
    // The sample points sit in the left block, and above and below the middle (75) of the
    // 150-pixel-high right side.
    EXPECT_EQ(QColor(preview.pixel(100, 100)), QColor(85, 107, 47));
    EXPECT_EQ(QColor(preview.pixel(400, 40)), QColor(138, 154, 91));
    EXPECT_EQ(QColor(preview.pixel(400, 110)), QColor(60, 80, 40));
    EXPECT_FALSE(app::quitRequested());
}

// With no entries the queue holds no list change, the selection stays at -1, and each drop-down
// holds only its label item.
TEST(StartUp, EmptyCollectionLeavesTheTitlesShown) {
    Program program;
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 0);
    // Passes trivially if nothing was queued; any event that is not a main-window size event
    // fails.
    for (const gui::Event& event : takeQueuedEventsAsTheyAre())
        EXPECT_EQ(event, gui::sizeEvent(ids::kMainWindow));
    program.settle();
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), -1);
    EXPECT_EQ(gui::controlText(ids::kDetailText), kTitlesDetail);
    EXPECT_EQ(gui::dropDownItemCount(ids::kCategoryFilter), 1);
    EXPECT_EQ(gui::dropDownItemCount(ids::kPaletteFilter), 1);
}

// Only the main window's close box and "Beenden" end the program.
struct QuitCase {
    const char* name;
    gui::Event event;
    bool quits;
};

// The fixture adds nothing; each case dispatches its one event into a freshly settled program.
class QuitRequest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitRequest, IsSetOnlyByTheProgramsOwnQuitPaths) {
    Program program(kEntries);
    program.settle();
    ASSERT_FALSE(app::quitRequested());
    app::dispatchEvent(GetParam().event);
    EXPECT_EQ(app::quitRequested(), GetParam().quits);
    // The flag is read through a free function rather than through the Program, so it is cleared
    // and rechecked here to keep the next test's opening ASSERT_FALSE meaningful.
    app::resetQuitFlag();
    EXPECT_FALSE(app::quitRequested());
}

// The lambda turns each case's name into its test name, so the names have to stay unique.
INSTANTIATE_TEST_SUITE_P(Events, QuitRequest,
                         ::testing::Values(QuitCase{"CloseMainWindow", gui::closeEvent(ids::kMainWindow), true},
                                           QuitCase{"QuitCommand", gui::commandEvent(ids::kCmdQuit), true},
                                           QuitCase{"CloseAboutWindow", gui::closeEvent(ids::kAboutWindow), false},
                                           QuitCase{"CloseHelpWindow", gui::closeEvent(ids::kHelpWindow), false},
                                           QuitCase{"CloseNewEntryWindow", gui::closeEvent(ids::kNewEntryWindow),
                                                    false},
                                           QuitCase{"SizeOfMainWindow", gui::sizeEvent(ids::kMainWindow), false}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// Events naming nothing the program knows change nothing at all.
class UnknownEvent : public ::testing::TestWithParam<gui::Event> {};

TEST_P(UnknownEvent, ChangesNothing) {
    Program program(kEntries);
    program.settle();
    // Moving the selection away from row 0 means that any handler reacting to the unknown event
    // would show up as a changed selection or detail text.
    gui::selectListRow(ids::kEntryList, 2);
    program.settle();
    const QString detail = gui::controlText(ids::kDetailText);
    // Confirms that the selection reached the detail panel (Brandung is the third entry) before
    // the snapshot is taken.
    ASSERT_TRUE(detail.startsWith(QStringLiteral("Brandung")));
    const QSize size = gui::windowInnerSize(ids::kMainWindow);
    const QRect listPlace = gui::controlGeometry(ids::kEntryList);

    app::dispatchEvent(GetParam());

    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 3);
    // Column 2 holds the entry names.
    EXPECT_EQ(gui::listCellText(ids::kEntryList, 0, 2), QStringLiteral("Moosgrün"));
    EXPECT_EQ(gui::listCellText(ids::kEntryList, 2, 2), QStringLiteral("Brandung"));
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 2);
    EXPECT_EQ(gui::controlText(ids::kDetailText), detail);
    EXPECT_EQ(gui::windowInnerSize(ids::kMainWindow), size);
    EXPECT_EQ(gui::controlGeometry(ids::kEntryList), listPlace);
    // The dispatch must queue no follow-up events either.
    EXPECT_EQ(gui::queuedEventCount(), 0);
    EXPECT_FALSE(app::quitRequested());
    // None of the secondary windows may have opened.
    for (gui::WindowId window : {ids::kAboutWindow, ids::kHelpWindow, ids::kNewEntryWindow})
        EXPECT_FALSE(gui::windowExists(window)) << gui::idNumber(window);
}

// Control events with unknown or no control, command events with unknown or no command, and a
// default-constructed Event.
INSTANTIATE_TEST_SUITE_P(Ids, UnknownEvent,
                         ::testing::Values(gui::controlEvent(gui::ControlId{999}, gui::EventType::Change),
                                           gui::controlEvent(gui::ControlId{999}, gui::EventType::Click),
                                           gui::controlEvent(gui::kNoControl, gui::EventType::RightClick),
                                           gui::commandEvent(gui::CommandId{1}), gui::commandEvent(gui::CommandId{2}),
                                           gui::commandEvent(gui::CommandId{28}),
                                           gui::commandEvent(gui::CommandId{999}), gui::commandEvent(gui::kNoCommand),
                                           gui::Event{}));

} // namespace
