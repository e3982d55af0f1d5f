#include "gui/event_queue.h"

#include "gui/action_feedback.h"
#include "gui/list_view.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <deque>

namespace gui {
namespace {

std::deque<Event> queue;

// One pass of Qt's own events. Rows appended by a fill are shown to the view in one step first, before Qt
// gets to paint or deliver input.
void toolkitPass(QEventLoop::ProcessEventsFlags flags) {
    // Qt is about to deliver input: whatever action ran is over, or waits for the user.
    detail::endActionStretch();
    publishPendingListRows();
    QCoreApplication::processEvents(flags);
    // Deferred deletions only run from an event loop's own pass; the program has none of Qt's loops.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<Event> takeOldest() {
    if (queue.empty())
        return std::nullopt;
    Event event = queue.front();
    queue.pop_front();
    return event;
}

} // namespace

Event controlEvent(ControlId control, EventType type) {
    return {EventKind::Control, kNoWindow, control, type, kNoCommand};
}
Event commandEvent(CommandId command) {
    return {EventKind::Command, kNoWindow, kNoControl, EventType::None, command};
}
Event sizeEvent(WindowId window) {
    return {EventKind::Size, window, kNoControl, EventType::None, kNoCommand};
}
Event closeEvent(WindowId window) {
    return {EventKind::Close, window, kNoControl, EventType::None, kNoCommand};
}

void postEvent(const Event& event) {
    if (!queue.empty() && queue.back() == event)
        return;
    queue.push_back(event);
}

Event waitEvent() {
    while (queue.empty())
        toolkitPass(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return *takeOldest();
}

Event waitForControlEvent(std::initializer_list<ControlId> controls) {
    for (;;) {
        const Event event = waitEvent();
        if (event.kind != EventKind::Control)
            continue;
        for (ControlId control : controls)
            if (event.control == control)
                return event;
    }
}

std::optional<Event> pollEvent() {
    if (queue.empty())
        processPendingToolkitEvents();
    return takeOldest();
}

void processPendingToolkitEvents() {
    toolkitPass(QEventLoop::AllEvents);
}

int queuedEventCount() {
    return int(queue.size());
}

void discardQueuedEvents() {
    queue.clear();
}

} // namespace gui
