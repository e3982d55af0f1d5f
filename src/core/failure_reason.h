#pragma once

#include <QString>

// Why a file could not be read or written, in German words that follow a colon in a German message ("Schreiben
// nach x.gpl fehlgeschlagen: auf dem Datenträger ist kein Platz mehr frei"). The system's and SQLite's own words
// are English or in the system's language; they are shown only for the rare failures named here by none.
namespace core {

// For a failed system call's errno. 0 (nothing recorded) and the rare rest give 'systemWords', what the caller's
// file object said, or the system's own words when it said nothing.
QString systemReason(int errorNumber, const QString& systemWords = QString());

// For an SQLite result code (extended or not), by the kind failureOf gives it; SQLite's own words for the rest.
// Where the file could not be opened, read or written, the system's errno behind it says more, when known.
QString databaseReason(int resultCode, const QString& sqliteWords, int systemErrorNumber = 0);

} // namespace core
