/*
 * Checks a collection in three passes on one read-only connection: SQLite's integrity check of the
 * file, whether the table colours has a row key, and a scan of every entry for NULL fields, line
 * breaks and unclean colour texts. Each pass prints its own findings, and a later pass runs even
 * when an earlier one found something, so one call reports everything. A closing line sums up the
 * counts. The exit code is kDone only when the file is sound, the table is keyed and no entry was
 * flagged.
 */
#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"
#include "core/entry.h"
#include "core/entry_statements.h"
#include "core/keyed_rows.h"
#include "core/notation.h"
#include "core/shown_text.h"

namespace cli {
namespace {

// No positional arguments are taken; the only option is --db.
const CommandUsage kCheck{
    QStringLiteral("check"),
    QStringLiteral("check [--db DATEI]"),
    QStringLiteral("Prüft die Sammlung: die Datei, die Tabelle und jeden Eintrag."),
    QStringLiteral("Gemeldet werden Einträge, die Tessora nicht sauber zeigen oder löschen kann: Zeilenumbrüche\n"
                   "in einem Text, leere Felder (NULL) und Farben, die kein sauberes „r,g,b“ sind, je mit der\n"
                   "Zeilennummer (rowid), und eine Tabelle, deren Zeilen keinen eigenen Schlüssel haben.\n"
                   "Code 0: nichts gefunden; Code 1: etwas gefunden oder nicht lesbar."),
    {databaseOption()},
    0,
    0,
};

// SQLite's own check of the file: every page, every index, every link.
bool fileIsSound(core::Database& database, const QString& path) {
    core::Statement check = core::integrityCheck(database);
    QStringList findings;
    while (check.step())
        findings << check.text(0);
    // Stepping stopped on an error rather than at the end. An invalid statement was never
    // prepared, so in that case the connection's result code is the one to report.
    if (!check.finished()) {
        printError(
            failureText(check.isValid() ? check.resultCode() : database.resultCode(), database.errorMessage(), path));
        return false;
    }
    // SQLite reports a sound file as the single row "ok". Any other result counts as damage, even
    // no rows at all, and each row that came back is printed.
    if (findings == QStringList{QStringLiteral("ok")})
        return true;
    for (const QString& finding : findings)
        printReport(QStringLiteral("Datei: %1").arg(finding));
    return false;
}

// The window program tells a row from its twins (equal texts) only by its key; without one it refuses to delete
// or change any single entry, so the tool names the table's shape as the reason.
bool tableHasRowKey(core::Database& database, const QString& path) {
    const core::RowKey key = core::findRowKey(database);
    if (key.found == core::RowKey::Found::Yes)
        return true;
    // A failed read of the table's schema is printed as an error, not as a finding about the
    // table's shape.
    if (key.found == core::RowKey::Found::ReadFailed) {
        printError(failureText(key.resultCode, database.errorMessage(), path));
        return false;
    }
    printReport(QStringLiteral("Tabelle colours: keine Zeile hat einen eigenen Schlüssel (rowid, _rowid_ und oid sind "
                               "Spalten oder fehlen, und es gibt keinen einzelnen INTEGER PRIMARY KEY); Tessora kann "
                               "darin keinen Eintrag einzeln löschen oder ändern."));
    return false;
}

// Every text column is tested. A NULL column is named once and skips the other tests, while a text
// may get both the line-break and the colour complaint.
QStringList entryProblems(const core::Statement& row) {
    QStringList problems;
    for (std::size_t i = 0; i < core::kEntryTextCount; ++i) {
        const int column = core::kFirstTextColumn + int(i);
        const QString name = QLatin1String(core::kEntryColumns[i]);
        if (row.isNull(column)) {
            problems << QStringLiteral("%1 ist NULL").arg(name);
            continue;
        }
        const QString text = row.text(column);
        if (text.contains(u'\n') || text.contains(u'\r'))
            problems << QStringLiteral("%1 enthält einen Zeilenumbruch").arg(name);
        // Only the fourth text column and those after it must be a clean "r,g,b".
        if (i >= 3 && !core::isCleanColourText(text))
            problems << QStringLiteral("%1 „%2“ ist kein sauberes r,g,b").arg(name, core::shownText(text));
    }
    return problems;
}

} // namespace

const CommandUsage& checkUsage() {
    return kCheck;
}

int runCheck(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kCheck, arguments))
        return *answered;
    const QString path = collectionPath(parser);
    std::optional<core::Database> database = openCollection(path, core::Database::OpenMode::ReadOnly);
    if (!database)
        return kFailed;
    const bool sound = fileIsSound(*database, path);
    // Both checks run before the entries are read, so their findings print ahead of the entry
    // reports.
    const bool keyed = tableHasRowKey(*database, path);

    core::Statement rows = core::readEntries(*database);
    qint64 entries = 0;
    qint64 flagged = 0;
    while (rows.step()) {
        ++entries;
        const QStringList problems = entryProblems(rows);
        if (problems.isEmpty())
            continue;
        ++flagged;
        printReport(QStringLiteral("Eintrag %1: %2")
                        .arg(rows.int64(core::kRowIdColumn))
                        .arg(problems.join(QStringLiteral("; "))));
    }
    // A read error partway through ends the command with kFailed before the summary, whatever the
    // earlier passes found.
    if (!rows.finished()) {
        printError(
            failureText(rows.isValid() ? rows.resultCode() : database->resultCode(), database->errorMessage(), path));
        return kFailed;
    }
    printReport(QStringLiteral("%1: %2 geprüft, %3 mit Auffälligkeiten; Datei %4%5.")
                    .arg(shownPath(path), entryCount(entries))
                    .arg(flagged)
                    .arg(sound ? QStringLiteral("in Ordnung") : QStringLiteral("beschädigt"),
                         keyed ? QString() : QStringLiteral(", Tabelle ohne Zeilenschlüssel")));
    return sound && keyed && flagged == 0 ? kDone : kFailed;
}

} // namespace cli
