#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>

// Drives a window that runs its own loop (the new-entry, about and help windows, modal dialogs): the steps
// run one after another from a timer, which fires inside whatever loop is waiting at the moment. A step
// returns false to be tried again on the next tick (to wait for a window or dialog to appear).
//
// A script never leaves a test hanging in such a loop: when a step fails fatally (an ASSERT inside it) or the
// deadline passes, it stops, closes the open modal dialog or pop-up menu and presses the close button of the
// open secondary window, so the loop returns and the test ends with its failure. A step with a non-fatal
// failure (EXPECT) goes on as written; if that leaves it waiting, the deadline ends it.
namespace testing_support {

class UiScript {
public:
    static constexpr std::chrono::milliseconds kDefaultDeadline{20'000};

    UiScript() = default;
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;
    ~UiScript();

    UiScript& then(std::function<bool()> step);
    // Convenience for a step that always completes.
    UiScript& thenDo(std::function<void()> action);
    // How long the steps may take from start() on.
    void setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
    void start();
    // Every step ran, and the script was not stopped.
    bool finished() const { return steps_.empty() && !stopped_; }

private:
    void tick();
    void runNextStep();
    void stop();

    std::deque<std::function<bool()>> steps_;
    QTimer* timer_ = nullptr;
    std::chrono::milliseconds deadline_ = kDefaultDeadline;
    QDeadlineTimer runsUntil_;
    int stepsDone_ = 0;
    bool stopped_ = false;
};

// Closes one thing that waits for the user: the active modal dialog, else the active pop-up menu, else it
// presses the close button of each open secondary window (once per call). True when nothing was open.
bool closeOneWaitingThing();

// The active modal dialog once it is also the active window, else null. Keys are meant for it only then: until the
// window system has activated it, focus (and with it a shortcut of the window below, such as Return on the entry
// list) is still elsewhere, so a key sent to the dialog early can be taken by that shortcut instead.
inline QWidget* modalTakingKeys() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isActiveWindow() ? modal : nullptr;
}

// A step that waits for a modal dialog of the given type and lets 'answer' handle it.
template <typename Dialog> std::function<bool()> answerModal(std::function<void(Dialog*)> answer) {
    return [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return false;
        answer(dialog);
        return true;
    };
}

} // namespace testing_support
