#include "exchange/export_target.h"

#include "exchange/dangling_link.h"
#include "exchange/export_output.h"
#include "exchange/shown_path.h"
#include "exchange/written_file.h"

#include <QFileInfo>
#include <array>

namespace exchange {
namespace {

// The files SQLite keeps beside a database while it writes; overwriting one loses or corrupts changes.
constexpr std::array<const char*, 3> kSideFileSuffixes{"-journal", "-wal", "-shm"};

// How each of SQLite's files begins (its published file format): a database with its 16-byte text, a WAL with
// 0x377f0682 or 0x377f0683 (big-endian; the last bit tells the byte order of its checksums), a rollback journal
// with eight fixed bytes.
constexpr char kDatabaseHeader[] = "SQLite format 3";
constexpr std::array<const char*, 2> kWalMagics{"\x37\x7f\x06\x82", "\x37\x7f\x06\x83"};
constexpr char kJournalMagic[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";

bool isDatabaseHead(const QByteArray& head) {
    return head.startsWith(QByteArrayView(kDatabaseHeader, sizeof kDatabaseHeader));
}

bool isWalHead(const QByteArray& head) {
    return head.startsWith(kWalMagics[0]) || head.startsWith(kWalMagics[1]);
}

bool isJournalHead(const QByteArray& head) {
    return head.startsWith(kJournalMagic);
}

// How the messages name the target and what they advise.
struct Wording {
    QString shown;
    QString advice;
};

Wording wordingFor(const QString& output, const WrittenFile& target) {
    if (!isStandardOutput(output))
        return {shownPath(output), QStringLiteral("Bitte eine andere Ausgabedatei angeben.")};
    const QString shown = target.names.isEmpty()
                              ? QStringLiteral("Die Standardausgabe")
                              : QStringLiteral("Die Standardausgabe (%1)").arg(shownPath(target.names.first()));
    return {shown, QStringLiteral("Bitte die Standardausgabe anders umleiten.")};
}

// Whether the target is the file at 'path' (which may not exist yet): the same inode under any name, or the same
// name once symlinks are resolved.
bool isFile(const WrittenFile& target, const QString& path) {
    if (target.identity && target.identity == identityOf(path))
        return true;
    const QString resolved = resolvedPath(path);
    return target.names.contains(QFileInfo(path).absoluteFilePath()) ||
           (!resolved.isEmpty() && target.names.contains(resolved));
}

// The collection's own names: as given and the real file; SQLite names its side files after the path it opened
// and, following symlinks, after the real file.
QStringList collectionNames(const QString& collection) {
    QStringList names{QFileInfo(collection).absoluteFilePath()};
    if (const QString resolved = resolvedPath(collection); !resolved.isEmpty() && resolved != names.first())
        names << resolved;
    return names;
}

QString collectionProblem(const WrittenFile& target, const QString& collection, const Wording& wording) {
    if (isFile(target, collection))
        return QStringLiteral("%1 ist die Sammlung, aus der exportiert wird; sie würde überschrieben. %2")
            .arg(wording.shown, wording.advice);
    for (const QString& base : collectionNames(collection))
        for (const char* suffix : kSideFileSuffixes)
            if (isFile(target, base + QLatin1String(suffix)))
                return QStringLiteral("%1 gehört zur Sammlung %2 (SQLite-Datei „%3“); sie würde beschädigt. %4")
                    .arg(wording.shown, shownPath(collection), QLatin1String(suffix), wording.advice);
    return QString();
}

// A WAL, journal or shared-memory file of any other database, known by the database beside it: such a file may
// not exist yet or be empty, and one written there would be taken for the database's own.
QString sideFileProblem(const WrittenFile& target, const Wording& wording) {
    for (const QString& name : target.names) {
        for (const char* suffix : kSideFileSuffixes) {
            if (!name.endsWith(QLatin1String(suffix)))
                continue;
            const QString database = name.chopped(qsizetype(qstrlen(suffix)));
            if (isDatabaseHead(fileHead(database)))
                return QStringLiteral("%1 gehört zur SQLite-Datenbank %2 (SQLite-Datei „%3“); sie würde beschädigt. "
                                      "%4")
                    .arg(wording.shown, shownPath(database), QLatin1String(suffix), wording.advice);
        }
    }
    return QString();
}

// Any file that begins as one of SQLite's, whatever it is called.
QString contentProblem(const WrittenFile& target, const Wording& wording) {
    if (isDatabaseHead(target.head))
        return QStringLiteral("%1 ist eine SQLite-Datenbank, keine Palettendatei; sie wird nicht überschrieben. %2")
            .arg(wording.shown, wording.advice);
    if (isWalHead(target.head))
        return QStringLiteral("%1 ist die WAL-Datei einer SQLite-Datenbank, keine Palettendatei; sie wird nicht "
                              "überschrieben. %2")
            .arg(wording.shown, wording.advice);
    if (isJournalHead(target.head))
        return QStringLiteral("%1 ist das Journal einer SQLite-Datenbank, keine Palettendatei; es wird nicht "
                              "überschrieben. %2")
            .arg(wording.shown, wording.advice);
    return QString();
}

} // namespace

QString exportTargetProblem(const QString& output, const QString& collection) {
    const bool toStandardOutput = isStandardOutput(output);
    // A link to a missing file would have the export create that file, wherever it is: never checked, refused.
    if (!toStandardOutput)
        if (QString refusal = danglingLinkRefusal(output); !refusal.isEmpty())
            return refusal;
    const WrittenFile target = toStandardOutput ? standardOutputFile() : writtenFileAt(output);
    const Wording wording = wordingFor(output, target);
    if (QString problem = collectionProblem(target, collection, wording); !problem.isEmpty())
        return problem;
    if (QString problem = sideFileProblem(target, wording); !problem.isEmpty())
        return problem;
    return contentProblem(target, wording);
}

} // namespace exchange
