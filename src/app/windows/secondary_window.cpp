/*
 * Closes a secondary window and then, in order: activates the main window, runs the optional hook,
 * and focuses the entry list.
 */
#include "app/windows/secondary_window.h"

#include "app/ids.h"
#include "gui/controls.h"
#include "gui/windows.h"

namespace app {

void closeSecondaryWindow(gui::WindowId window, const std::function<void()>& beforeFocus) {
    gui::closeWindow(window);
    gui::activateWindow(ids::kMainWindow);
    // An empty hook is skipped.
    if (beforeFocus)
        beforeFocus();
    gui::setFocus(ids::kEntryList);
}

} // namespace app
