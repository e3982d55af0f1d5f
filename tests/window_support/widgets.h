#pragma once

#include "gui/id_types.h"

#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QTableView;
class QWidget;

// The real widgets behind the program's numbers, found by the object names the toolkit layer gives them
// (gui::objectName), and what a user does to them.
namespace testing_support {

// The widget with that object name, a visible one first; nullptr when there is none.
QWidget* widgetNamed(const QString& name);

QWidget* windowWidget(gui::WindowId id);
QWidget* controlWidget(gui::ControlId id);
QMenu* popupMenu(gui::MenuId id);
// The menu item that raises a command, searched below 'menu'.
QAction* menuItem(const QWidget* menu, gui::CommandId command);

// The entry list of the main window (or any list view control).
QTableView* listView(gui::ControlId id);
QTableView* entryListView();

// A left click in the middle of a control.
void clickControl(gui::ControlId id);

// Replaces the text of a one-line field or editable drop-down box as if typed (QTest cannot type a tab).
void typeInto(gui::ControlId control, const QString& text);

// Clicks the middle of a cell, scrolled into view first.
void clickListCell(QTableView* view, int row, int column, Qt::MouseButton button = Qt::LeftButton);
QPoint listCellCentre(const QTableView* view, int row, int column);

// Input through the window system, as a real mouse or keyboard gives it: a window that a modal window blocks
// does not get it (QTest's widget overloads would hand it to the widget directly).
void clickThroughWindow(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void keyThroughWindow(QWidget* window, Qt::Key key);
// What the window manager's close box does.
void closeBoxThroughWindow(QWidget* window);

// A point inside the list below its last row, or nothing when the rows fill the list.
bool pointBelowLastRow(const QTableView* view, QPoint& point);

} // namespace testing_support
