/*
 * Gives a test a temporary folder as its current directory, and connections of the test's own to
 * colours.tsdb in it. Each helper opens a fresh Direct connection by relative name, so the helpers
 * work only while the WorkingFolder is alive and current. The destructor restores the previous
 * directory.
 */
#include "support/working_folder.h"

#include "support/direct_connection.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testing_support {
namespace {

// A short-lived connection of the test's own, so what the program wrote is checked independently.
class Direct {
public:
    Direct() {
        // SQLITE_OPEN_CREATE lets createCollection make the file in a still empty folder. A
        // failure is recorded, and the test goes on.
        if (sqlite3_open_v2("colours.tsdb", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open colours.tsdb";
    }
    ~Direct() { sqlite3_close(db_); }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

void bindOptional(sqlite3_stmt* statement, int index, const std::optional<QString>& value) {
    if (!value) {
        // An absent value is stored as NULL, not as an empty text.
        sqlite3_bind_null(statement, index);
        return;
    }
    const QByteArray utf8 = value->toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed on return, before
    // the statement is stepped.
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

WorkingFolder::WorkingFolder() : previous_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

WorkingFolder::~WorkingFolder() {
    QDir::setCurrent(previous_);
}

void WorkingFolder::createCollection(const std::vector<Entry>& entries) const {
    // This runs on its own connection and is done before the insert connection below opens.
    execute(QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, name TEXT, "
                           "farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)"));
    Direct direct;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(direct.db(),
                       "INSERT INTO colours(kategorie, palette, name, farbe1, farbe2, farbe3) VALUES(?,?,?,?,?,?)", -1,
                       &insert, nullptr);
    // Without BEGIN, each insert would be its own transaction; here all rows commit together.
    sqlite3_exec(direct.db(), "BEGIN", nullptr, nullptr, nullptr);
    for (const Entry& e : entries) {
        // The order matches the placeholders: category, palette, name, then colours 1 to 3.
        const std::optional<QString>* values[] = {&e.category, &e.palette, &e.name, &e.colour1, &e.colour2, &e.colour3};
        for (int i = 0; i < 6; ++i)
            bindOptional(insert, i + 1, *values[i]);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // The reset lets the same statement run for the next entry, whose six values are all bound
        // again.
        sqlite3_reset(insert);
    }
    sqlite3_exec(direct.db(), "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
}

void WorkingFolder::execute(const QString& sql) const {
    Direct direct;
    char* error = nullptr;
    const int rc = sqlite3_exec(direct.db(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql.toStdString();
    sqlite3_free(error);
}

std::vector<QStringList> WorkingFolder::storedRows() const {
    bool ok = false;
    std::vector<QStringList> rows = queryRows(
        QStringLiteral("SELECT kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours ORDER BY rowid"), {}, &ok);
    if (!ok)
        ADD_FAILURE() << "cannot read colours";
    return rows;
}

void WorkingFolder::copyAssets() const {
    QDir(dir_.path()).mkpath(QStringLiteral("gfx"));
    QDir(dir_.path()).mkpath(QStringLiteral("help"));
    // Only .ico files are copied, and a failed copy is ignored.
    const QDir gfx(assetsPath() + QStringLiteral("/gfx"));
    for (const QString& name : gfx.entryList({QStringLiteral("*.ico")}, QDir::Files))
        QFile::copy(gfx.filePath(name), filePath(QStringLiteral("gfx/") + name));
    QFile::copy(assetsPath() + QStringLiteral("/help/index.html"), filePath(QStringLiteral("help/index.html")));
}

QString assetsPath() {
    return QStringLiteral(TESSORA_ASSETS_DIR);
}

} // namespace testing_support
