#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "gui/clipboard.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/object_names.h"
#include "support/lock_holder.h"
#include "window_support/entry_list_reading.h"
#include "window_support/event_printing.h"
#include "window_support/message_boxes.h"
#include "window_support/program.h"
#include "window_support/search_dialog.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testing_support::DialogAnswer;
using testing_support::entry;
using testing_support::Entry;
using testing_support::listColumn;
using testing_support::listRows;
using testing_support::LockHolder;
using testing_support::MessageBoxAnswerer;
using testing_support::Program;

const std::optional<QString> kNull;

// Rows 4 to 6 give the filter boxes an empty category, a NULL one and one that looks like the box's label;
// row 7 holds nothing at all.
const std::vector<Entry> kCollection{
    entry("Natur", "Wald", "Moos", "0,128,0", "10,20,30", "1,2,3"),
    entry("Natur", "Meer", "Alge", "0,100,50", "4,5,6", "7,8,9"),
    entry("Stadt", "Wald", "Bank", "120,120,120", "1,1,1", "2,2,2"),
    entry("Stadt", "Meer", "Hafen", "0,0,200", "3,3,3", "4,4,4"),
    entry("", "Wald", "Leer", "1,1,1", "2,2,2", "3,3,3"),
    Entry{kNull, QStringLiteral("Wald"), QStringLiteral("Null"), QStringLiteral("1,1,1"), QStringLiteral("2,2,2"),
          QStringLiteral("3,3,3")},
    entry("Filter: nach Kategorie", "Meer", "Etikett", "1,1,1", "2,2,2", "3,3,3"),
    Entry{kNull, kNull, kNull, kNull, kNull, kNull},
};

// The boxes' items in query order (first appearance), behind their labels.
const QStringList kCategoryItems{"Filter: nach Kategorie", "Natur", "Stadt", "", "", "Filter: nach Kategorie"};
const QStringList kPaletteItems{"Filter: nach Pallette", "Wald", "Meer", ""};
const QStringList kAllNames{"Moos", "Alge", "Bank", "Hafen", "Leer", "Null", "Etikett", ""};

QStringList listNames() {
    return listColumn(2);
}

// Reads every item of a drop-down box by selecting it in turn; the selection is put back afterwards.
QStringList dropDownItems(gui::ControlId id) {
    const int selected = gui::selectedDropDownItem(id);
    QStringList items;
    for (int i = 0; i < gui::dropDownItemCount(id); ++i) {
        gui::selectDropDownItem(id, i);
        items << gui::controlText(id);
    }
    gui::selectDropDownItem(id, selected);
    return items;
}

void click(Program& program, gui::ControlId button) {
    app::dispatchEvent(gui::controlEvent(button, gui::EventType::Click));
    program.settle();
}

QString detailText() {
    return gui::controlText(ids::kDetailText);
}

QString firstLine(const QString& text) {
    return text.section(QStringLiteral("\r\n"), 0, 0);
}

// After a fill: a result selects its first row, whose entry the detail panel shows; an empty result selects
// nothing, and the panel shows no entry either (the column titles stand in), never the one it showed before.
void expectSelectionAfterFill(const QStringList& names, const QString& detailBefore) {
    if (names.isEmpty()) {
        EXPECT_EQ(gui::selectedListRow(ids::kEntryList), -1);
        EXPECT_NE(detailText(), detailBefore);
        EXPECT_EQ(firstLine(detailText()), QStringLiteral("Name"));
    } else {
        EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
        EXPECT_EQ(firstLine(detailText()), names.first());
    }
}

TEST(EntryListStartUp, FillsBoxesAndListFromTheCollection) {
    Program program(kCollection);
    program.settle();

    EXPECT_EQ(gui::dropDownItemCount(ids::kCategoryFilter), kCategoryItems.size());
    EXPECT_EQ(dropDownItems(ids::kCategoryFilter), kCategoryItems);
    EXPECT_EQ(dropDownItems(ids::kPaletteFilter), kPaletteItems);
    EXPECT_EQ(gui::selectedDropDownItem(ids::kCategoryFilter), 0);
    EXPECT_EQ(gui::selectedDropDownItem(ids::kPaletteFilter), 0);

    ASSERT_EQ(gui::listRowCount(ids::kEntryList), int(kCollection.size()));
    for (int row = 0; row < int(kCollection.size()); ++row) {
        const Entry& e = kCollection[std::size_t(row)];
        const std::optional<QString>* values[] = {&e.category, &e.palette, &e.name, &e.colour1, &e.colour2, &e.colour3};
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(gui::listCellText(ids::kEntryList, row, column), values[column]->value_or(QString()))
                << "row " << row << " column " << column;
    }
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
    EXPECT_EQ(firstLine(detailText()), QStringLiteral("Moos"));
}

