#include "core/statements.h"

namespace core {

QString sqlLiteral(const QString& value) {
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString allEntriesQuery() {
    return QStringLiteral("SELECT * FROM colours");
}

QString categoryListQuery() {
    return QStringLiteral("SELECT DISTINCT kategorie FROM colours");
}

QString paletteListQuery() {
    return QStringLiteral("SELECT DISTINCT palette FROM colours");
}

QString filterByCategoryAndPaletteQuery(const QString& category, const QString& palette) {
    return QStringLiteral("SELECT * FROM colours WHERE palette = ") + sqlLiteral(palette) +
           QStringLiteral(" AND kategorie = ") + sqlLiteral(category);
}

QString filterByCategoryQuery(const QString& category) {
    return QStringLiteral("SELECT * FROM colours WHERE kategorie = ") + sqlLiteral(category);
}

QString filterByPaletteQuery(const QString& palette) {
    return QStringLiteral("SELECT * FROM colours WHERE palette = ") + sqlLiteral(palette);
}

QString searchQuery(const QString& term) {
    return QStringLiteral("SELECT * FROM colours WHERE ") + searchCondition(term);
}

QString searchCondition(const QString& term) {
    const QString pattern = sqlLiteral(u'%' + term + u'%');
    return QStringLiteral("name LIKE ") + pattern + QStringLiteral(" OR palette LIKE ") + pattern +
           QStringLiteral(" Or kategorie LIKE ") + pattern + QStringLiteral(" Or farbe1 LIKE ") + pattern +
           QStringLiteral(" Or farbe2 LIKE ") + pattern + QStringLiteral(" Or farbe3 LIKE ") + pattern;
}

QString createTableStatement() {
    return QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, name TEXT, "
                          "farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)");
}

QString insertStatement(const Entry& entry) {
    QString statement = QStringLiteral("INSERT INTO colours(kategorie, palette, name, farbe1, farbe2, farbe3) VALUES(");
    for (std::size_t column = 0; column < kEntryTextCount; ++column) {
        if (column > 0)
            statement += QStringLiteral(", ");
        statement += sqlLiteral(entryText(entry, column));
    }
    return statement + u')';
}

QString deleteOneEntryStatement(const Entry& entry) {
    // Entries are not unique, so the row is picked by its rowid: deleting one entry never takes its twins.
    // Each column is compared as the text the list shows for it, so a number stored by another program
    // (255 rather than '255') matches too.
    QString statement = QStringLiteral("DELETE FROM colours WHERE rowid = (SELECT rowid FROM colours WHERE ");
    for (std::size_t column = 0; column < kEntryTextCount; ++column) {
        if (column > 0)
            statement += QStringLiteral(" AND ");
        statement += QStringLiteral("CAST(%1 AS TEXT) = ").arg(QLatin1String(kEntryColumns[column])) +
                     sqlLiteral(entryText(entry, column));
    }
    return statement + QStringLiteral(" LIMIT 1)");
}

} // namespace core
