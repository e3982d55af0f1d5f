/*
 * Drains the gui event queue into a vector, in the order pollEvent returns the events.
 */
#include "window_support/queued_events.h"

namespace testing_support {

std::vector<gui::Event> takeQueuedEvents() {
    std::vector<gui::Event> events;
    while (const std::optional<gui::Event> event = gui::pollEvent())
        events.push_back(*event);
    return events;
}

std::vector<gui::Event> takeQueuedEventsAsTheyAre() {
    std::vector<gui::Event> events;
    // The count is read once, so only the events queued before the call are taken.
    for (int count = gui::queuedEventCount(); count > 0; --count)
        events.push_back(*gui::pollEvent());
    return events;
}

} // namespace testing_support
