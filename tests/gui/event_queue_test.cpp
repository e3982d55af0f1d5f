/*
 * Checks the program's event queue, which is a single queue for the whole process. Events leave
 * oldest first, and an event equal to the newest waiting one is folded into it. Polling and
 * waiting also run Qt's pending work, and waiting for given controls drops whatever lies before
 * their event. Because the queue outlives each test, every test starts and ends by discarding it.
 */
#include "app/ids.h"
#include "gui/event_queue.h"

#include "window_support/event_printing.h"
#include "window_support/queued_events.h"
#include <QTimer>

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using gui::EventType;
using testing_support::takeQueuedEvents;

class EventQueue : public ::testing::Test {
protected:
    // Discarding on both sides keeps one test's events out of the next, even when an ASSERT ends a
    // test early.
    void SetUp() override { gui::discardQueuedEvents(); }
    void TearDown() override { gui::discardQueuedEvents(); }
};

TEST_F(EventQueue, HandsEventsOutOldestFirst) {
    // These five events all differ, so no folding happens and all five are queued.
    const std::vector<gui::Event> posted{
        gui::commandEvent(ids::kCmdSearch), gui::controlEvent(ids::kEntryList, EventType::Change),
        gui::sizeEvent(ids::kMainWindow), gui::closeEvent(ids::kAboutWindow), gui::commandEvent(ids::kCmdFunctionMenu)};
    for (const gui::Event& event : posted)
        gui::postEvent(event);
    EXPECT_EQ(gui::queuedEventCount(), 5);
    // waitEvent hands out only the oldest event; the other four stay, in order.
    EXPECT_EQ(gui::waitEvent(), posted[0]);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>(posted.begin() + 1, posted.end()));
    EXPECT_EQ(gui::queuedEventCount(), 0);
}

// Only an event equal to the newest waiting one is folded; what lies further back does not count.
struct FoldCase {
    const char* name;
    std::vector<gui::Event> posted;
    std::vector<gui::Event> queued;
};

// Deriving from EventQueue means each case also starts and ends with an empty queue.
class EventFolding : public EventQueue, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(EventFolding, KeepsOnlyWhatDiffersFromTheNewest) {
    for (const gui::Event& event : GetParam().posted)
        gui::postEvent(event);
    EXPECT_EQ(gui::queuedEventCount(), int(GetParam().queued.size()));
    EXPECT_EQ(takeQueuedEvents(), GetParam().queued);
}

// Two window sizes, two event types on one control and one type on another control: each pair
// differs in exactly one part.
const gui::Event kSize0 = gui::sizeEvent(ids::kMainWindow);
const gui::Event kSize1 = gui::sizeEvent(ids::kAboutWindow);
const gui::Event kChange0 = gui::controlEvent(ids::kEntryList, EventType::Change);
const gui::Event kRight0 = gui::controlEvent(ids::kEntryList, EventType::RightClick);
const gui::Event kChange1 = gui::controlEvent(ids::kCategoryFilter, EventType::Change);

