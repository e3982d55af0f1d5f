#pragma once

#include <QStringList>
#include <QTimer>

// Closes every message box that opens while it lives and notes "title/text" of each (line breaks as the box
// shows them), as a user who reads and dismisses them would: for actions that run outside a UiScript, such as
// the program's start-up.
namespace testing_support {

class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const QStringList& seen() const { return seen_; }

private:
    QTimer timer_;
    QStringList seen_;
};

} // namespace testing_support
