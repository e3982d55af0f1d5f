#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>

// A one-line count on standard error while a long import or export runs, redrawn at most four times a second,
// and only when standard error is a terminal: a pipe or a log file never sees it.
namespace cli {

class Progress {
public:
    explicit Progress(QString what);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void advance() {
        if (shown_ && (++count_ & 0x3FFF) == 0)
            redraw();
    }

private:
    void redraw();

    QString what_;
    bool shown_;
    std::int64_t count_ = 0;
    bool drawn_ = false;
    QElapsedTimer clock_;
};

} // namespace cli