// In SizeEventsOfTwoWindows the second kSize1 folds into the newest kSize1. The final kSize0
// stays, because the newest event by then is kSize1.
INSTANTIATE_TEST_SUITE_P(
    Bursts, EventFolding,
    ::testing::Values(FoldCase{"SizeBurstOfOneWindow", {kSize0, kSize0, kSize0, kSize0}, {kSize0}},
                      FoldCase{"SizeEventsOfTwoWindows", {kSize0, kSize1, kSize1, kSize0}, {kSize0, kSize1, kSize0}},
                      FoldCase{"EqualButNotNewest", {kChange0, kRight0, kChange0}, {kChange0, kRight0, kChange0}},
                      FoldCase{"ChangeThenRightClick", {kChange0, kRight0}, {kChange0, kRight0}},
                      FoldCase{"SameTypeOtherControl", {kChange0, kChange1, kChange1}, {kChange0, kChange1}},
                      FoldCase{"CommandRepeated",
                               {gui::commandEvent(ids::kCmdAbout), gui::commandEvent(ids::kCmdAbout),
                                gui::commandEvent(ids::kCmdHelp)},
                               {gui::commandEvent(ids::kCmdAbout), gui::commandEvent(ids::kCmdHelp)}},
                      FoldCase{"CloseAfterSizeOfSameWindow",
                               {kSize0, gui::closeEvent(ids::kMainWindow)},
                               {kSize0, gui::closeEvent(ids::kMainWindow)}}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

TEST_F(EventQueue, FoldsAgainstTheNewestEvenAfterTheOldestWasTaken) {
    gui::postEvent(kSize0);
    gui::postEvent(kChange0);
    EXPECT_EQ(gui::waitEvent(), kSize0);
    // The change event is now both oldest and newest: a second one folds into it.
    gui::postEvent(kChange0);
    EXPECT_EQ(gui::queuedEventCount(), 1);
    EXPECT_EQ(gui::waitEvent(), kChange0);
    // With the queue empty nothing is waiting to fold into.
    gui::postEvent(kChange0);
    EXPECT_EQ(gui::queuedEventCount(), 1);
}

TEST_F(EventQueue, PollOnAnEmptyQueueGivesNothing) {
    EXPECT_FALSE(gui::pollEvent().has_value());
    EXPECT_EQ(gui::queuedEventCount(), 0);
}

TEST_F(EventQueue, DiscardEmptiesTheQueue) {
    gui::postEvent(kSize0);
    gui::postEvent(kChange0);
    gui::discardQueuedEvents();
    EXPECT_EQ(gui::queuedEventCount(), 0);
    EXPECT_FALSE(gui::pollEvent().has_value());
    // A discarded event leaves nothing behind to fold into.
    gui::postEvent(kChange0);
    EXPECT_EQ(gui::queuedEventCount(), 1);
}

TEST_F(EventQueue, WaitReturnsAnEventPostedWhileItBlocks) {
    // The timer fires after 20 ms only if waitEvent keeps Qt's event loop running while it blocks;
    // otherwise the test hangs.
    QTimer::singleShot(20, [] { gui::postEvent(gui::commandEvent(ids::kCmdQuit)); });
    EXPECT_EQ(gui::waitEvent(), gui::commandEvent(ids::kCmdQuit));
    EXPECT_EQ(gui::queuedEventCount(), 0);
}

TEST_F(EventQueue, WaitingForControlsDropsEverythingElseOnTheWay) {
    const gui::Event awaited = gui::controlEvent(ids::kNewEntryOk, EventType::Click);
    for (const gui::Event& event :
         {kSize0, gui::commandEvent(ids::kCmdQuit), gui::closeEvent(ids::kMainWindow), kChange0,
          gui::controlEvent(ids::kNewEntryCancel, EventType::Change), awaited, kChange1})
        gui::postEvent(event);
    // kSize0, the quit command, the close and kChange0 (from kEntryList) are all dropped. The
    // change of kNewEntryCancel is the first event from a listed control, so it is returned even
    // though it is not a click.
    EXPECT_EQ(gui::waitForControlEvent({ids::kNewEntryCancel, ids::kNewEntryOk}),
              gui::controlEvent(ids::kNewEntryCancel, EventType::Change));
    // Only kNewEntryOk is listed now, and awaited is the next event waiting.
    EXPECT_EQ(gui::waitForControlEvent({ids::kNewEntryOk}), awaited);
    // What came after the awaited event is still there.
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{kChange1});
}

TEST_F(EventQueue, PollDeliversWhatQtHasPending) {
    // A zero timer is Qt's own pending work; one poll must run it and hand out what it posted.
    QTimer::singleShot(0, [] { gui::postEvent(gui::closeEvent(ids::kMainWindow)); });
    // The queue is empty before this call, so the close event can only come from the timer that
    // pollEvent runs.
    const std::optional<gui::Event> event = gui::pollEvent();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(*event, gui::closeEvent(ids::kMainWindow));
}

} // namespace
