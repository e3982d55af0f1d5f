#include "cli/read_warnings.h"

#include "cli/tool_output.h"

namespace cli {

void printReadWarnings(const QString& path, const palette::ReadResult& result) {
    for (const QString& warning : result.warnings)
        printWarning(QStringLiteral("%1: %2").arg(shownPath(path), warning));
    // A reader that knows why it found nothing says so itself; for the others the bare fact is reported.
    if (result.ok && result.entries == 0 && result.warnings.isEmpty())
        printWarning(QStringLiteral("%1: keine Farbe gefunden").arg(shownPath(path)));
}

} // namespace cli
