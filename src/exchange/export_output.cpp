#include "exchange/export_output.h"

#include "exchange/shown_path.h"

#include <QFileInfo>
#include <cstdio>

namespace exchange {
bool isStandardOutput(const QString& output) {
    return output.isEmpty() || output == u'-';
}

bool writesAsStream(const QString& output) {
    if (isStandardOutput(output))
        return true;
    const QString absolute = QFileInfo(output).absoluteFilePath();
    if (absolute.startsWith(QLatin1String("/dev/")) || absolute.startsWith(QLatin1String("/proc/")))
        return true;
    const QFileInfo target(output); // follows symlinks
    return target.exists() && !target.isFile() && !target.isDir();
}

ExportTarget::ExportTarget(const QString& output)
    : output_(output), kind_(isStandardOutput(output) ? Kind::StandardOutput
                             : writesAsStream(output) ? Kind::Stream
                                                      : Kind::File),
      file_(kind_ == Kind::File ? output : QString()), stream_(kind_ == Kind::Stream ? output : QString()) {}

QString ExportTarget::shownTarget() const {
    return toStandardOutput() ? QStringLiteral("die Standardausgabe") : shownPath(output_);
}

QString ExportTarget::open() {
    bool opened = false;
    switch (kind_) {
    case Kind::StandardOutput:
        opened = stream_.open(stdout, QIODevice::WriteOnly);
        break;
    case Kind::Stream:
        opened = stream_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        break;
    case Kind::File:
        opened = file_.open(QIODevice::WriteOnly);
        break;
    }
    if (!opened)
        return QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(shownPath(output_), device().errorString());
    return QString();
}

QString ExportTarget::finish(const QString& writeError) {
    const bool done = writeError.isEmpty() && (kind_ == Kind::File ? file_.commit() : stream_.flush());
    if (done)
        return QString();
    const QString reason = writeError.isEmpty() ? device().errorString() : writeError;
    if (isStream())
        return QStringLiteral("Schreiben nach %1 fehlgeschlagen: %2; was schon geschrieben war, ist unvollständig.")
            .arg(shownTarget(), reason);
    return QStringLiteral("Schreiben nach %1 fehlgeschlagen: %2; eine vorhandene Datei bleibt unverändert.")
        .arg(shownTarget(), reason);
}

} // namespace exchange
