#include "exchange/export_output.h"

#include "exchange/shown_path.h"

#include <cstdio>

namespace exchange {
namespace {

bool isStandardOutput(const QString& output) {
    return output.isEmpty() || output == u'-';
}

} // namespace

ExportTarget::ExportTarget(const QString& output)
    : output_(output), toStandardOutput_(isStandardOutput(output)), file_(toStandardOutput_ ? QString() : output) {}

QString ExportTarget::open() {
    const bool opened =
        toStandardOutput_ ? standardOutput_.open(stdout, QIODevice::WriteOnly) : file_.open(QIODevice::WriteOnly);
    if (!opened)
        return QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(shownPath(output_), device().errorString());
    return QString();
}

QString ExportTarget::finish(const QString& writeError) {
    if (!writeError.isEmpty() || (!toStandardOutput_ && !file_.commit()))
        return QStringLiteral("Schreiben nach %1 fehlgeschlagen: %2; eine vorhandene Datei bleibt unverändert.")
            .arg(toStandardOutput_ ? QStringLiteral("die Standardausgabe") : shownPath(output_),
                 writeError.isEmpty() ? device().errorString() : writeError);
    if (toStandardOutput_)
        standardOutput_.flush();
    return QString();
}

} // namespace exchange
