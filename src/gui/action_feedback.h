#pragma once

// What the user sees while one action runs. The program does all its work on the one thread that also paints,
// and an action (a fill of a million rows, a search) runs to its end before the next event is taken. So that the
// window does not look frozen meanwhile:
// - once an action has run for kBusyCursorMs, the busy cursor shows until it returns;
// - during a long list fill the window is painted every so often, the rows stored so far included, by passes
//   that only paint: no input, timer or posted event of Qt's is delivered in them, so nothing reaches the event
//   queue, and input made meanwhile waits in the window system's queue until the action has returned.
// Both are checked only where long work reports progress (detail::noteProgress), so they cost no timer.
namespace gui {

constexpr int kBusyCursorMs = 150;
constexpr int kFirstPaintMs = 50;
constexpr int kPaintIntervalMs = 100;
// While a window shown during the action is not on the screen yet, it is looked for this often, so that it is
// painted, the rows so far included, right after it appears.
constexpr int kExposureCheckMs = 10;

// Held by the dispatch of each event: the action's clock starts here, and its busy cursor goes at the end.
class ActionScope {
public:
    ActionScope();
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;
};

// The action waits for something outside the program (a lock another program holds on the collection): the busy
// cursor shows at once, and the window goes on being painted while the wait lasts.
void noteWaiting();

// Long work outside the toolkit's own loops (a statement SQLite runs for long) reports here every millisecond or
// so: the same paint-only passes and busy cursor as a long list fill. Each call reads the clock.
void noteLongWork();

// Paints the windows now if an action runs, by the same paint-only pass: for a wait that reports no progress of
// its own (a commit running on another thread), called every few tens of milliseconds.
void paintNow();

} // namespace gui

namespace gui::detail {

// Starts the action's clock unless it already runs (a fill started without a dispatch: start-up, tests).
void beginActionStretch();

// The program waits for the user from here on (a toolkit pass that takes input, a modal dialog): the clock stops
// and the busy cursor goes.
void endActionStretch();

// Long work calls this often (each row of a fill); it reads the clock only now and then, and paints or shows the
// busy cursor when due.
void noteProgress();

// While one of these lives, a modal dialog or menu waits for the user: the stretch before it has ended, and a
// new one starts once it is answered.
class WaitingForUser {
public:
    WaitingForUser() { endActionStretch(); }
    ~WaitingForUser() { beginActionStretch(); }
    WaitingForUser(const WaitingForUser&) = delete;
    WaitingForUser& operator=(const WaitingForUser&) = delete;
};

} // namespace gui::detail
