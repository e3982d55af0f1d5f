/*
 * Maps window and control numbers to their Qt widgets. The lookups give nullptr for a number never
 * stored or whose widget Qt has since destroyed. forgetWindow() drops a window's entry, while a
 * control's entry is only emptied by its QPointer.
 */
#include "gui/registry.h"

#include "gui/object_names.h"

#include <QPalette>
#include <QPointer>
#include <map>

namespace gui::detail {
namespace {

// QPointer forgets a widget by itself when Qt destroys it with its window.
std::map<WindowId, QPointer<QWidget>> windows;
std::map<ControlId, QPointer<QWidget>> controls;

template <typename Id> QWidget* lookUp(const std::map<Id, QPointer<QWidget>>& table, Id id) {
    const auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.data();
}

} // namespace

void registerWindow(WindowId id, QWidget* window) {
    windows[id] = window;
}
void placeControl(ControlId id, QRect where, QWidget* control) {
    control->setObjectName(objectName(id));
    // The number stored on the widget lets code that holds only the widget, such as the focused
    // one, find its control.
    control->setProperty(kControlIdProperty, idNumber(id));
    control->setGeometry(where);
    control->show();
    controls[id] = control;
}
void forgetWindow(WindowId id) {
    windows.erase(id);
}
QWidget* windowWidget(WindowId id) {
    return lookUp(windows, id);
}
QWidget* controlWidget(ControlId id) {
    return lookUp(controls, id);
}

void keepSelectionVisibleWithoutFocus(QWidget* control) {
    QPalette palette = control->palette();
    // Copying the active highlight colours into the inactive group makes an unfocused control draw
    // its selection unchanged.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    control->setPalette(palette);
}

QWidget* clientArea(WindowId windowId) {
    QWidget* window = windowWidget(windowId);
    return window ? window->findChild<QWidget*>(QStringLiteral("client"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace gui::detail
