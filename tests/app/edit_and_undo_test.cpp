// Correcting an entry, taking changes back and forth, and the keys of the list and the secondary windows, on
// real collection files. Rows are compared with their keys and every stored value (type and bytes) through the
// test's own connection, so "restored" means the row is back exactly.
#include "app/dispatch.h"
#include "app/ids.h"
#include "app/undo_history.h"
#include "app/windows/new_entry_window.h"
#include "gui/controls.h"
#include "gui/list_view.h"
#include "gui/object_names.h"
#include "gui/windows.h"
#include "support/direct_connection.h"
#include "support/lock_holder.h"
#include "window_support/event_printing.h"
#include "window_support/message_boxes.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace testing_support;

namespace {

// Three exact twins between two other entries: only a key can tell the twins apart.
const std::vector<Entry> kTwins{
    entry("Natur", "Ostsee", "Welle", "1,1,1", "2,2,2", "3,3,3"),
    entry("Natur", "Ostsee", "Welle", "10,20,30", "40,50,60", "70,80,90"),
    entry("Natur", "Ostsee", "Welle", "10,20,30", "40,50,60", "70,80,90"),
    entry("Natur", "Ostsee", "Welle", "10,20,30", "40,50,60", "70,80,90"),
    entry("Mode", "Neon", "Signal", "255,255,0", "0,0,0", "255,0,255"),
};

// Every row as stored: its rowid and each column as SQL would write it back (quote() shows type and bytes).
std::vector<QStringList> exactRows() {
    return queryRows(QStringLiteral("SELECT rowid, quote(id), quote(kategorie), quote(palette), quote(name), "
                                    "quote(farbe1), quote(farbe2), quote(farbe3) FROM colours ORDER BY rowid"));
}

void selectRow(Program& program, int row) {
    gui::selectListRow(ids::kEntryList, row);
    program.settle();
}

// The script answers the next message box, noting "title/text".
std::function<bool()> noteMessageBox(QStringList& seen) {
    return answerModal<QMessageBox>([&seen](QMessageBox* box) {
        seen << box->windowTitle() + u'/' + box->text();
        box->accept();
    });
}

class EditAndUndo : public ::testing::Test {
protected:
    Program program{kTwins};
    UiScript script;

    void SetUp() override {
        app::clearHistory();
        program.settle();
    }
    void TearDown() override { app::clearHistory(); }

    // Runs a command through the real dispatch with the script answering whatever it opens.
    void dispatchWithScript(gui::CommandId command) {
        script.start();
        app::dispatchEvent(gui::commandEvent(command));
        EXPECT_TRUE(script.finished());
        program.settle();
    }

    // Opens the edit window on the selected row, changes the name and confirms.
    void renameSelected(const QString& name) {
        script.then(newEntryWindowOpen).thenDo([name] {
            typeInto(ids::kNameInput, name);
            clickControl(ids::kNewEntryOk);
        });
        dispatchWithScript(ids::kCmdEditEntry);
    }
};

TEST_F(EditAndUndo, EditChangesExactlyTheSelectedTwinAndKeepsItSelected) {
    const auto before = exactRows();
    selectRow(program, 2); // the second of the three twins
    QStringList shownInWindow;
    script.then(newEntryWindowOpen).thenDo([&] {
        shownInWindow << windowWidget(ids::kNewEntryWindow)->windowTitle() << newEntryInputTexts();
        typeInto(ids::kNameInput, QStringLiteral("  Brandung "));
        clickControl(ids::kNewEntryOk);
    });
    dispatchWithScript(ids::kCmdMenuEditEntry);

    EXPECT_EQ(shownInWindow, (QStringList{"Tessora : Eintrag bearbeiten", "Natur", "Ostsee", "Welle", "10,20,30",
                                          "40,50,60", "70,80,90"}));
    auto expected = before;
    expected[2][4] = QStringLiteral("'Brandung'"); // trimmed as a new entry's texts are
    EXPECT_EQ(exactRows(), expected);
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 2);
    EXPECT_EQ(gui::listCellText(ids::kEntryList, 2, 2), QStringLiteral("Brandung"));
}

