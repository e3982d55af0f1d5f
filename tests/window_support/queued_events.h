#pragma once

#include "gui/event_queue.h"

#include <vector>

// Taking what an action queued, oldest first; the queue is empty afterwards.
namespace testing_support {

// Lets Qt deliver what it has pending first (a click's signals, a zero timer), as the program's loop would.
std::vector<gui::Event> takeQueuedEvents();

// Exactly what is queued now, without letting Qt add anything.
std::vector<gui::Event> takeQueuedEventsAsTheyAre();

} // namespace testing_support
