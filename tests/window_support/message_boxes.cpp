/*
 * Every 10 ms, the timer looks for an active modal message box, records its title and text, and
 * accepts it.
 */
#include "window_support/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace testing_support {

MessageBoxAnswerer::MessageBoxAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen_ << box->windowTitle() + u'/' + box->text();
            box->accept();
        }
    });
    timer_.start();
}

} // namespace testing_support
