#pragma once

#include "gui/id_types.h"

#include <QStringList>

// Files dropped on a window. A drop carrying local files (text/uri-list) is kept in a pending-drop store and
// raises the given command in the one event queue; whatever runs that command takes the files. Any other drop
// is refused. A drop that arrives while a secondary window waits is dropped with its command by that window's
// loop, and the next drop replaces it in the store.
namespace gui {

void acceptFileDrops(WindowId window, CommandId command);

// The files of the newest drop, once; empty when there is none.
QStringList takeDroppedFiles();

} // namespace gui
