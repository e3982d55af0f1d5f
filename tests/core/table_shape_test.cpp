// What the window takes for granted about a table after the shape checks say yes: for each table shape, the
// answers are checked against what SQLite then really does with rows in it. A yes that SQLite does not keep
// would show the user a list or filter items other than the collection's.
#include "core/database.h"
#include "core/statements.h"
#include "core/table_shape.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kPlain = "CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, name TEXT, "
                           "farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)";

struct Shape {
    const char* label;
    QString schema; // run on a new, empty file
    bool listsRowsAsStored;
    bool categoriesFollowScan;
};

QString plainWith(const char* more) {
    return QLatin1String(kPlain) + QLatin1String(more);
}

QString plainReplacing(const char* before, const char* after) {
    return QString::fromLatin1(kPlain).replace(QLatin1String(before), QLatin1String(after));
}

// Categories that equal each other only without case, repeated, in no order: a DISTINCT that compares otherwise
// than byte by byte, or that reads an index, gives them otherwise than in the order of their first rows.
const char* const kRows[][6] = {
    {"Natur", "Wald", "Moos", "1,2,3", "1,2,3", "1,2,3"},  {"natur", "See", "Welle", "4,5,6", "4,5,6", "4,5,6"},
    {"Mode", "Wald", "Signal", "7,8,9", "7,8,9", "7,8,9"}, {"Natur", "Neon", "0042", "1e2", "0,0,0", "0,0,0"},
    {"Alt", "See", "Welle", " 12 ", "0,0,0", "0,0,0"},     {"mode", "Wald", "Moos", "1,2,3", "1,2,3", "1,2,3"},
};

std::vector<Shape> shapes() {
    return {
        {"plain", QLatin1String(kPlain), true, true},
        {"an index on the name", plainWith("; CREATE INDEX n ON colours(name)"), true, true},
        {"an index on the category", plainWith("; CREATE INDEX k ON colours(kategorie)"), true, false},
        {"a category without case", plainReplacing("kategorie TEXT", "kategorie TEXT COLLATE NOCASE"), true, false},
        {"a numeric colour", plainReplacing("farbe1 TEXT", "farbe1 NUMERIC"), false, true},
        {"a colour of no type", plainReplacing("farbe1 TEXT", "farbe1"), false, true},
        {"columns in another order", plainReplacing("palette TEXT, name TEXT", "name TEXT, palette TEXT"), false, true},
        {"an eighth column", plainReplacing("farbe3 TEXT", "farbe3 TEXT, notiz TEXT"), false, true},
        {"a text key", plainReplacing("id INTEGER PRIMARY KEY", "id TEXT PRIMARY KEY"), false, true},
        {"a descending key (no rowid)", plainReplacing("INTEGER PRIMARY KEY", "INTEGER PRIMARY KEY DESC"), false, true},
        {"a unique name replacing its twin", plainReplacing("name TEXT", "name TEXT UNIQUE ON CONFLICT REPLACE"), false,
         true},
        {"a generated column", plainReplacing("farbe3 TEXT", "farbe3 TEXT, laenge INTEGER AS (length(name))"), false,
         true},
        {"a trigger",
         plainWith("; CREATE TRIGGER t AFTER INSERT ON colours BEGIN "
                   "UPDATE colours SET name = upper(name) WHERE rowid = new.rowid; END"),
         false, true},
        {"a UTF-16 file", QLatin1String("PRAGMA encoding = 'UTF-16le'; ") + QLatin1String(kPlain), false, true},
        {"a view",
         plainReplacing("TABLE colours", "TABLE t") + QLatin1String("; CREATE VIEW colours AS SELECT * FROM t"), false,
         false},
    };
}

class TableShape : public ::testing::TestWithParam<Shape> {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("shape.tsdb"));
    core::Database database{path, core::Database::OpenMode::CreateReadWrite};

    void SetUp() override {
        ASSERT_TRUE(database.isOpen());
        ASSERT_TRUE(database.execute(GetParam().schema)) << database.errorMessage().toStdString();
    }

    // Inserts the rows as the import does (texts bound), and gives the UTF-8 texts SELECT * then lists in its
    // columns 1 to 6, row by row.
    std::vector<std::vector<QByteArray>> insertAndList() {
        core::Statement insert = database.prepare(core::insertEntryStatement());
        for (const auto& row : kRows) {
            for (int i = 0; i < 6; ++i)
                insert.bindUtf8InPlace(i + 1, QByteArrayView(row[i]));
            insert.step();
            insert.reset();
        }
        core::Statement all = database.prepare(core::listQuery());
        std::vector<std::vector<QByteArray>> listed;
        while (all.step()) {
            std::vector<QByteArray> cells;
            for (int column = 1; column <= 6; ++column)
                cells.push_back(all.utf8(column).toByteArray());
            listed.push_back(cells);
        }
        return listed;
    }

    QStringList distinctCategories() {
        core::Statement list = database.prepare(core::categoryListQuery());
        QStringList texts;
        while (list.step())
            texts << list.text(0);
        return texts;
    }
};

TEST_P(TableShape, AnswersWhatSQLiteThenDoes) {
    const Shape& shape = GetParam();
    EXPECT_EQ(core::listsRowsAsStored(database), shape.listsRowsAsStored);
    EXPECT_EQ(core::distinctListFollowsScan(database, core::categoryListQuery(), "kategorie"),
              shape.categoriesFollowScan);

    const std::vector<std::vector<QByteArray>> listed = insertAndList();
    if (shape.listsRowsAsStored) {
        ASSERT_EQ(listed.size(), std::size(kRows));
        for (std::size_t row = 0; row < listed.size(); ++row)
            for (std::size_t column = 0; column < 6; ++column)
                EXPECT_EQ(listed[row][column], QByteArray(kRows[row][column])) << row << "/" << column;
    }
    if (shape.categoriesFollowScan) {
        QStringList firstAppearances;
        for (const std::vector<QByteArray>& row : listed)
            if (!firstAppearances.contains(QString::fromUtf8(row[0])))
                firstAppearances << QString::fromUtf8(row[0]);
        EXPECT_EQ(distinctCategories(), firstAppearances);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableShape, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             QString name = QString::fromLatin1(info.param.label);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
                             return name.toStdString();
                         });

} // namespace
