#include "exchange/written_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace exchange {
namespace {

#ifdef Q_OS_UNIX
FileIdentity identityIn(const struct stat& info) {
    return {qint64(info.st_dev), qint64(info.st_ino)};
}

// The path Linux keeps for an open file descriptor; none elsewhere, or when the file was deleted meanwhile (the
// link then names it with " (deleted)" appended, which is some other file's name or none).
QString pathOfStandardOutput(const FileIdentity& identity) {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/fd/1", buffer, sizeof buffer);
    if (length <= 0 || length == ssize_t(sizeof buffer))
        return QString();
    const QString path = QFile::decodeName(QByteArray(buffer, length));
    return identityOf(path) == identity ? path : QString();
}
#endif

} // namespace

std::optional<FileIdentity> identityOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return identityIn(info);
#else
    Q_UNUSED(path)
#endif
    return std::nullopt;
}

QByteArray fileHead(const QString& path) {
    if (!QFileInfo(path).isFile())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kHeadBytes) : QByteArray();
}

QString resolvedPath(const QString& path) {
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

WrittenFile writtenFileAt(const QString& path) {
    WrittenFile file;
    file.names << QFileInfo(path).absoluteFilePath();
    if (const QString resolved = resolvedPath(path); !resolved.isEmpty() && resolved != file.names.first())
        file.names << resolved;
    file.identity = identityOf(path);
    file.head = fileHead(path);
    return file;
}

WrittenFile standardOutputFile() {
    WrittenFile file;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return file;
    file.identity = identityIn(info);
    if (const QString path = pathOfStandardOutput(*file.identity); !path.isEmpty())
        file.names << path;
    // Read through the descriptor where the shell opened it for reading too ("1<>"), else through its name.
    QByteArray head(kHeadBytes, Qt::Uninitialized);
    const ssize_t got = ::pread(STDOUT_FILENO, head.data(), std::size_t(head.size()), 0);
    if (got >= 0)
        file.head = head.first(got);
    else if (!file.names.isEmpty())
        file.head = fileHead(file.names.first());
#endif
    return file;
}

} // namespace exchange
