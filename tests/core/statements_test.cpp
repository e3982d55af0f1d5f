/*
 * Tests the statement builders and runs their statements on real collection files. Each builder
 * returns a core::Sql: the SQL text with ? placeholders plus the values to bind, in order. The
 * first test compares both exactly. AwkwardValueTest sends texts that would break a quoted literal
 * through insert, both filters and the search. SearchTest checks which of ten numbered rows the
 * search finds for a table of terms.
 */
#include "core/colour_db.h"
#include "core/entry_changes.h"
#include "core/statements.h"
#include "support/entries.h"
#include "support/working_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using testing_support::entry;
using testing_support::Entry;
using testing_support::WorkingFolder;

TEST(StatementTexts, AreTheStoreStatementsWithTheirValuesBound) {
    const std::optional<QString> none;
    const QString k = QStringLiteral("K");
    const QString p = QStringLiteral("P");
    const QString searchText = QStringLiteral("name LIKE ? OR palette LIKE ? Or kategorie LIKE ? Or farbe1 LIKE ? Or "
                                              "farbe2 LIKE ? Or farbe3 LIKE ?");
    const QStringList sixTimesT(6, QStringLiteral("%t%"));
    struct Case {
        core::Sql actual;
        QString text;
        QStringList values;
    };
    // Values follow the placeholders' order, not the arguments' order: category K and palette P
    // bind as P then K because palette comes first in the text, and the search binds its term as
    // %t% once for each of six columns.
    const Case cases[] = {
        {core::listQuery(), QStringLiteral("SELECT * FROM colours"), {}},
        {{core::categoryListQuery(), {}}, QStringLiteral("SELECT DISTINCT kategorie FROM colours"), {}},
        {{core::paletteListQuery(), {}}, QStringLiteral("SELECT DISTINCT palette FROM colours"), {}},
        {core::listQuery(core::entryCondition(k, p, none)),
         QStringLiteral("SELECT * FROM colours WHERE palette = ? AND kategorie = ?"),
         {p, k}},
        {core::listQuery(core::entryCondition(k, none, none)),
         QStringLiteral("SELECT * FROM colours WHERE kategorie = ?"),
         {k}},
        {core::listQuery(core::entryCondition(none, p, none)),
         QStringLiteral("SELECT * FROM colours WHERE palette = ?"),
         {p}},
        {core::listQuery(core::entryCondition(none, none, QStringLiteral("t"))),
         QStringLiteral("SELECT * FROM colours WHERE ") + searchText, sixTimesT},
        // The tool's export may combine them; the search then stands in parentheses.
        {core::readEntriesQuery(core::entryCondition(k, none, QStringLiteral("t"))),
         QStringLiteral("SELECT rowid, kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours WHERE "
                        "kategorie = ? AND (") +
             searchText + u')',
         QStringList{k} + sixTimesT},
        {{core::insertEntryStatement(), {}},
         QStringLiteral("INSERT INTO colours(kategorie, palette, name, farbe1, farbe2, farbe3) VALUES(?1, ?2, ?3, "
                        "?4, ?5, ?6)"),
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.text, c.text);
        EXPECT_EQ(c.actual.values, c.values) << c.text.toStdString();
    }
}

// Values that would end or break an SQL literal if they were not quoted as one whole text.
struct AwkwardValue {
    const char* name;
    const char16_t* value;
};

const AwkwardValue kAwkwardValues[] = {
    {"SingleQuote", u"it's"},
    {"OnlyQuotes", u"''"},
    {"CommentDashes", u"a -- b"},
    {"Semicolon", u"x; DELETE FROM colours"},
    {"LineFeed", u"eins\nzwei"},
    {"CarriageReturnLineFeed", u"\r\n"},
    {"Percent", u"100%"},
    {"Underscore", u"a_b"},
    {"Injection", u"'); DROP TABLE colours; --"},
    {"Backslash", u"C:\\Farben\\"},
    {"DoubleQuotes", u"\"Rot\""},
    {"OuterSpaces", u"  Blau  "},
    {"NonBmp", u"日本 🎨 Ä"},
    {"Empty", u""},
};

class AwkwardValueTest : public ::testing::TestWithParam<AwkwardValue> {
protected:
    // Reads columns 1 to 6 of each row the list query picks, leaving out column 0, the one
    // SearchTest reads as the row id.
    static std::vector<QStringList> rowsOf(const core::Sql& condition) {
        std::vector<QStringList> rows;
        core::Database database = core::openColourDb();
        core::Statement statement = database.prepare(core::listQuery(condition));
        EXPECT_TRUE(statement.isValid()) << condition.text.toStdString();
        while (statement.step()) {
            QStringList row;
            for (int column = 1; column <= 6; ++column)
                row << statement.text(column);
            rows.push_back(row);
        }
        return rows;
    }

    WorkingFolder folder;
};

