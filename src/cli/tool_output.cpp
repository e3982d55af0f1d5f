#include "cli/tool_output.h"

#include "core/shown_text.h"

#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace cli {
namespace {

void writeLine(std::FILE* stream, const QString& text) {
    // Every quoted text is escaped where it is quoted; this catches what reaches a message otherwise (a system's
    // or a library's words about a file), so that no control character of a file ever reaches the terminal.
    const QByteArray bytes = core::escapedText(text, true).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

void printReport(const QString& text) {
    writeLine(stdout, text);
}

void printError(const QString& text) {
    writeLine(stderr, QStringLiteral("tessora-db: ") + text);
}

void printNote(const QString& text) {
    writeLine(stderr, QStringLiteral("tessora-db: ") + text);
}

void printWarning(const QString& text) {
    writeLine(stderr, QStringLiteral("tessora-db: Warnung: ") + text);
}

bool errorsGoToTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) == 1;
#endif
}

} // namespace cli
