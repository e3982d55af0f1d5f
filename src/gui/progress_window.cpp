#include "gui/progress_window.h"

#include "gui/action_feedback.h"
#include "gui/title_bar.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>

namespace gui {
namespace {

// Reading the clock costs about as much as one entry; it is read once per this many calls.
constexpr unsigned kCallsPerClockRead = 64;
// How often the count and the cancel button are looked after while the dialog shows.
constexpr int kUpdateMs = 50;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

ProgressWindow::ProgressWindow(QString title, QString label, QString cancelText, qint64 maximum)
    : title_(std::move(title)), label_(std::move(label)), cancelText_(std::move(cancelText)), maximum_(maximum),
      startedMs_(nowMs()) {}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::advance(qint64 done) {
    detail::noteProgress(); // the paint-only passes and the busy cursor of a long action
    if (cancelled_ || ++calls_ % kCallsPerClockRead != 0)
        return !cancelled_;
    const qint64 now = nowMs();
    if (!dialog_ && now - startedMs_ >= kBusyCursorMs)
        show();
    if (dialog_ && now - lastUpdateMs_ >= kUpdateMs) {
        lastUpdateMs_ = now;
        update(done);
    }
    return !cancelled_;
}

bool ProgressWindow::advanceSeldom(qint64 done) {
    noteLongWork();
    calls_ = kCallsPerClockRead - 1; // the call below reads the clock
    return advance(done);
}

void ProgressWindow::show() {
    dialog_ = std::make_unique<QProgressDialog>(label_, cancelText_, 0, int(std::min<qint64>(maximum_, INT_MAX)));
    dialog_->setObjectName(QStringLiteral("progress_dialog"));
    dialog_->setWindowTitle(title_);
    keepTitleWhole(*dialog_);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->show();
}

void ProgressWindow::update(qint64 done) {
    if (maximum_ > 0)
        dialog_->setValue(int(std::min(done, maximum_)));
    else
        dialog_->setLabelText(QStringLiteral("%1 %2").arg(label_).arg(done));
    // The dialog is modal: the events taken here reach it (its cancel button) and paint the windows; input for
    // the other windows is held back by the modality.
    QApplication::processEvents();
    cancelled_ = dialog_->wasCanceled();
}

} // namespace gui
