#pragma once

#include <QString>
#include <memory>

class QProgressDialog;

// A count with a cancel button for long work that runs on the one thread: it appears only once the work has run
// for kBusyCursorMs, and while it shows, the program's windows are painted by the same paint-only passes as a
// long list fill. The dialog is modal, so the only input it lets through is its own cancel button. Object name
// "progress_dialog".
namespace gui {

class ProgressWindow {
public:
    // 'maximum' 0: no known end, the bar only moves.
    ProgressWindow(QString title, QString label, QString cancelText, qint64 maximum = 0);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Called often; false once the user has cancelled.
    bool advance(qint64 done);
    // The same for work that calls seldom (each piece of a file read): the clock is read at every call.
    bool advanceSeldom(qint64 done);
    bool cancelled() const { return cancelled_; }

private:
    void show();
    void update(qint64 done);

    QString title_;
    QString label_;
    QString cancelText_;
    qint64 maximum_;
    std::unique_ptr<QProgressDialog> dialog_;
    qint64 startedMs_;
    qint64 lastUpdateMs_ = 0;
    unsigned calls_ = 0;
    bool cancelled_ = false;
};

} // namespace gui
