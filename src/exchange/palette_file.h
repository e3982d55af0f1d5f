#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>

// Reads a palette file whole into memory before any reader sees it. A mapped file that another program shortens
// while it is read kills the process with a bus error, so nothing is mapped; a regular file whose size or time
// of change differs after the read from before it is refused. A pipe, a FIFO, a character device or the
// standard input ("-") is read as a stream up to the same bound, so /dev/zero is refused at the bound, not read
// forever.
namespace exchange {

// The most a palette file may hold. A million swatches take at most about 150 MB in the most verbose format.
constexpr qint64 kMaxPaletteFileBytes = qint64(512) * 1024 * 1024;

// Where a file comes from.
enum class PaletteSource {
    AnyFile,    // regular files, streams and "-" for the standard input (the collection tool)
    RegularOnly // regular files only: a window must not wait on a FIFO no program writes to
};

struct PaletteFile {
    QByteArray bytes;
    QString error;          // German, naming the file; empty when 'bytes' is the whole file
    bool cancelled = false; // 'goOn' said no; no error then
};

// Called after each piece read (a few MiB): a window paints meanwhile. Returning false stops the read.
using ReadGoOn = std::function<bool()>;

// What tells one regular file from another, and from itself changed: where it lives, its size and the time of
// its last change, to the nanosecond where the system keeps it.
struct PaletteFileState {
    bool regular = false;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    bool sameContentAs(const PaletteFileState& other) const {
        return size == other.size && changedSeconds == other.changedSeconds &&
               changedNanoseconds == other.changedNanoseconds;
    }
    bool sameFileAs(const PaletteFileState& other) const {
        return device == other.device && inode == other.inode && sameContentAs(other);
    }
};

// Regular files kept after their read, for a window that reads the same files twice: for the counts it shows
// before the import, then for the import itself. A kept file is handed out again only while the file is still
// the one that was read; a changed or replaced file is read afresh. At most kMaxKeptBytes are kept; files beyond
// that are read each time.
class KeptPaletteFiles {
public:
    static constexpr qint64 kMaxKeptBytes = qint64(512) * 1024 * 1024;

    // The bytes kept for the file in this state, or nullptr.
    const QByteArray* find(const QString& path, const PaletteFileState& state) const;
    // Keeps the bytes (a shared copy: nothing is copied) when they still fit under the bound.
    void keep(const QString& path, const PaletteFileState& state, const QByteArray& bytes);

private:
    struct Kept {
        PaletteFileState state;
        QByteArray bytes;
    };
    std::map<QString, Kept> files_;
    qint64 keptBytes_ = 0;
};

bool isStandardInput(const QString& path);

// The name a message gives the file: "die Standardeingabe" for "-".
QString shownPaletteFile(const QString& path);

// With 'kept', a regular file is taken from there while it is unchanged, and kept there once read.
PaletteFile readPaletteFile(const QString& path, PaletteSource source = PaletteSource::AnyFile,
                            const ReadGoOn& goOn = {}, KeptPaletteFiles* kept = nullptr);

} // namespace exchange
