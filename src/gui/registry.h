#pragma once

#include "gui/id_types.h"

#include <QRect>
#include <QWidget>

// Inside the toolkit layer: which Qt widget stands behind a window or control number.
namespace gui::detail {

void registerWindow(WindowId id, QWidget* window);

// The property that carries a control's number, so the focus can be traced back to its control.
inline const char* const kControlIdProperty = "tessora_control";
// The property that marks a window's default button, which Return and Enter press. QPushButton's own default
// flag acts only in a dialog, and outside one it is lost once another button has had the focus.
inline const char* const kPressedByEnterProperty = "tessora_pressed_by_enter";

// Names, places, shows and registers a control created in a window's client area.
void placeControl(ControlId id, QRect where, QWidget* control);
void forgetWindow(WindowId id);

// The selected text or row keeps its active highlight when the control loses the focus.
void keepSelectionVisibleWithoutFocus(QWidget* control);

// nullptr when the id names nothing that exists (any more).
QWidget* windowWidget(WindowId id);
QWidget* controlWidget(ControlId id);

// The area of a window that its controls are placed in: below the menu bar, if it has one.
QWidget* clientArea(WindowId windowId);

template <typename T> T* controlAs(ControlId id) {
    return dynamic_cast<T*>(controlWidget(id));
}

} // namespace gui::detail
