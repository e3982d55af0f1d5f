#pragma once

#include "gui/id_types.h"

#include <QPoint>
#include <QSize>
#include <QString>

// Top-level windows, named by number. A window's close box and size changes only raise events; the program
// decides what they mean.
namespace gui {

enum class WindowStyle {
    Sizable,     // title bar, system menu, close, minimise and maximise boxes, sizing border
    TitleBarOnly // no close box, no system menu, fixed size
};

struct Placement {
    enum Kind { CentredOnScreen, CentredOverActive } kind = CentredOnScreen;
    QPoint whenNoneActive; // where a window centred over the active one goes when none is active
    bool centreOnScreenWhenNoneActive = false;
};

// A secondary window stays in front of its owner, and the owner takes no input while it is open (it is not
// greyed out), so nothing behind the window can change what the window's actions read; a window that only shows
// what the owner has selected may leave it its input instead. Its close box, where a window manager draws one
// anyway, and the Escape key do what its closing button does.
struct Secondary {
    WindowId owner = kNoWindow;
    ControlId closingButton = kNoControl;
    // A window that only shows what the owner has selected may leave the owner its input, so it can follow the
    // selection; its buttons then reach the owner's loop.
    bool ownerTakesInput = false;
};

// Creates and shows a window with the given inner size. False when it cannot be made.
bool openWindow(WindowId id, const QString& title, QSize innerSize, WindowStyle style, Placement placement,
                Secondary secondary = {});

// Destroys the window and all its controls; raises no event.
void closeWindow(WindowId id);
void closeAllWindows();
bool windowExists(WindowId id);

// The inner size, a menu bar included.
QSize windowInnerSize(WindowId id);
void setWindowInnerSize(WindowId id, QSize size);
QPoint windowPosition(WindowId id);

void activateWindow(WindowId id);
bool isActiveWindow(WindowId id);

} // namespace gui
