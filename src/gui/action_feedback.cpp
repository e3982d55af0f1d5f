#include "gui/action_feedback.h"

#include "gui/list_view.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>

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
    unsigned notes = 0;
};

Stretch stretch;

bool elapsed(Clock::time_point since, Clock::time_point now, int ms) {
    return now - since >= std::chrono::milliseconds(ms);
}

// Paints without taking any event: repaint() paints and flushes at once. The first pass of an action paints
// every shown window whole, so whatever was left to paint when the action began (the area a closed dialog
// uncovered, an expose event waiting in the queue with the input) is painted too. Later passes paint only what
// the rows appended since changed, for painting text is not cheap.
void paintPass(bool whole) {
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
    if (elapsed(stretch.lastPaint, now, stretch.passes == 0 ? kFirstPaintMs : kPaintIntervalMs)) {
        paintPass(stretch.passes == 0);
        ++stretch.passes;
        stretch.lastPaint = Clock::now();
    }
}

} // namespace detail
} // namespace gui
