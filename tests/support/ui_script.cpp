/*
 * Runs queued steps from a 5 ms timer, so they fire inside whatever event loop is running, a modal
 * dialog's included. A step that returns false goes back to the front and is retried on the next
 * tick. The free functions find widgets by object name and act on them as a user would.
 */
#include "support/ui_script.h"

#include "gui/object_names.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace testing_support {

UiScript& UiScript::then(std::function<bool()> step) {
    steps_.push_back(std::move(step));
    return *this;
}

UiScript& UiScript::thenDo(std::function<void()> action) {
    return then([action] {
        action();
        return true;
    });
}

UiScript::~UiScript() {
    // Deleting the timer also drops its connection to the lambda that captures this.
    delete timer_;
}

void UiScript::start() {
    // A second start() replaces the old timer, so only one timer drives the queue.
    delete timer_;
    timer_ = new QTimer;
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (steps_.empty()) {
            // Once the timer has stopped, steps added later run only after another start().
            timer_->stop();
            return;
        }
        // Taken off first: a step may open a modal loop in which the next ticks must already go on.
        std::function<bool()> step = steps_.front();
        steps_.pop_front();
        if (!step())
            steps_.push_front(step);
    });
    timer_->start();
}

namespace {
QWidget* byName(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}
} // namespace

QWidget* windowWidget(gui::WindowId id) {
    return byName(gui::objectName(id));
}
QWidget* controlWidget(gui::ControlId id) {
    return byName(gui::objectName(id));
}

void clickControl(gui::ControlId id) {
    if (QWidget* control = controlWidget(id))
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void typeInto(gui::ControlId control, const QString& text) {
    QWidget* widget = controlWidget(control);
    if (auto* box = qobject_cast<QComboBox*>(widget))
        widget = box->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // An ASSERT returns from this void function on failure, so edit is never used while null.
    ASSERT_NE(edit, nullptr) << "control " << gui::idNumber(control) << " takes no typed text";
    edit->clear();
    edit->insert(text);
}

} // namespace testing_support
