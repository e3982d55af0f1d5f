#pragma once

#include "gui/id_types.h"

#include <QString>

// The Qt object name behind every numbered window, control, menu and menu item ("control_0", "command_27"…).
// Tests find the real widgets by these names, so they are made here and nowhere else.
namespace gui {

QString objectName(WindowId id);
QString objectName(ControlId id);
QString objectName(MenuId id);
QString objectName(CommandId id);

} // namespace gui
