/*
 * Draws the progress line in place on standard error, returning to the line's start with a
 * carriage return, and the destructor clears that line only if redraw ever drew it.
 */
#include "cli/progress.h"

#include "cli/tool_output.h"

#include <cstdio>

namespace cli {

Progress::Progress(QString what) : what_(std::move(what)), shown_(errorsGoToTerminal()) {
    clock_.start();
}

Progress::~Progress() {
    if (drawn_) {
        std::fputs("\r\033[K", stderr); // leaves the line clean for the report
        std::fflush(stderr);
    }
}

void Progress::redraw() {
    if (clock_.elapsed() < 250)
        return;
    clock_.restart();
    const QByteArray line = QStringLiteral("\r%1: %2 …").arg(what_, entryCount(count_)).toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

} // namespace cli
