#include "exchange/export_target.h"

#include "exchange/shown_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace exchange {
namespace {

// The files SQLite keeps beside a database while it writes; overwriting one loses or corrupts changes.
constexpr std::array<const char*, 3> kSideFileSuffixes{"-journal", "-wal", "-shm"};

// Every file SQLite writes starts with these 16 bytes.
constexpr char kSqliteHeader[] = "SQLite format 3";

// The path with every symlink and ".." resolved, also for a file that does not exist yet (its folder is resolved
// then). Empty when not even the folder exists.
QString resolvedPath(const QString& path) {
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

// A second name for the same file (a hard link, a bind mount) has its own path but the same device and inode.
bool sameFile(const QString& first, const QString& second) {
#ifdef Q_OS_UNIX
    struct stat a {};
    struct stat b {};
    if (::stat(QFile::encodeName(first).constData(), &a) == 0 && ::stat(QFile::encodeName(second).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#endif
    const QString resolvedFirst = resolvedPath(first);
    return !resolvedFirst.isEmpty() && resolvedFirst == resolvedPath(second);
}

bool isSqliteDatabase(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false; // a FIFO is not opened here: that would wait for a program to write to it
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(sizeof kSqliteHeader) == QByteArray(kSqliteHeader, sizeof kSqliteHeader);
}

} // namespace

QString exportTargetProblem(const QString& output, const QString& collection) {
    const QString shown = shownPath(output);
    if (sameFile(output, collection))
        return QStringLiteral("%1 ist die Sammlung, aus der exportiert wird; sie würde überschrieben. "
                              "Bitte eine andere Ausgabedatei angeben.")
            .arg(shown);
    // SQLite names its side files after the path it opened and, following symlinks, after the real file.
    const QString target = resolvedPath(output);
    for (const QString& base : {QFileInfo(collection).absoluteFilePath(), resolvedPath(collection)}) {
        for (const char* suffix : kSideFileSuffixes) {
            const QString side = base + QLatin1String(suffix);
            if (sameFile(output, side) || (!target.isEmpty() && target == resolvedPath(side)))
                return QStringLiteral("%1 gehört zur Sammlung %2 (SQLite-Datei „%3“); sie würde beschädigt. "
                                      "Bitte eine andere Ausgabedatei angeben.")
                    .arg(shown, shownPath(collection), QLatin1String(suffix));
        }
    }
    if (isSqliteDatabase(output))
        return QStringLiteral("%1 ist eine SQLite-Datenbank, keine Palettendatei; sie wird nicht überschrieben. "
                              "Bitte eine andere Ausgabedatei angeben.")
            .arg(shown);
    return QString();
}

} // namespace exchange
