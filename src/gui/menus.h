#pragma once

#include "gui/id_types.h"

#include <QPoint>
#include <QString>

// Menus named by number: a window's menu bar and pop-up menus. Every item raises a command event when
// chosen; items show 16 × 16 icons (an empty image shows none), "&" marks a mnemonic and the text after
// "\t" stands right-aligned as a key hint. Typing a mnemonic letter carries out the first item from the top
// that marks it, even when a later item marks the same letter.
namespace gui {

bool createMenuBar(WindowId window, MenuId menu);
bool createPopupMenu(MenuId menu);

// Items added between these two go into a sub-menu (a menu-bar title, or a pop-up's sub-menu).
void beginSubMenu(MenuId menu, const QString& title);
void endSubMenu(MenuId menu);

void addMenuItem(MenuId menu, CommandId command, const QString& label, ImageId image);
void addMenuSeparator(MenuId menu);

// Greys out an item of the menu (or shows it usable again): one whose command has nothing to do now.
void setMenuItemEnabled(MenuId menu, CommandId command, bool enabled);

// Opens a pop-up menu with its top-left corner at a screen position and returns once it has closed.
void showPopupMenu(MenuId menu, QPoint topLeft);

QPoint mousePosition();

// Destroys pop-up menus (menu bars go with their windows).
void freeAllMenus();

// A keyboard shortcut of a window that matches exactly the given key: a bare key (Qt::Key_F1) only without
// Shift, Ctrl or Alt, a combination ((Qt::CTRL | Qt::Key_Z).toCombined()) only with those modifiers.
void addShortcut(WindowId window, int key, CommandId command);
// The same for one control: the key raises the command only while that control has the keyboard focus.
void addControlShortcut(ControlId control, int key, CommandId command);

} // namespace gui