TEST_P(AwkwardValueTest, TravelsThroughEveryStatementAsOneText) {
    const QString v = QString::fromUtf16(GetParam().value);
    const std::optional<QString> none;
    folder.createCollection({entry("Natur", "Wald", "Moos", "1,2,3", "4,5,6", "7,8,9"),
                             entry("Stadt", "Meer", "Hafen", "0,0,0", "9,9,9", "5,5,5")});
    const std::vector<QStringList> before = folder.storedRows();
    // The value sits in every position, next to a plain text, so a shifted or merged value shows. Outer spaces
    // are trimmed by the insert, as the new-entry window's are.
    const QStringList added{v, QStringLiteral("P") + v, v + QStringLiteral("N"), v, QStringLiteral("x"), v};
    QStringList stored;
    // The expected stored texts use the same trimSpaces, so for OuterSpaces the category comes
    // back without its outer spaces.
    for (const QString& text : added)
        stored << core::trimSpaces(text);

    {
        core::Database database = core::openColourDb();
        ASSERT_TRUE(core::insertEntry(database, testing_support::entryOf(added)).done);
    }
    std::vector<QStringList> expected = before;
    expected.push_back(stored);
    ASSERT_EQ(folder.storedRows(), expected);

    // Each filter alone and both together must pick only the added row; for the Empty value, an
    // empty category still picks just that row.
    EXPECT_EQ(rowsOf(core::entryCondition(stored[0], none, none)), std::vector<QStringList>{stored});
    EXPECT_EQ(rowsOf(core::entryCondition(none, stored[1], none)), std::vector<QStringList>{stored});
    EXPECT_EQ(rowsOf(core::entryCondition(stored[0], stored[1], none)), std::vector<QStringList>{stored});
    const std::vector<QStringList> found = rowsOf(core::entryCondition(none, none, stored[2]));
    // The search may also find other rows: for the Empty value the term is N, which is also in
    // Natur, so the added row need only be among those found.
    EXPECT_NE(std::find(found.begin(), found.end(), stored), found.end());
    EXPECT_EQ(folder.storedRows(), expected) << "reading changed nothing";
}

// Each case is named by its name field, so a failure shows which value broke.
INSTANTIATE_TEST_SUITE_P(Values, AwkwardValueTest, ::testing::ValuesIn(kAwkwardValues),
                         [](const auto& info) { return std::string(info.param.name); });

// Search on a real file. Each row's marker text sits in a different column, so every searched column counts.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<QString> null;
        // Row ids follow this order, 1 to 10, as the trailing numbers mark; row 8 has no text at
        // all, so even a search that matches everything leaves it out.
        folder.createCollection({
            entry("Moos", "x", "y", "1", "2", "3"),                            // 1: category
            entry("k", "Apfel", "z", "1", "2", "3"),                           // 2: palette
            entry("k", "p", "Ärger", "1", "2", "3"),                           // 3: name
            entry("k", "p", "Hell Blau", "1", "2", "3"),                       // 4
            entry("k", "p", "Blaugrün", "1", "2", "3"),                        // 5
            entry("k", "p", "Rot", "1", "2", "3"),                             // 6
            Entry{null, null, null, null, null, QStringLiteral("Rot Orange")}, // 7: only colour 3
            Entry{null, null, null, null, null, null},                         // 8: nothing to find
            entry("k", "p", "n", "Cyan", "Zinnober", "3"),                     // 9: colours 1 and 2
            entry("k", "p", "ärmlich", "1", "2", "3"),                         // 10
        });
    }
    static std::set<int> found(const QString& term) {
        std::set<int> ids;
        core::Database database = core::openColourDb();
        core::Statement rows = database.prepare(core::listQuery(core::entryCondition({}, {}, term)));
        EXPECT_TRUE(rows.isValid());
        while (rows.step())
            ids.insert(int(rows.int64(0)));
        return ids;
    }

    WorkingFolder folder;
};

TEST_F(SearchTest, FindsWhatLikeFinds) {
    struct Case {
        const char16_t* term;
        std::set<int> ids;
    };
    // Every row but 8, the one without any text, is what a term that matches anything finds, as
    // the empty term and a lone % do.
    const std::set<int> allButEmptyRow{1, 2, 3, 4, 5, 6, 7, 9, 10};
    // LIKE as used here folds case only for ASCII letters: apfel finds Apfel and CYAN finds Cyan,
    // but ä does not find Ärger and Ä does not find ärmlich. _ and % in a term act as wildcards,
    // so M_os and M%s find Moos, and spaces in a term are kept, so " Blau" finds only Hell Blau.
    const Case cases[] = {
        {u"Moos", {1}},         {u"apfel", {2}}, {u"M_os", {1}},  {u"M%s", {1}},         {u"a", {2, 4, 5, 7, 9}},
        {u"ä", {10}},           {u"Ä", {3}},     {u" Blau", {4}}, {u"Rot ", {7}},        {u"Rot", {6, 7}},
        {u"orange", {7}},       {u"CYAN", {9}},  {u"zinn", {9}},  {u"", allButEmptyRow}, {u"%", allButEmptyRow},
        {u"gibt es nicht", {}},
    };
    for (const Case& c : cases) {
        const QString term = QString::fromUtf16(c.term);
        EXPECT_EQ(found(term), c.ids) << "term \"" << term.toStdString() << '"';
    }
}

} // namespace
