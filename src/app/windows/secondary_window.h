#pragma once

#include "gui/id_types.h"

#include <functional>

// Leaving a window opened over the main window (about, help, new entry).
namespace app {

// Closes 'window' and hands the main window back: active, with the focus in the entry list, so the keyboard
// works on the list at once. 'beforeFocus' runs once the main window is active and before the list takes the
// focus: the new-entry window refills the list there, so the focus lands on the new contents.
void closeSecondaryWindow(gui::WindowId window, const std::function<void()>& beforeFocus = {});

} // namespace app
