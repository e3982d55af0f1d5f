#include "gui/title_bar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace gui {

// Measured under a common window manager at its default theme: a bold title of about 12 points, wider spaced than
// the program's font, and an icon, three buttons and the frame's margins of about 28 pixels each.
int titleBarRoom(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSize(std::max(font.pointSize() + 2, 12));
    constexpr int kIconButtonsAndMargins = 5 * 28;
    return QFontMetrics(font).horizontalAdvance(title) + kIconButtonsAndMargins;
}

void keepTitleWhole(QWidget& window) {
    window.setMinimumWidth(std::max(window.minimumWidth(), titleBarRoom(window.windowTitle())));
}

} // namespace gui
