#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

// Where an export goes: standard output (the collection tool's "-"), a stream, or a file that replaces an existing
// one only when it is whole. A file target that is never finished leaves no file and an existing one as it was.
namespace exchange {

// Empty or "-": the collection tool's standard output.
bool isStandardOutput(const QString& output);

// A target that is written directly, as a stream: anything in /dev or /proc (/dev/null, /dev/stdout), or a path
// that exists and is neither a regular file nor a folder (a FIFO, a character device). Replacing such a file with
// a finished one would put a regular file in place of the device, and a FIFO's reader would get nothing.
bool writesAsStream(const QString& output);

class ExportTarget {
public:
    // Empty or "-": standard output.
    explicit ExportTarget(const QString& output);

    const QString& output() const { return output_; }
    bool toStandardOutput() const { return kind_ == Kind::StandardOutput; }
    // Written as it goes (standard output included): whatever was written before a failure stays written.
    bool isStream() const { return kind_ != Kind::File; }

    // Empty when open, else the German reason. Opening a FIFO waits for its reader.
    QString open();

    // False when the bytes could not all be written; the reason is kept for finish().
    bool write(QByteArrayView bytes);

    // Puts the written file in place of the old one, or flushes a stream. Empty on success, else the German reason:
    // why a write failed (a full disk …), else the writer's own 'writeError'; an existing file then stays as it was.
    QString finish(const QString& writeError);

private:
    enum class Kind { StandardOutput, Stream, File };

    QFileDevice& device() { return kind_ == Kind::File ? static_cast<QFileDevice&>(file_) : stream_; }
    QString shownTarget() const;
    // Why the device's last operation failed, in German; read right after the failure, while errno tells.
    QString failureReason();

    QString output_;
    Kind kind_;
    QSaveFile file_;
    QFile stream_;
    QString writeFailure_; // why a write failed; empty while all went well
};

} // namespace exchange
