#pragma once

#include "gui/event_queue.h"
#include "support/working_folder.h"

#include <QStringList>
#include <functional>

// Runs the real program inside a test: start-up in a temporary working folder, events through the real
// dispatch, shutdown at the end.
namespace testing_support {

class Program {
public:
    // Prepares the working folder (icon set, help, the given collection unless 'withCollection' is false),
    // then runs the program's start-up.
    explicit Program(const std::vector<Entry>& entries = {}, bool withCollection = true);
    ~Program();

    WorkingFolder& folder() { return folder_; }
    // The message boxes start-up showed (and the test closed): "title/text" each. Only a start-up without a
    // collection is expected to show one; any other start-up that shows a box fails the test.
    const QStringList& startUpMessages() const { return startUpMessages_; }

    // Dispatches queued events (after letting Qt deliver its own) until none is left, like the main loop;
    // 'afterEach' sees each event right after its dispatch. A queue that does not run dry fails the test.
    void settle(const std::function<void(const gui::Event&)>& afterEach = {});

private:
    WorkingFolder folder_;
    QStringList startUpMessages_;
};

} // namespace testing_support
