/*
 * Words a failure for the user in German. systemReason turns an errno into a sentence, and
 * databaseReason turns an SQLite result code into one, preferring the errno's sentence when the
 * code is about the file itself. Both fall back to the words the caller passes in when no known
 * reason fits.
 */
#include "core/failure_reason.h"

#include "core/database.h"

#include <cerrno>
#include <cstring>

namespace core {
namespace {

const QString kNoSpace = QStringLiteral("auf dem Datenträger ist kein Platz mehr frei");
const QString kDeviceError = QStringLiteral("der Datenträger meldet einen Lese- oder Schreibfehler");
const QString kLocked = QStringLiteral("ein anderes Programm hält die Datei gesperrt");

// The errno values a file operation of either program meets in practice.
QString knownSystemReason(int errorNumber) {
    // Gives an empty string for any errno not listed, which both callers read as no known reason.
    switch (errorNumber) {
    case ENOSPC:
        return kNoSpace;
#ifdef EDQUOT // not on every system
    case EDQUOT:
        return QStringLiteral("das Speicherkontingent auf dem Datenträger ist ausgeschöpft");
#endif
    case EFBIG:
        return QStringLiteral("die Datei würde größer, als das System erlaubt");
    case EROFS:
        return QStringLiteral("das Dateisystem ist schreibgeschützt");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
        return QStringLiteral("die Datei oder ihr Ordner fehlt");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("das ist ein Ordner");
    case EEXIST:
        return QStringLiteral("die Datei gibt es schon");
    case EIO:
        return kDeviceError;
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verweise hintereinander");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zu viele Dateien sind schon geöffnet");
    case ENOMEM:
        return QStringLiteral("zu wenig Arbeitsspeicher");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("die Datei wird gerade benutzt");
    case EPIPE:
        return QStringLiteral("der Empfänger liest nicht mehr mit");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("das Gerät gibt es nicht");
    default:
        return QString();
    }
}

} // namespace

QString systemReason(int errorNumber, const QString& systemWords) {
    // A listed errno wins over the system's own words; for example, ENOSPC gives the no-space
    // sentence whatever systemWords says.
    if (QString known = knownSystemReason(errorNumber); !known.isEmpty())
        return known;
    // An unlisted errno gives the caller's words if there are any. An errno of 0 returns
    // systemWords even when empty, so strerror is only asked about a real error number.
    if (!systemWords.isEmpty() || errorNumber == 0)
        return systemWords;
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString databaseReason(int resultCode, const QString& sqliteWords, int systemErrorNumber) {
    const Failure failure = failureOf(resultCode);
    // Only open, I/O and full-disk failures are explained by the errno; a busy or corrupt file
    // keeps its own sentence even when an errno is set.
    const bool aboutTheFile = failure == Failure::CantOpen || failure == Failure::IoError || failure == Failure::Full;
    if (QString known = knownSystemReason(systemErrorNumber); aboutTheFile && !known.isEmpty())
        return known;
    // None and Other fall through to SQLite's own words, since no German sentence is kept for
    // them.
    switch (failure) {
    case Failure::Busy:
    case Failure::Locked:
        return kLocked;
    case Failure::ReadOnly:
        return QStringLiteral("die Datei ist schreibgeschützt");
    case Failure::CantOpen:
        return QStringLiteral("die Datei lässt sich nicht öffnen");
    case Failure::NotADatabase:
        return QStringLiteral("die Datei ist keine SQLite-Datenbank");
    case Failure::Corrupt:
        return QStringLiteral("die Datei ist beschädigt");
    case Failure::Full:
        return kNoSpace;
    case Failure::IoError:
        return kDeviceError;
    case Failure::None:
    case Failure::Other:
        break;
    }
    return sqliteWords;
}

} // namespace core
