#include "gui/title_bar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace gui {

int titleBarRoom(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSize(std::max(font.pointSize(), 10));
    constexpr int kIconAndButtons = 4 * 24; // about 24 pixels each
    return QFontMetrics(font).horizontalAdvance(title) + kIconAndButtons;
}

void keepTitleWhole(QWidget& window) {
    window.setMinimumWidth(std::max(window.minimumWidth(), titleBarRoom(window.windowTitle())));
}

} // namespace gui
