#pragma once

#include <QString>

class QWidget;

// Room for a window's title: a window manager draws it bold and often a little larger than the program's font,
// beside an icon and three buttons. A dialog sized by its contents alone would show "Palette…rtieren".
namespace gui {

// The width the title bar needs for this title.
int titleBarRoom(const QString& title);

// Makes the window at least that wide for its own title.
void keepTitleWhole(QWidget& window);

} // namespace gui
