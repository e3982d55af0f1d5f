#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the export's checks know of the file an export would write: the names it goes by, which file it is and how
// it begins. For a path, and for the file the shell opened standard output on ("> datei", "1<> datei"), which the
// tool writes into without ever naming it.
namespace exchange {

// A file as the system tells it apart from every other, whatever it is called: its device and inode.
struct FileIdentity {
    qint64 device = 0;
    qint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Following symlinks. None when the file does not exist, or where the system has no inodes (on Windows the checks
// compare resolved names only).
std::optional<FileIdentity> identityOf(const QString& path);

// Enough of a file's beginning to know SQLite's database, WAL and journal headers.
constexpr qsizetype kHeadBytes = 16;

// The first kHeadBytes of a regular file; empty for anything else (a FIFO is never opened: that would wait for a
// program to write to it) or a file that cannot be read.
QByteArray fileHead(const QString& path);

struct WrittenFile {
    // Absolute paths: as given and with every symlink resolved. Empty for a standard output the system names not.
    QStringList names;
    std::optional<FileIdentity> identity; // none when the file does not exist yet
    QByteArray head;                      // the first kHeadBytes when it is a regular file that can be read
};

// The path with every symlink and ".." resolved, also for a file that does not exist yet (its folder is resolved
// then). Empty when not even the folder exists.
QString resolvedPath(const QString& path);

WrittenFile writtenFileAt(const QString& path);

// Standard output, when it is a file: its identity and head, and its name where the system keeps one (Linux).
// Nothing when it is not a regular file: a pipe, a terminal or /dev/null holds no data of anyone's.
WrittenFile standardOutputFile();

} // namespace exchange
