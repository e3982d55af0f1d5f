#pragma once

#include "gui/id_types.h"

// The Farbinfo window: the selected entry's three colours in every notation, their contrasts and how they look
// with a colour-vision deficiency. Unlike the other secondary windows it leaves the main window its input and
// runs no loop of its own: it follows the list's selection, and its buttons come through the main loop.
namespace app {

// Opens the window for the selected entry, or brings it forward when it is open.
void openColourInfoWindow();

// Shows the selected entry in the window when the window is open; does nothing otherwise.
void refreshColourInfo();

// A click on one of the window's controls (a copy button, the closing button); false for any other control.
bool handleColourInfoControl(gui::ControlId control);

} // namespace app
