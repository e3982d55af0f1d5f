#pragma once

#include "gui/event_queue.h"
#include "support/working_folder.h"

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

    // Dispatches queued events (after letting Qt deliver its own) until none is left, like the main loop;
    // 'afterEach' sees each event right after its dispatch. A queue that does not run dry fails the test.
    void settle(const std::function<void(const gui::Event&)>& afterEach = {});

private:
    WorkingFolder folder_;
};

} // namespace testing_support
