#include "window_support/ui_script.h"

#include "app/ids.h"
#include "gui/event_queue.h"
#include "gui/windows.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

// The secondary windows and the button that ends each one's loop.
struct SecondaryWindow {
    gui::WindowId window;
    gui::ControlId closeButton;
};
constexpr SecondaryWindow kSecondaryWindows[] = {
    {ids::kAboutWindow, ids::kAboutOkButton},
    {ids::kHelpWindow, ids::kHelpCloseButton},
    {ids::kNewEntryWindow, ids::kNewEntryCancel},
};

} // namespace

UiScript& UiScript::then(std::function<bool()> step) {
    steps_.push_back(std::move(step));
    return *this;
}

UiScript& UiScript::thenDo(std::function<void()> action) {
    return then([action] {
        action();
        return true;
    });
}

UiScript::~UiScript() {
    delete timer_;
}

void UiScript::start() {
    delete timer_;
    timer_ = new QTimer;
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
    runsUntil_.setRemainingTime(deadline_);
    timer_->start();
}

void UiScript::tick() {
    if (stopped_) {
        // Whatever the stop closes may open the next thing (a window's loop goes on after its dialog), so
        // the sweep goes on until nothing is left.
        if (closeOneWaitingThing())
            timer_->stop();
        return;
    }
    if (steps_.empty()) {
        timer_->stop();
        return;
    }
    if (runsUntil_.hasExpired()) {
        ADD_FAILURE() << "UI script: step " << stepsDone_ + 1 << " of " << stepsDone_ + steps_.size()
                      << " still waiting after " << deadline_.count() << " ms; closing what is open";
        stop();
        return;
    }
    runNextStep();
}

void UiScript::runNextStep() {
    // Taken off first: a step may open a modal loop in which the next ticks must already go on.
    std::function<bool()> step = steps_.front();
    steps_.pop_front();
    const int number = stepsDone_ + 1;
    const bool done = step();
    if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "UI script: stopped after step " << number << " failed; closing what is open";
        stop();
        return;
    }
    if (done)
        ++stepsDone_;
    else
        steps_.push_front(step);
}

void UiScript::stop() {
    stopped_ = true;
    if (closeOneWaitingThing())
        timer_->stop();
}

bool closeOneWaitingThing() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return false;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return false;
    }
    bool nothingOpen = true;
    for (const SecondaryWindow& secondary : kSecondaryWindows)
        if (gui::windowExists(secondary.window)) {
            gui::postEvent(gui::controlEvent(secondary.closeButton, gui::EventType::Click));
            nothingOpen = false;
        }
    return nothingOpen;
}

} // namespace testing_support
