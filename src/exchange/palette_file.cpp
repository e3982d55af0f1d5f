#include "exchange/palette_file.h"

#include "core/failure_reason.h"
#include "exchange/large_pages.h"
#include "exchange/shown_path.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace exchange {
namespace {

// How much one read asks for: small enough that a window paints between two, given a few milliseconds a MiB.
constexpr qint64 kChunkBytes = qint64(4) << 20;

// On POSIX systems through fstat on the open file, to the nanosecond; elsewhere through Qt, to the millisecond
// and without device and inode (a file that is not a regular one counts as a stream there).
bool stateOf(QFile& file, PaletteFileState& state) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        return false;
    state.regular = S_ISREG(info.st_mode);
    state.device = qint64(info.st_dev);
    state.inode = qint64(info.st_ino);
    state.size = qint64(info.st_size);
    state.changedSeconds = qint64(info.st_mtim.tv_sec);
    state.changedNanoseconds = qint64(info.st_mtim.tv_nsec);
#else
    state.regular = !file.isSequential();
    state.size = file.size();
    const qint64 changedMs = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    state.changedSeconds = changedMs / 1000;
    state.changedNanoseconds = changedMs % 1000 * 1000000;
#endif
    return true;
}

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MiB").arg(bytes >> 20);
}

QString tooLarge(const QString& path) {
    return QStringLiteral("%1 ist größer als %2; so große Palettendateien werden nicht gelesen.")
        .arg(shownPaletteFile(path), megabytes(kMaxPaletteFileBytes));
}

// Called right after the failed read or open, while errno still says why.
QString unreadable(const QString& path, const QFile& file) {
    return QStringLiteral("%1 lässt sich nicht lesen: %2")
        .arg(shownPaletteFile(path), core::systemReason(errno, file.errorString()));
}

QString changedWhileRead(const QString& path) {
    return QStringLiteral("%1: die Datei hat sich beim Lesen geändert; bitte erneut importieren, wenn kein anderes "
                          "Programm mehr in sie schreibt.")
        .arg(shownPaletteFile(path));
}

// The caller asked to stop the read.
PaletteFile stopped() {
    PaletteFile result;
    result.cancelled = true;
    return result;
}

// Reads until the end of the stream, or one byte past the bound.
PaletteFile readStream(QFile& file, const QString& path, const ReadGoOn& goOn) {
    PaletteFile result;
    qint64 got = 0;
    while (true) {
        const qint64 want = std::min(kChunkBytes, kMaxPaletteFileBytes + 1 - got);
        result.bytes.resize(got + want);
        const qint64 read = file.read(result.bytes.data() + got, want);
        if (read < 0) {
            result.error = unreadable(path, file);
            result.bytes.clear();
            return result;
        }
        got += read;
        if (got > kMaxPaletteFileBytes) {
            result.bytes.clear();
            result.error = tooLarge(path);
            return result;
        }
        if (read == 0)
            break;
        if (goOn && !goOn())
            return stopped();
    }
    result.bytes.resize(got);
    return result;
}

// Reads exactly the size the file had when it was opened; anything else means another program changed it.
PaletteFile readRegular(QFile& file, const QString& path, const PaletteFileState& before, const ReadGoOn& goOn) {
    PaletteFile result;
    if (before.size > kMaxPaletteFileBytes) {
        result.error = tooLarge(path);
        return result;
    }
    result.bytes.resize(before.size);
    // The whole file is read into fresh memory; with large pages the read costs a third as much (the 189 MB of
    // a million-swatch SOC file: 0.85 s of processor time in 4 KiB pages, under 0.3 s in large ones).
    adviseLargePages(result.bytes.data(), std::size_t(before.size));
    qint64 got = 0;
    while (got < before.size) {
        const qint64 read = file.read(result.bytes.data() + got, std::min(kChunkBytes, before.size - got));
        if (read < 0) {
            result.error = unreadable(path, file);
            result.bytes.clear();
            return result;
        }
        if (read == 0)
            break; // shortened while it was read
        got += read;
        if (goOn && !goOn())
            return stopped();
    }
    char beyond = 0;
    PaletteFileState after;
    if (got != before.size || file.read(&beyond, 1) != 0 || !stateOf(file, after) || !after.sameContentAs(before)) {
        result.bytes.clear();
        result.error = changedWhileRead(path);
    }
    return result;
}

} // namespace

const QByteArray* KeptPaletteFiles::find(const QString& path, const PaletteFileState& state) const {
    const auto kept = files_.find(path);
    return kept != files_.end() && kept->second.state.sameFileAs(state) ? &kept->second.bytes : nullptr;
}

void KeptPaletteFiles::keep(const QString& path, const PaletteFileState& state, const QByteArray& bytes) {
    if (const auto old = files_.find(path); old != files_.end()) {
        keptBytes_ -= old->second.bytes.size();
        files_.erase(old);
    }
    if (keptBytes_ + bytes.size() > kMaxKeptBytes)
        return;
    files_[path] = Kept{state, bytes};
    keptBytes_ += bytes.size();
}

bool isStandardInput(const QString& path) {
    return path == u'-';
}

QString shownPaletteFile(const QString& path) {
    return isStandardInput(path) ? QStringLiteral("die Standardeingabe") : shownPath(path);
}

PaletteFile readPaletteFile(const QString& path, PaletteSource source, const ReadGoOn& goOn, KeptPaletteFiles* kept) {
    PaletteFile result;
    const QFileInfo info(path);
    if (!isStandardInput(path) && info.isDir()) {
        result.error = QStringLiteral("%1 ist ein Ordner, keine Palettendatei.").arg(shownPath(path));
        return result;
    }
    if (source == PaletteSource::RegularOnly) {
        // Checked before opening: opening a FIFO waits for a program to write to it.
        if (isStandardInput(path) || (info.exists() && !info.isFile())) {
            result.error = QStringLiteral("%1 ist keine gewöhnliche Datei (eine Pipe oder ein Gerät); hier werden "
                                          "nur Dateien gelesen.")
                               .arg(shownPaletteFile(path));
            return result;
        }
    }
    QFile file;
    // Unbuffered: every read goes straight into the result, which is allocated once for a regular file.
    const QIODevice::OpenMode mode = QIODevice::ReadOnly | QIODevice::Unbuffered;
    bool opened = false;
    errno = 0;
    if (isStandardInput(path)) {
        opened = file.open(0, mode, QFileDevice::DontCloseHandle);
    } else {
        file.setFileName(path);
        opened = file.open(mode);
    }
    PaletteFileState before;
    if (!opened || !stateOf(file, before)) {
        result.error = unreadable(path, file);
        return result;
    }
    // A regular file of size 0 may still have contents: the kernel's files in /proc report no size.
    if (!before.regular || before.size == 0)
        return readStream(file, path, goOn);
    if (kept) {
        if (const QByteArray* bytes = kept->find(path, before)) {
            result.bytes = *bytes;
            return result;
        }
    }
    result = readRegular(file, path, before, goOn);
    if (kept && result.error.isEmpty() && !result.cancelled)
        kept->keep(path, before, result.bytes);
    return result;
}

} // namespace exchange
