/*
 * Prepares the working folder and starts the program while a MessageBoxAnswerer dismisses any
 * start-up boxes, then shuts the program down on destruction. settle stands in for the main loop.
 */
#include "window_support/program.h"

#include "app/dispatch.h"
#include "app/startup.h"
#include "window_support/message_boxes.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace testing_support {

Program::Program(const std::vector<Entry>& entries, bool withCollection) {
    folder_.copyAssets();
    if (withCollection)
        folder_.createCollection(entries);
    // Clears the queue before start-up, so stale events are not dispatched into this program.
    gui::discardQueuedEvents();
    MessageBoxAnswerer answerer;
    app::startUp();
    startUpMessages_ = answerer.seen();
    if (withCollection) {
        EXPECT_TRUE(startUpMessages_.isEmpty()) << startUpMessages_.join(u'|').toStdString();
    }
}

Program::~Program() {
    app::shutDown();
    gui::discardQueuedEvents();
}

void Program::settle(const std::function<void(const gui::Event&)>& afterEach) {
    // A queue that keeps refilling fails the test after this many events instead of spinning
    // forever.
    constexpr int kMostEvents = 1000;
    for (int pass = 0; pass < kMostEvents; ++pass) {
        const std::optional<gui::Event> event = gui::pollEvent();
        if (!event)
            return;
        app::dispatchEvent(*event);
        if (afterEach)
            afterEach(*event);
    }
    ADD_FAILURE() << "the event queue does not run dry";
}

} // namespace testing_support
