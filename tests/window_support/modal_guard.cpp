/*
 * Every 20 ms, closes the active modal widget and records it, unless an Expected token is alive or
 * the widget is a secondary window. The destructor fails the test when anything was recorded.
 */
#include "window_support/modal_guard.h"

#include "app/ids.h"
#include "gui/object_names.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace testing_support {

UnexpectedModalGuard::UnexpectedModalGuard() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeUnexpected(); });
    timer_.start();
}

UnexpectedModalGuard::~UnexpectedModalGuard() {
    EXPECT_TRUE(closed_.isEmpty()) << "unexpected dialogs: " << closed_.join(u'|').toStdString();
}

namespace {

// The program's secondary windows are modal too, but they are what the test opened, not a surprise.
bool isSecondaryWindow(const QWidget* modal) {
    for (gui::WindowId window : {ids::kAboutWindow, ids::kHelpWindow, ids::kNewEntryWindow})
        if (modal->objectName() == gui::objectName(window))
            return true;
    return false;
}

} // namespace

void UnexpectedModalGuard::closeUnexpected() {
    QWidget* modal = QApplication::activeModalWidget();
    // expecting_ counts the live Expected tokens, and any positive count leaves every dialog to
    // the test.
    if (!modal || expecting_ > 0 || isSecondaryWindow(modal))
        return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    closed_ << modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : modal->objectName());
    // Rejecting a QDialog makes its exec loop return. Any other modal widget is closed instead.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace testing_support