TEST_F(EditAndUndo, CancelledEditAndEditWithoutSelectionChangeNothing) {
    const auto before = exactRows();
    selectRow(program, 1);
    script.then(newEntryWindowOpen).thenDo([] {
        typeInto(ids::kNameInput, QStringLiteral("Anders"));
        clickControl(ids::kNewEntryCancel);
    });
    dispatchWithScript(ids::kCmdEditEntry);
    EXPECT_EQ(exactRows(), before);

    QTableView* list = entryListView();
    QPoint below;
    ASSERT_TRUE(pointBelowLastRow(list, below));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    program.settle();
    ASSERT_EQ(gui::selectedListRow(ids::kEntryList), -1);
    app::dispatchEvent(gui::commandEvent(ids::kCmdEditEntry));
    EXPECT_FALSE(newEntryWindowOpen());
    EXPECT_EQ(exactRows(), before);
}

TEST_F(EditAndUndo, AnEmptyInputIsRefusedAsForANewEntry) {
    const auto before = exactRows();
    selectRow(program, 0);
    QStringList boxes;
    script.then(newEntryWindowOpen).thenDo([] {
        typeInto(ids::kCategoryInput, QString());
        clickControl(ids::kNewEntryOk);
    });
    script.then(noteMessageBox(boxes)).thenDo([] { clickControl(ids::kNewEntryCancel); });
    dispatchWithScript(ids::kCmdEditEntry);
    // The message box shows the text's carriage returns as line breaks.
    EXPECT_EQ(boxes, QStringList{app::kInputErrorTitle + u'/' + QString(app::kInputErrorText).replace(u'\r', u'\n')});
    EXPECT_EQ(exactRows(), before);
}

// Each kind of change, taken back and done again: after the undo the rows are what they were before, key and
// bytes, and the restored row is selected where it stood; after the redo they are what the change made.
enum class Change { Delete, Edit, Insert };

class EachChange : public EditAndUndo, public ::testing::WithParamInterface<Change> {
protected:
    void make(Change change) {
        selectRow(program, 2);
        switch (change) {
        case Change::Delete:
            app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
            program.settle();
            break;
        case Change::Edit:
            renameSelected(QStringLiteral("Gischt"));
            break;
        case Change::Insert:
            script.then(newEntryWindowOpen).thenDo([] {
                fillNewEntryInputs({"Neu", "P", "N", "1,2,3", "4,5,6", "7,8,9"});
                clickControl(ids::kNewEntryOk);
            });
            dispatchWithScript(ids::kCmdMenuNewEntry);
            break;
        }
    }
};

TEST_P(EachChange, UndoRestoresTheRowsExactlyAndRedoMakesTheChangeAgain) {
    // A number stored by another program must come back as a number, not as its text.
    program.folder().execute(QStringLiteral("UPDATE colours SET farbe3 = 7080 WHERE rowid = 3"));
    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    const auto before = exactRows();
    make(GetParam());
    const auto changed = exactRows();
    ASSERT_NE(changed, before);

    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo));
    program.settle();
    EXPECT_EQ(exactRows(), before);
    if (GetParam() != Change::Insert) {
        EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 2) << "the restored row is selected in its old place";
    }

    app::dispatchEvent(gui::commandEvent(ids::kCmdRedo));
    program.settle();
    EXPECT_EQ(exactRows(), changed);

    // Nothing more to redo; one more undo takes the change back again.
    app::dispatchEvent(gui::commandEvent(ids::kCmdRedo));
    EXPECT_EQ(exactRows(), changed);
    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo));
    program.settle();
    EXPECT_EQ(exactRows(), before);
}

std::string changeName(const ::testing::TestParamInfo<Change>& info) {
    static const char* const names[] = {"Delete", "Edit", "Insert"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachChange, ::testing::Values(Change::Delete, Change::Edit, Change::Insert),
                         changeName);

TEST_F(EditAndUndo, StepsGoBackInTheOrderTheyWereMade) {
    const auto start = exactRows();
    selectRow(program, 0);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    const auto afterFirst = exactRows();
    selectRow(program, 0);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();

    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo));
    program.settle();
    EXPECT_EQ(exactRows(), afterFirst);
    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo));
    program.settle();
    EXPECT_EQ(exactRows(), start);
    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo)); // nothing left: nothing happens
    EXPECT_EQ(exactRows(), start);
}