TEST(EntryListStartUp, WithoutCollectionSaysOnceWhatToDoAndShowsOnlyTheLabels) {
    Program program({}, false);
    program.settle();
    ASSERT_EQ(program.startUpMessages().size(), 1);
    EXPECT_TRUE(program.startUpMessages()[0].contains(QStringLiteral("tessora-db init")));
    EXPECT_TRUE(program.startUpMessages()[0].contains(program.folder().filePath(QStringLiteral("colours.tsdb"))));

    EXPECT_EQ(dropDownItems(ids::kCategoryFilter), QStringList{app::kCategoryFilterLabel});
    EXPECT_EQ(dropDownItems(ids::kPaletteFilter), QStringList{app::kPaletteFilterLabel});
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 0);
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), -1);

    // Neither start-up nor the actions may create the collection file; each action that cannot read says so.
    MessageBoxAnswerer answerer;
    click(program, ids::kShowAllButton);
    app::search(QStringLiteral("x"));
    program.settle();
    EXPECT_EQ(answerer.seen().size(), 2);
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 0);
    EXPECT_FALSE(QFile::exists(program.folder().filePath(QStringLiteral("colours.tsdb"))));
}

// A collection that cannot be read is not an empty one: the list keeps what it showed, and a message box says
// why, naming the file. Once the collection can be read again, the next refill shows it.
struct UnreadableCase {
    const char* name;
    const char* breakIt; // SQL run on the collection to make it unreadable
    const char* mendIt;  // and to mend it again
    const char* said;    // a piece of the message
};

class UnreadableCollection : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableCollection, KeepsTheListAndSaysWhy) {
    Program program(kCollection);
    program.settle();
    const std::vector<QStringList> shown = listRows();
    ASSERT_FALSE(shown.empty());
    program.folder().execute(QString::fromLatin1(GetParam().breakIt));

    MessageBoxAnswerer answerer;
    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(answerer.seen()[0].startsWith(QStringLiteral("Tessora : Sammlung/")));
    EXPECT_TRUE(answerer.seen()[0].contains(program.folder().filePath(QStringLiteral("colours.tsdb"))));
    EXPECT_TRUE(answerer.seen()[0].contains(QString::fromUtf8(GetParam().said))) << answerer.seen()[0].toStdString();
    EXPECT_EQ(listRows(), shown);

    program.folder().execute(QString::fromLatin1(GetParam().mendIt));
    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    EXPECT_EQ(answerer.seen().size(), 1);
    EXPECT_EQ(listRows(), shown);
}

