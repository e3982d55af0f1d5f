#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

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

bool isStandardInput(const QString& path);

// The name a message gives the file: "die Standardeingabe" for "-".
QString shownPaletteFile(const QString& path);

PaletteFile readPaletteFile(const QString& path, PaletteSource source = PaletteSource::AnyFile,
                            const ReadGoOn& goOn = {});

} // namespace exchange
