/*
 * Checks every 20 ms for a modal widget that the test did not announce, closes it and records its
 * title with its text or object name. The destructor fails the test if any was closed.
 */
#include "support/modal_guard.h"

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

void UnexpectedModalGuard::closeUnexpected() {
    QWidget* modal = QApplication::activeModalWidget();
    // While expecting_ is above zero, modals are left open for the test's own answers.
    if (!modal || expecting_ > 0)
        return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    closed_ << modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : modal->objectName());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace testing_support