// Locked by another program for longer than the program waits (20 s): the list stays, and the message says so.
TEST(LockedCollection, KeepsTheListAndSaysItIsLocked) {
    Program program(kCollection);
    program.settle();
    const std::vector<QStringList> shown = listRows();
    MessageBoxAnswerer answerer;
    {
        LockHolder holder;
        ASSERT_EQ(holder.lockResult(), SQLITE_OK);
        app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
        holder.rollBack();
    }
    program.settle();
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(answerer.seen()[0].contains(QStringLiteral("gesperrt"))) << answerer.seen()[0].toStdString();
    EXPECT_EQ(listRows(), shown);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreadableCollection,
                         ::testing::Values(UnreadableCase{"no_table", "ALTER TABLE colours RENAME TO weg",
                                                          "ALTER TABLE weg RENAME TO colours", "no such table"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    int categoryItem;
    int paletteItem;
    QStringList names;
};

const FilterCase kFilterCases[] = {
    {"CategoryOnly", 1, 0, {"Moos", "Alge"}},
    {"PaletteOnly", 0, 2, {"Alge", "Hafen", "Etikett"}},
    {"CategoryAndPalette", 2, 1, {"Bank"}},
    {"EmptyCategoryTakesEmptyRowsNotNull", 3, 0, {"Leer"}},
    // The NULL category's item reads as the empty text, so it filters the '' rows too.
    {"NullCategoryItemReadsAsEmpty", 4, 0, {"Leer"}},
    // A stored category that equals the label is taken for the label: no category condition.
    {"CategoryEqualToLabelIsNoCondition", 5, 1, {"Moos", "Bank", "Leer", "Null"}},
    {"NothingMatches", 3, 2, {}},
};

class EntryListFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(EntryListFilter, ShowsTheMatchingEntries) {
    const FilterCase& c = GetParam();
    Program program(kCollection);
    program.settle();
    gui::selectListRow(ids::kEntryList, 2);
    program.settle();
    const QString detailBefore = detailText();
    ASSERT_EQ(firstLine(detailBefore), QStringLiteral("Bank"));

    gui::selectDropDownItem(ids::kCategoryFilter, c.categoryItem);
    gui::selectDropDownItem(ids::kPaletteFilter, c.paletteItem);
    click(program, ids::kFilterButton);

    EXPECT_EQ(listNames(), c.names);
    EXPECT_EQ(gui::selectedDropDownItem(ids::kCategoryFilter), c.categoryItem);
    EXPECT_EQ(gui::selectedDropDownItem(ids::kPaletteFilter), c.paletteItem);
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
    expectSelectionAfterFill(c.names, detailBefore);
}

INSTANTIATE_TEST_SUITE_P(Choices, EntryListFilter, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryListFilterWithLabels, ChangesNothing) {
    Program program(kCollection);
    program.settle();
    // Both the real label and a stored category equal to it count as "no category".
    for (int categoryItem : {0, 5}) {
        app::search(QStringLiteral("Hafen"));
        program.settle();
        ASSERT_EQ(listNames(), QStringList{"Hafen"});
        const QString detailBefore = detailText();

        gui::selectDropDownItem(ids::kCategoryFilter, categoryItem);
        gui::selectDropDownItem(ids::kPaletteFilter, 0);
        app::dispatchEvent(gui::controlEvent(ids::kFilterButton, gui::EventType::Click));
        EXPECT_EQ(gui::queuedEventCount(), 0) << "category item " << categoryItem;
        EXPECT_EQ(listNames(), QStringList{"Hafen"}) << "category item " << categoryItem;
        EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
        program.settle();
        EXPECT_EQ(detailText(), detailBefore);
    }
}

struct ShowAllCase {
    const char* name;
    gui::Event event;
};

const ShowAllCase kShowAllCases[] = {
    {"Button", gui::controlEvent(ids::kShowAllButton, gui::EventType::Click)},
    {"Shortcut", gui::commandEvent(ids::kCmdShowAll)},
    {"Menu", gui::commandEvent(ids::kCmdMenuShowAll)},
};

class EntryListShowAll : public ::testing::TestWithParam<ShowAllCase> {};

TEST_P(EntryListShowAll, ResetsBoxesAndListsEverything) {
    Program program(kCollection);
    program.settle();
    gui::selectDropDownItem(ids::kCategoryFilter, 2);
    gui::selectDropDownItem(ids::kPaletteFilter, 2);
    click(program, ids::kFilterButton);
    ASSERT_EQ(listNames(), QStringList{"Hafen"});
    ASSERT_EQ(firstLine(detailText()), QStringLiteral("Hafen"));

    app::dispatchEvent(GetParam().event);
    program.settle();

    EXPECT_EQ(gui::selectedDropDownItem(ids::kCategoryFilter), 0);
    EXPECT_EQ(gui::selectedDropDownItem(ids::kPaletteFilter), 0);
    EXPECT_EQ(listNames(), kAllNames);
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 0);
    EXPECT_EQ(gui::focusedControl(), ids::kEntryList);
    EXPECT_EQ(firstLine(detailText()), QStringLiteral("Moos"));
}

INSTANTIATE_TEST_SUITE_P(Ways, EntryListShowAll, ::testing::ValuesIn(kShowAllCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SearchCase {
    const char* name;
    const char16_t* typed;
    DialogAnswer answer;
    QStringList names;
};

// Every entry with at least one non-NULL searched text: all but the empty row.
const QStringList kAllButEmpty{"Moos", "Alge", "Bank", "Hafen", "Leer", "Null", "Etikett"};

const SearchCase kSearchCases[] = {
    {"OkButton", u"afen", DialogAnswer::OkButton, {"Hafen"}},
    {"Enter", u"M_os", DialogAnswer::Enter, {"Moos"}},
    {"ColourText", u"0,100", DialogAnswer::Enter, {"Alge"}},
    {"OuterSpacesKept", u" Wald", DialogAnswer::OkButton, {}},
    {"EmptyTerm", u"", DialogAnswer::OkButton, kAllButEmpty},
    {"Escape", u"", DialogAnswer::Escape, kAllButEmpty},
    {"EscapeDropsTypedText", u"Hafen", DialogAnswer::Escape, kAllButEmpty},
};

class EntryListSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(EntryListSearch, ListsWhatTheDialogAnswerFinds) {
    const SearchCase& c = GetParam();
    Program program(kCollection);
    program.settle();
    gui::selectListRow(ids::kEntryList, 2);
    program.settle();
    const QString detailBefore = detailText();
    gui::selectDropDownItem(ids::kCategoryFilter, 1);
    gui::selectDropDownItem(ids::kPaletteFilter, 2);

    testing_support::SearchDialogSeen seen;
    EXPECT_TRUE(testing_support::searchThroughDialog(gui::controlEvent(ids::kSearchButton, gui::EventType::Click),
                                                     QString::fromUtf16(c.typed), c.answer, &seen));
    program.settle();

    ASSERT_TRUE(seen.answered);
    EXPECT_EQ(seen.title, app::kSearchTitle);
    EXPECT_TRUE(seen.labels.contains(app::kSearchPrompt)) << seen.labels.join(u'|').toStdString();
    EXPECT_EQ(listNames(), c.names);
    // A search leaves the filter boxes alone.
    EXPECT_EQ(gui::selectedDropDownItem(ids::kCategoryFilter), 1);
    EXPECT_EQ(gui::selectedDropDownItem(ids::kPaletteFilter), 2);
    expectSelectionAfterFill(c.names, detailBefore);
}

INSTANTIATE_TEST_SUITE_P(Answers, EntryListSearch, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pasted term longer than Qt's usual 32767 characters arrives whole: cut short, it would also find the
// entry that shares only its beginning.
TEST(EntryListSearchField, TakesAPastedTermOfAnyLength) {
    const QString common(40000, u'x');
    Program program({entry("K", "P", common + QStringLiteral("ab"), "1,1,1", "2,2,2", "3,3,3"),
                     entry("K", "P", common + QStringLiteral("cd"), "4,4,4", "5,5,5", "6,6,6")});
    program.settle();
    gui::setClipboardText(common + QStringLiteral("cd"));
    testing_support::UiScript script;
    script.then([] {
        QWidget* dialog = testing_support::modalTakingKeys();
        auto* field = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
        if (!field)
            return false;
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Return);
        return true;
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdSearch));
    EXPECT_TRUE(script.finished());
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 1);
    EXPECT_EQ(gui::listCellText(ids::kEntryList, 0, 2), common + QStringLiteral("cd"));
}

TEST(EntryListRowText, LineFeedInAStoredTextShiftsTheLaterColumns) {
    Program program({entry("Kat\nTeil", "P", "N", "1,1,1", "2,2,2", "3,3,3"), entry("K", "P", "M", "4", "5", "6")});
    program.settle();

    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 2);
    EXPECT_EQ(listColumn(0), (QStringList{"Kat", "K"}));
    EXPECT_EQ(listColumn(1), (QStringList{"Teil", "P"}));
    EXPECT_EQ(listColumn(2), (QStringList{"P", "M"}));
    EXPECT_EQ(listColumn(3), (QStringList{"N", "4"}));
    EXPECT_EQ(listColumn(5), (QStringList{"2,2,2", "6"}));

    // The view has six columns; colour 3 of the shifted row has no place in it.
    QTableView* view = testing_support::entryListView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->columnCount(), 6);
    for (int column = 0; column < 6; ++column)
        EXPECT_NE(view->model()->index(0, column).data().toString(), QStringLiteral("3,3,3")) << column;
}

} // namespace
