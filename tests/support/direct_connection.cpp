/*
 * Opens colours.tsdb read-only through SQLite's C API, runs one statement with at most one bound
 * text and returns every row as texts. The search oracle is that runner with a fixed six-column
 * LIKE query.
 */
#include "support/direct_connection.h"

#include <sqlite3.h>

namespace testing_support {
namespace {

QString columnText(sqlite3_stmt* statement, int column) {
    // NULL is told apart by column type before reading any text, so it reads as kNullMark and not
    // as the empty text.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return kNullMark;
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

} // namespace

std::vector<QStringList> queryRows(const QString& sql, const QString& bound, bool* ok) {
    std::vector<QStringList> result;
    sqlite3* db = nullptr;
    sqlite3_open_v2("colours.tsdb", &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // If preparing fails, binding and stepping are skipped and ok ends false.
    bool done = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK;
    const QByteArray parameter = bound.toUtf8();
    // Only parameter 1 is bound. searchOracle uses ?1 in all six conditions, so this one binding
    // serves each of them.
    if (done && sqlite3_bind_parameter_count(statement) > 0)
        sqlite3_bind_text(statement, 1, parameter.constData(), int(parameter.size()), SQLITE_TRANSIENT);
    int rc = SQLITE_DONE;
    // rc keeps the last step's code. A run that stops on anything but SQLITE_DONE reports ok as
    // false.
    while (done && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row << columnText(statement, column);
        result.push_back(row);
    }
    // Finalizing a null statement is harmless in SQLite, so this also runs when preparing failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (ok)
        *ok = done && rc == SQLITE_DONE;
    return result;
}

std::vector<QStringList> searchOracle(const QString& term) {
    // The term is wrapped in "%", so "Grün" binds "%Grün%". A "%" or "_" inside the term still
    // acts as a wildcard.
    return queryRows(QStringLiteral("SELECT kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours "
                                    "WHERE name LIKE ?1 OR palette LIKE ?1 OR kategorie LIKE ?1 OR farbe1 LIKE ?1 "
                                    "OR farbe2 LIKE ?1 OR farbe3 LIKE ?1 ORDER BY rowid"),
                     u'%' + term + u'%');
}

} // namespace testing_support