// "Rückgängig" and "Wiederherstellen" in the menu bar are usable exactly while there is a step to take.
TEST_F(EditAndUndo, UndoAndRedoAreGreyedOutWithNothingToTake) {
    const auto enabled = [](gui::CommandId command) {
        const QList<QAction*> actions =
            windowWidget(ids::kMainWindow)->findChildren<QAction*>(gui::objectName(command));
        return actions.size() == 1 && actions.first()->isEnabled();
    };
    using States = std::pair<bool, bool>;
    EXPECT_EQ(States(enabled(ids::kCmdUndo), enabled(ids::kCmdRedo)), States(false, false));
    selectRow(program, 0);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    EXPECT_EQ(States(enabled(ids::kCmdUndo), enabled(ids::kCmdRedo)), States(true, false));
    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo));
    program.settle();
    EXPECT_EQ(States(enabled(ids::kCmdUndo), enabled(ids::kCmdRedo)), States(false, true));
    app::dispatchEvent(gui::commandEvent(ids::kCmdRedo));
    program.settle();
    EXPECT_EQ(States(enabled(ids::kCmdUndo), enabled(ids::kCmdRedo)), States(true, false));
}

// After a delete the row that took the deleted one's place is selected (the one before it at the end), so pressing
// Delete again takes the next entry down, never the first of the list.
TEST_F(EditAndUndo, DeleteSelectsTheRowThatTookItsPlace) {
    const struct {
        int selected;
        int selectedAfter;
        QStringList rowidsLeft; // after two deletes
    } cases[] = {
        {1, 1, {"1", "4", "5"}},
        {4, 3, {"1", "2", "3"}},
        {0, 0, {"3", "4", "5"}},
    };
    program.folder().execute(QStringLiteral("CREATE TABLE saved AS SELECT * FROM colours"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        program.folder().execute(QStringLiteral("DELETE FROM colours; INSERT INTO colours SELECT * FROM saved"));
        app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
        program.settle();
        selectRow(program, c.selected);
        app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
        program.settle();
        EXPECT_EQ(gui::selectedListRow(ids::kEntryList), c.selectedAfter);
        app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
        program.settle();
        std::vector<QStringList> expected;
        for (const QString& rowid : c.rowidsLeft)
            expected.push_back({rowid});
        EXPECT_EQ(queryRows(QStringLiteral("SELECT rowid FROM colours ORDER BY rowid")), expected);
    }
}

// A new entry is selected and scrolled into view, however long the list.
TEST(NewEntry, IsSelectedAndInViewAfterOk) {
    std::vector<Entry> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(entry("K", "P", QStringLiteral("Name %1").arg(i), "1,2,3", "4,5,6", "7,8,9"));
    Program program{many};
    program.settle();
    UiScript script;
    script.then(newEntryWindowOpen).thenDo([] {
        fillNewEntryInputs({"Neu", "P", "Zuletzt", "1,2,3", "4,5,6", "7,8,9"});
        clickControl(ids::kNewEntryOk);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdMenuNewEntry));
    EXPECT_TRUE(script.finished());
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 301);
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 300);
    EXPECT_EQ(gui::listCellText(ids::kEntryList, 300, 2), QStringLiteral("Zuletzt"));
    QTableView* view = entryListView();
    const QRect cell = view->visualRect(view->model()->index(300, 0));
    EXPECT_TRUE(view->viewport()->rect().intersects(cell)) << "the new entry is in view";
}

TEST_F(EditAndUndo, AStepWhoseRowChangedOutsideIsRefusedAndChangesNothing) {
    selectRow(program, 1);
    renameSelected(QStringLiteral("Gischt"));
    // Another program changes the corrected row; taking the correction back would overwrite that.
    program.folder().execute(QStringLiteral("UPDATE colours SET name = 'Fremd' WHERE rowid = 2"));
    const auto outside = exactRows();
    QStringList boxes;
    script.then(noteMessageBox(boxes));
    dispatchWithScript(ids::kCmdUndo);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Tessora : Rückgängig/"))) << boxes[0].toStdString();
    EXPECT_EQ(exactRows(), outside);
}

TEST_F(EditAndUndo, AnUndoneDeleteIsRefusedWhenItsKeyWasTakenMeanwhile) {
    selectRow(program, 0);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    program.folder().execute(
        QStringLiteral("INSERT INTO colours VALUES(1, 'Fremd', 'F', 'F', '0,0,0', '0,0,0', '0,0,0')"));
    const auto outside = exactRows();
    QStringList boxes;
    script.then(noteMessageBox(boxes));
    dispatchWithScript(ids::kCmdUndo);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(exactRows(), outside);
}

