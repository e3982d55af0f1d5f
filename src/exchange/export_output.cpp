#include "exchange/export_output.h"

#include "core/failure_reason.h"
#include "exchange/shown_path.h"

#include <QFileInfo>
#include <cerrno>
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
    return toStandardOutput() ? QStringLiteral("auf die Standardausgabe")
                              : QStringLiteral("nach ") + shownPath(output_);
}

QString ExportTarget::failureReason() {
    // Qt keeps the system's words only, in the system's language; errno still holds what the failed call set.
    return core::systemReason(errno, device().errorString());
}

QString ExportTarget::open() {
    errno = 0;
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
        return QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(shownPath(output_), failureReason());
    return QString();
}

bool ExportTarget::write(QByteArrayView bytes) {
    errno = 0;
    if (device().write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    if (writeFailure_.isEmpty())
        writeFailure_ = failureReason();
    return false;
}

QString ExportTarget::finish(const QString& writeError) {
    // A failed write makes the writer say only that writing failed; the target knows why.
    QString reason = writeFailure_.isEmpty() ? writeError : writeFailure_;
    if (reason.isEmpty()) {
        errno = 0;
        // The buffer is written out first, where a failure counts: QSaveFile's commit() takes no notice of one while
        // it writes out its buffer, and would put a cut-off file in place of the old one.
        if (device().flush() && (kind_ != Kind::File || file_.commit()))
            return QString();
        reason = failureReason();
    }
    if (isStream())
        return QStringLiteral("Schreiben %1 fehlgeschlagen: %2; was schon geschrieben war, ist unvollständig.")
            .arg(shownTarget(), reason);
    return QStringLiteral("Schreiben %1 fehlgeschlagen: %2; eine vorhandene Datei bleibt unverändert.")
        .arg(shownTarget(), reason);
}

} // namespace exchange
