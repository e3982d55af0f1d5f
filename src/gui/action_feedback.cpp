#include "gui/action_feedback.h"

#include "gui/list_view.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <vector>

namespace gui {
namespace {

using Clock = std::chrono::steady_clock;

// Reading the clock costs about as much as storing a row, so it is read once per this many progress notes.
constexpr unsigned kNotesPerClockRead = 256;

struct Stretch {
    bool running = false;
    Clock::time_point start;
    Clock::time_point lastPaint; // or the start, before the first pass
    int passes = 0;
    bool busyCursor = false;
    bool awaitingExposure = false; // a shown window was not on the screen yet at the last pass
    unsigned notes = 0;
};

Stretch stretch;

bool elapsed(Clock::time_point since, Clock::time_point now, int ms) {
    return now - since >= std::chrono::milliseconds(ms);
}

// A window shown but not on the screen yet: the window system exposes it only through an event of its own.
// A minimised window is not waited for.
bool awaitsExposure(const QWidget* window) {
    return window->isVisible() && !window->isMinimized() && window->windowHandle() &&
           !window->windowHandle()->isExposed();
}

bool anyWindowAwaitsExposure() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), awaitsExposure);
}

// A window shown during the action itself (start-up's main window, shown just before its list is filled) would
// stay black until the action returns: the event that puts it on the screen waits in the window system's queue
// with the input. While such a window waits, a pass takes the window system's events other than input, so the
// window is painted at the first pass after it appears. Input still waits; anything else those events cause
// (the window's size event) waits in the program's queue until the action has returned. True when a window
// that waited came on the screen.
bool takeExposures() {
    std::vector<QPointer<QWidget>> waiting;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (awaitsExposure(window))
            waiting.emplace_back(window);
    if (waiting.empty())
        return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return std::any_of(waiting.begin(), waiting.end(),
                       [](const QPointer<QWidget>& window) { return window && !awaitsExposure(window); });
}

// Paints without taking any event (but the window system's, while a window waits to come on the screen):
// repaint() paints and flushes at once. The first pass of an action paints
// every shown window whole, so whatever was left to paint when the action began (the area a closed dialog
// uncovered, an expose event waiting in the queue with the input) is painted too. Later passes paint only what
// the rows appended since changed, for painting text is not cheap.
void paintPass(bool whole) {
    whole = takeExposures() || whole;
    detail::showListRowsSoFar(!whole);
    if (!whole)
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
            window->repaint();
}

} // namespace

ActionScope::ActionScope() {
    detail::endActionStretch();
    detail::beginActionStretch();
}

ActionScope::~ActionScope() {
    detail::endActionStretch();
}

namespace detail {

void beginActionStretch() {
    if (stretch.running)
        return;
    stretch.running = true;
    stretch.start = stretch.lastPaint = Clock::now();
    stretch.passes = 0;
    stretch.awaitingExposure = false;
}

void endActionStretch() {
    stretch.running = false;
    if (stretch.busyCursor) {
        QApplication::restoreOverrideCursor();
        stretch.busyCursor = false;
    }
}

void noteProgress() {
    if (!stretch.running || ++stretch.notes % kNotesPerClockRead != 0)
        return;
    const Clock::time_point now = Clock::now();
    if (!stretch.busyCursor && elapsed(stretch.start, now, kBusyCursorMs)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        stretch.busyCursor = true;
    }
    const int due = stretch.passes == 0        ? kFirstPaintMs
                    : stretch.awaitingExposure ? kExposureCheckMs
                                               : kPaintIntervalMs;
    if (elapsed(stretch.lastPaint, now, due)) {
        paintPass(stretch.passes == 0);
        ++stretch.passes;
        stretch.awaitingExposure = anyWindowAwaitsExposure();
        stretch.lastPaint = Clock::now();
    }
}

} // namespace detail

void noteWaiting() {
    detail::beginActionStretch();
    if (!stretch.busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        stretch.busyCursor = true;
    }
    stretch.notes = kNotesPerClockRead - 1; // the next note reads the clock, so a paint that is due happens now
    detail::noteProgress();
}

void paintNow() {
    if (!stretch.running)
        return;
    paintPass(stretch.passes == 0);
    ++stretch.passes;
    stretch.awaitingExposure = anyWindowAwaitsExposure();
    stretch.lastPaint = Clock::now();
}

void noteLongWork() {
    stretch.notes = kNotesPerClockRead - 1; // called seldom: every call reads the clock
    detail::noteProgress();
}

} // namespace gui