TEST_F(EditAndUndo, AListRowChangedOutsideIsNotDeletedInItsPlace) {
    selectRow(program, 4);
    program.folder().execute(QStringLiteral("DELETE FROM colours WHERE rowid = 1")); // the list is now stale
    const auto outside = exactRows();
    QStringList boxes;
    script.then(noteMessageBox(boxes));
    dispatchWithScript(ids::kCmdDeleteEntry);
    EXPECT_EQ(boxes.size(), 1) << "the row at that place is no longer the one the list shows";
    EXPECT_EQ(exactRows(), outside);
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 4) << "the list was filled again";
}

// Another program holds the collection for longer than the window waits (20 s, so each case takes that long): a
// read that gives up is a failure, not a changed row or a table without key. The message says the collection is
// locked, nothing changes, and the step stays: once the lock is gone, the same command does its work.
struct LockedCase {
    const char* name;
    gui::CommandId command;
    bool deleteFirst; // the undo case takes back a delete made before the lock
};

class UnderALock : public EditAndUndo, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(UnderALock, SaysTheCollectionIsLockedAndKeepsEverythingForLater) {
    const auto start = exactRows();
    selectRow(program, 1);
    if (GetParam().deleteFirst) {
        app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
        program.settle();
    }
    const auto beforeLock = exactRows();
    QStringList boxes;
    script.setDeadline(std::chrono::seconds(60));
    script.then(noteMessageBox(boxes));
    {
        LockHolder holder;
        ASSERT_EQ(holder.lockResult(), SQLITE_OK);
        dispatchWithScript(GetParam().command);
        holder.rollBack();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("von einem anderen Programm gesperrt"))) << boxes[0].toStdString();
    EXPECT_EQ(exactRows(), beforeLock);

    app::dispatchEvent(gui::commandEvent(GetParam().command));
    program.settle();
    if (GetParam().deleteFirst)
        EXPECT_EQ(exactRows(), start) << "the step was kept and is taken now";
    else
        EXPECT_EQ(exactRows().size(), start.size() - 1) << "the selected entry is deleted now";
}

