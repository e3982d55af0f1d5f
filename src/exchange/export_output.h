#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

// Where an export goes: standard output (the collection tool's "-"), or a file that replaces an existing one only
// when it is whole. A target that is never finished leaves no file and an existing one as it was.
namespace exchange {

class ExportTarget {
public:
    // Empty or "-": standard output.
    explicit ExportTarget(const QString& output);

    const QString& output() const { return output_; }
    bool toStandardOutput() const { return toStandardOutput_; }

    // Empty when open, else the German reason.
    QString open();

    bool write(QByteArrayView bytes) { return device().write(bytes.data(), bytes.size()) == bytes.size(); }

    // Puts the written file in place of the old one, or flushes standard output. Empty on success, else the German
    // reason (the writer's own, when 'writeError' names one); an existing file then stays as it was.
    QString finish(const QString& writeError);

private:
    QIODevice& device() { return toStandardOutput_ ? static_cast<QIODevice&>(standardOutput_) : file_; }

    QString output_;
    bool toStandardOutput_;
    QSaveFile file_;
    QFile standardOutput_;
};

} // namespace exchange
