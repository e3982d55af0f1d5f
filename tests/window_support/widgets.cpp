/*
 * Finds the running program's widgets by the object names that gui::objectName gives their ids,
 * and drives them as a user would in tests. Every lookup goes through widgetNamed, and the typed
 * helpers cast its result, so a missing or wrong-typed widget comes back as nullptr. The
 * *ThroughWindow helpers send input to the top-level QWindow, so modality applies to it. The
 * helpers return void so gtest's fatal ASSERT_NE can return from them.
 */
#include "window_support/widgets.h"

#include "app/ids.h"
#include "gui/object_names.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace testing_support {

QWidget* widgetNamed(const QString& name) {
    // A closed window's widgets may linger until their deferred deletion: the one shown counts.
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != name)
            continue;
        if (widget->isVisible())
            return widget;
        // Keeps the first hidden match, so later hidden duplicates never replace it.
        hidden = hidden ? hidden : widget;
    }
    return hidden;
}

QWidget* windowWidget(gui::WindowId id) {
    return widgetNamed(gui::objectName(id));
}

QWidget* controlWidget(gui::ControlId id) {
    return widgetNamed(gui::objectName(id));
}

QMenu* popupMenu(gui::MenuId id) {
    return qobject_cast<QMenu*>(widgetNamed(gui::objectName(id)));
}

QAction* menuItem(const QWidget* menu, gui::CommandId command) {
    // A null menu gives nullptr instead of a search.
    return menu ? menu->findChild<QAction*>(gui::objectName(command)) : nullptr;
}

QTableView* listView(gui::ControlId id) {
    return qobject_cast<QTableView*>(controlWidget(id));
}

QTableView* entryListView() {
    return listView(ids::kEntryList);
}

void clickControl(gui::ControlId id) {
    if (QWidget* control = controlWidget(id))
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void typeInto(gui::ControlId control, const QString& text) {
    QWidget* widget = controlWidget(control);
    // An editable combo box holds its text in its line edit; a non-editable one has none, so the
    // assertion below fails.
    if (auto* box = qobject_cast<QComboBox*>(widget))
        widget = box->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(edit, nullptr) << "control " << gui::idNumber(control) << " takes no typed text";
    // Clearing first makes insert replace the whole text instead of adding at the cursor.
    edit->clear();
    edit->insert(text);
}

QPoint listCellCentre(const QTableView* view, int row, int column) {
    return view->visualRect(view->model()->index(row, column)).center();
}

void clickListCell(QTableView* view, int row, int column, Qt::MouseButton button) {
    // Scrolling first keeps visualRect inside the viewport, so the click lands on the cell.
    view->scrollTo(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, listCellCentre(view, row, column));
}

void clickThroughWindow(QWidget* widget, QPoint point, Qt::MouseButton button) {
    QWidget* window = widget->window();
    ASSERT_NE(window->windowHandle(), nullptr) << "the window is not shown";
    // The QWindow overload takes window coordinates, hence mapTo.
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, widget->mapTo(window, point));
}

void keyThroughWindow(QWidget* window, Qt::Key key) {
    ASSERT_NE(window->windowHandle(), nullptr) << "the window is not shown";
    QTest::keyClick(window->windowHandle(), key);
}

void closeBoxThroughWindow(QWidget* window) {
    ASSERT_NE(window->windowHandle(), nullptr) << "the window is not shown";
    window->windowHandle()->close();
}

bool pointBelowLastRow(const QTableView* view, QPoint& point) {
    // For a viewport 200 pixels high, this tests (10, 197), just above its bottom edge. If no row
    // is there, the rows stop short of the bottom.
    point = QPoint(10, view->viewport()->height() - 3);
    return !view->indexAt(point).isValid();
}

} // namespace testing_support