INSTANTIATE_TEST_SUITE_P(Commands, UnderALock,
                         ::testing::Values(LockedCase{"Undo", ids::kCmdUndo, true},
                                           LockedCase{"Delete", ids::kCmdDeleteEntry, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Collections whose table shadows the rowid: the leading column named rowid must not make one delete take
// every row; with every name of the rowid taken by a column there is no safe key, and nothing is deleted.
struct ShadowCase {
    const char* name;
    const char* table;
    int rowsLeft;
    bool refused;
};

class ShadowedRowid : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowedRowid, DeletesOneRowOrRefuses) {
    Program program({}, false);
    program.folder().execute(QString::fromLatin1(GetParam().table));
    // Three twins; a table without rowid needs its key given.
    const bool keyed = QByteArray(GetParam().table).contains("WITHOUT ROWID");
    for (int i = 1; i <= 3; ++i)
        program.folder().execute(
            QStringLiteral("INSERT INTO colours(%1kategorie, palette, name, farbe1, farbe2, "
                           "farbe3) VALUES(%2'K', 'P', 'N', '1,1,1', '2,2,2', '3,3,3')")
                .arg(keyed ? QStringLiteral("nr, ") : QString(), keyed ? QStringLiteral("%1, ").arg(i) : QString()));
    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 3);
    UiScript script;
    QStringList boxes;
    if (GetParam().refused)
        script.then(noteMessageBox(boxes));
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    EXPECT_TRUE(script.finished());
    program.settle();
    EXPECT_EQ(queryRows(QStringLiteral("SELECT count(*) FROM colours")),
              std::vector<QStringList>{{QString::number(GetParam().rowsLeft)}});
    EXPECT_EQ(boxes.size(), GetParam().refused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ShadowedRowid,
    ::testing::Values(ShadowCase{"leading_rowid_column",
                                 "CREATE TABLE colours (rowid TEXT, kategorie TEXT, palette TEXT, name TEXT, "
                                 "farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)",
                                 2, false},
                      ShadowCase{"every_rowid_name_taken",
                                 "CREATE TABLE colours (rowid TEXT, kategorie TEXT, palette TEXT, name TEXT, "
                                 "farbe1 TEXT, farbe2 TEXT, farbe3 TEXT, _rowid_ TEXT, oid TEXT)",
                                 3, true},
                      ShadowCase{"without_rowid_integer_key",
                                 "CREATE TABLE colours (nr INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, "
                                 "name TEXT, farbe1 TEXT, farbe2 TEXT, farbe3 TEXT) WITHOUT ROWID",
                                 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A line feed shifts the row's cells: the edit window would put the texts into the wrong fields, so it says so
// and opens nothing.
TEST(HostileRows, AnEntryWithALineFeedIsNotOpenedForEditing) {
    Program program(std::vector<Entry>{entry("Kat\nTeil", "P", "N", "1,1,1", "2,2,2", "3,3,3")});
    program.settle();
    const auto before = program.folder().storedRows();
    MessageBoxAnswerer answerer;
    app::dispatchEvent(gui::commandEvent(ids::kCmdEditEntry));
    EXPECT_FALSE(newEntryWindowOpen());
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(answerer.seen()[0].startsWith(app::kEditTitle + u'/'));
    EXPECT_EQ(program.folder().storedRows(), before);
}

// A text with U+0000 in it can be deleted like any other (the row is found by its key, not by its texts).
TEST(HostileRows, AnEntryWithANulTextIsDeleted) {
    Program program(kTwins);
    program.folder().execute(QStringLiteral("UPDATE colours SET name = 'a' || char(0) || 'b' WHERE rowid = 5"));
    app::dispatchEvent(gui::commandEvent(ids::kCmdShowAll));
    program.settle();
    gui::selectListRow(ids::kEntryList, 4);
    program.settle();
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    EXPECT_EQ(program.folder().storedRows().size(), kTwins.size() - 1);
}

// Escape closes each secondary window the way its own closing button does.
struct EscapeCase {
    const char* name;
    gui::CommandId opening;
    gui::WindowId window;
    gui::ControlId closingButton;
};

class EscapeKey : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeKey, ClosesTheSecondaryWindow) {
    Program program(kTwins);
    program.settle();
    const auto before = program.folder().storedRows();
    UiScript script;
    const gui::WindowId window = GetParam().window;
    script.then([window] { return gui::windowExists(window); }).thenDo([window] {
        QWidget* shown = windowWidget(window);
        // The offscreen platform has no window manager to hand out the activation.
        QApplication::setActiveWindow(shown);
        EXPECT_EQ(QApplication::activeWindow(), shown);
        QWidget* focused = shown->focusWidget() ? shown->focusWidget() : shown;
        QTest::keyClick(focused, Qt::Key_Escape);
    });
    // Reached only when the Escape left the window open: note it and close the window by its button.
    bool leftOpen = false;
    script.thenDo([&leftOpen, button = GetParam().closingButton] {
        leftOpen = true;
        clickControl(button);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(GetParam().opening));
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(gui::windowExists(window));
    EXPECT_EQ(program.folder().storedRows(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EscapeKey,
    ::testing::Values(EscapeCase{"about", ids::kCmdAbout, ids::kAboutWindow, ids::kAboutOkButton},
                      EscapeCase{"help", ids::kCmdHelp, ids::kHelpWindow, ids::kHelpCloseButton},
                      EscapeCase{"new_entry", ids::kCmdMenuNewEntry, ids::kNewEntryWindow, ids::kNewEntryCancel},
                      EscapeCase{"edit", ids::kCmdEditEntry, ids::kNewEntryWindow, ids::kNewEntryCancel}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list shows the panel with no row selected, not the entry that was deleted or filtered away.
TEST(EmptyList, ThePanelShowsNoEntry) {
    QString noRowPanel;
    {
        Program empty(std::vector<Entry>{});
        empty.settle();
        noRowPanel = gui::controlText(ids::kDetailText);
    }
    Program program(std::vector<Entry>{kTwins.back()});
    program.settle();
    ASSERT_NE(gui::controlText(ids::kDetailText), noRowPanel);
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 0);
    EXPECT_EQ(gui::controlText(ids::kDetailText), noRowPanel);
}

} // namespace
