#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "app/windows/new_entry_window.h"
#include "core/colour_db.h"
#include "core/detail_text.h"
#include "core/entry_changes.h"
#include "core/layout_formula.h"
#include "core/notation.h"
#include "exchange/typed_colour.h"
#include "gui/clipboard.h"
#include "gui/controls.h"
#include "gui/event_queue.h"
#include "gui/list_view.h"
#include "gui/object_names.h"
#include "gui/windows.h"
#include "support/direct_connection.h"
#include "support/entries.h"
#include "window_support/entry_list_reading.h"
#include "window_support/event_printing.h"
#include "window_support/modal_guard.h"
#include "window_support/model_check.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/search_dialog.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <sqlite3.h>
#include <variant>

// A long random session through the real dispatch, checked against a model of what the collection file must
// hold: every event is one the user can cause, the file may change only by the inserts and deletes the
// session asks for, and after every event the main window is in a consistent state.
namespace {

// The new-entry window's insert, on a connection of its own as the window opens it.
core::ChangeResult storeEntry(const core::Entry& entry) {
    core::Database database = core::openColourDb();
    return core::insertEntry(database, entry);
}

using namespace testing_support;

// Every copy command: which colour (4 for all three) in which notation.
struct CopyCommand {
    gui::CommandId command;
    int colour;
    const QString* notation;
};
const CopyCommand kCopyCommands[] = {
    {ids::kCmdCopy1Dec, 1, &core::kDec},   {ids::kCmdCopy1Rgb, 1, &core::kRgb},   {ids::kCmdCopy1Hex, 1, &core::kHex},
    {ids::kCmdCopy1Web, 1, &core::kWeb},   {ids::kCmdCopy2Dec, 2, &core::kDec},   {ids::kCmdCopy2Rgb, 2, &core::kRgb},
    {ids::kCmdCopy2Hex, 2, &core::kHex},   {ids::kCmdCopy2Web, 2, &core::kWeb},   {ids::kCmdCopy3Dec, 3, &core::kDec},
    {ids::kCmdCopy3Rgb, 3, &core::kRgb},   {ids::kCmdCopy3Hex, 3, &core::kHex},   {ids::kCmdCopy3Web, 3, &core::kWeb},
    {ids::kCmdCopyAllDec, 4, &core::kDec}, {ids::kCmdCopyAllRgb, 4, &core::kRgb}, {ids::kCmdCopyAllHex, 4, &core::kHex},
    {ids::kCmdCopyAllWeb, 4, &core::kWeb},
};

// Twins, a NULL, quotes and LIKE characters from the start; no line feeds (they shift the list's columns,
// which the hostile data test covers).
const std::vector<Entry> kStart{
    entry("Natur", "Wald", "Moos", "0,128,0", "10,20,30", "1,2,3"),
    entry("Natur", "Meer", "Alge", "0,100,50", "4,5,6", "7,8,9"),
    entry("Stadt", "Wald", "Bank", "120,120,120", "1,1,1", "2,2,2"),
    entry("Stadt", "Meer", "Hafen", "0,0,200", "3,3,3", "4,4,4"),
    entry("Stadt", "Meer", "Hafen", "0,0,200", "3,3,3", "4,4,4"),
    entry("O'Brien", "100%", "a_b", "255,255,255", "0,0,0", "128,128,128"),
    entry("", "Wald", "Leer", "1,1,1", "2,2,2", "3,3,3"),
    Entry{std::nullopt, QStringLiteral("Meer"), QStringLiteral("Ohne"), QStringLiteral("9,9,9"), std::nullopt,
          QStringLiteral("8,8,8")},
    entry("Ärger", "日本語", "🎨🖌️", "-1,300,5", "$FF,%101,7", "x"),
};

// Texts the random inserts are made of: ordinary ones that meet the filters, and hostile ones.
const QStringList kTexts{
    "Natur",
    "Stadt",
    "Wald",
    "Meer",
    "Moos",
    "Hafen",
    "0,0,0",
    "255,128,0",
    "-1,300,5",
    "'",
    "''",
    "--",
    ";",
    "%",
    "_",
    "'); DROP TABLE colours; --",
    "x' OR '1'='1",
    "a\tb",
    "Ελληνικά",
    "日本語",
    "Ärger",
    "🎨🖌️",
    "  gepolstert  ",
    " ",
    "",
    "O'Brien",
};

// Colours typed into the new-entry window's colour fields, in several notations; the window stores each as r,g,b.
const QStringList kColourTexts{
    "0,0,0", "255,128,0", " 1, 2, 3 ", "#3A5F0B", "OliveDrab", "oklch(0.45 0.1 128)", "color(display-p3 1 0 0)"};

// What the new-entry window stores for a colour field's text, or nothing when the text is no colour.
std::optional<QString> storedColourText(const QString& typed) {
    const auto read = exchange::readTypedColour(typed);
    const auto* given = std::get_if<colour::GivenColour>(&read);
    if (!given)
        return std::nullopt;
    return QStringLiteral("%1,%2,%3").arg(given->stored.red).arg(given->stored.green).arg(given->stored.blue);
}

const QStringList kSearchTerms{
    "",     "%",    "_",     "'",    "''",  "' OR '1'='1", "'); DROP TABLE colours; --",
    "--",   ";",    "Natur", "moos", "0,0", "Ärger",       "🎨",
    "日本", "a\tb", " ",     "%'%",  "_%_", "nicht da",    "Hafen",
    "\\",   "[a]",
};

// Events that mean nothing to the main window. Never command 5 or a right click on the list: both open the
// function menu, which blocks in its own loop until something closes it; nor a double click on the list, which
// opens the edit window.
const gui::Event kUnknownEvents[] = {
    gui::commandEvent(gui::CommandId{0}),
    gui::commandEvent(gui::CommandId{1}),
    gui::commandEvent(gui::CommandId{2}),
    gui::commandEvent(gui::CommandId{28}),
    gui::commandEvent(gui::CommandId{99}),
    gui::commandEvent(gui::kNoCommand),
    gui::commandEvent(gui::CommandId{65535}),
    gui::controlEvent(ids::kDetailText, gui::EventType::Click),
    gui::controlEvent(ids::kAboutOkButton, gui::EventType::Click),
    gui::controlEvent(ids::kHelpCloseButton, gui::EventType::Click),
    gui::controlEvent(ids::kColourPreview, gui::EventType::LeftClick),
    gui::controlEvent(ids::kNewEntryOk, gui::EventType::Click),
    gui::controlEvent(ids::kNewEntryCancel, gui::EventType::Click),
    gui::controlEvent(ids::kColour2Button, gui::EventType::Click),
    gui::controlEvent(ids::kCategoryFilter, gui::EventType::Change),
    gui::controlEvent(ids::kPaletteFilter, gui::EventType::Change),
    gui::controlEvent(ids::kEntryList, gui::EventType::LeftClick),
    gui::controlEvent(ids::kEntryList, gui::EventType::None),
    gui::controlEvent(gui::ControlId{99}, gui::EventType::RightClick),
    gui::controlEvent(gui::kNoControl, gui::EventType::Change),
    gui::closeEvent(ids::kAboutWindow),
    gui::closeEvent(ids::kNewEntryWindow),
    gui::closeEvent(gui::WindowId{99}),
    gui::sizeEvent(ids::kHelpWindow),
    gui::Event{},
};

enum class Action {
    SelectRow,
    ClickRow,
    Key,
    Filter,
    ShowAll,
    Search,
    Copy,
    Insert,
    Delete,
    InfoWindow,
    Resize,
    Unknown,
    NewEntryWindow,
    FunctionMenu,
};

struct Weighted {
    Action action;
    const char* name;
    double weight;
};

const Weighted kActions[] = {
    {Action::SelectRow, "select row", 12},
    {Action::ClickRow, "click row", 10},
    {Action::Key, "key", 5},
    {Action::Filter, "filter", 8},
    {Action::ShowAll, "show all", 5},
    {Action::Search, "search", 9},
    {Action::Copy, "copy", 9},
    {Action::Insert, "insert", 11},
    {Action::Delete, "delete", 11},
    {Action::InfoWindow, "about/help", 1.5},
    {Action::Resize, "resize", 6},
    {Action::Unknown, "unknown event", 9},
    {Action::NewEntryWindow, "new-entry window", 2},
    {Action::FunctionMenu, "function menu", 3},
};

QString trimOuterSpaces(QString text) {
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

std::vector<QStringList> sorted(std::vector<QStringList> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

class RandomSession : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        QTableView* view = entryListView();
        ASSERT_NE(view, nullptr);
        modelCheck_ = std::make_unique<ModelContractCheck>(view->model());
        program_.settle();
        model_ = program_.folder().storedRows();
        expectedList_ = shownRows(model_);
        random_.seed(GetParam());
    }

    // Runs 'count' random events, stopping at the first that breaks a check.
    void run(int count) {
        std::vector<double> weights;
        for (const Weighted& w : kActions)
            weights.push_back(w.weight);
        std::discrete_distribution<int> choose(weights.begin(), weights.end());
        for (int step = 0; step < count; ++step) {
            const Weighted& chosen = kActions[choose(random_)];
            SCOPED_TRACE(::testing::Message() << "seed " << GetParam() << ", event " << step << ": " << chosen.name);
            perform(chosen.action);
            checkInvariants();
            if (HasFailure())
                return;
        }
    }

    void finalChecks() {
        EXPECT_EQ(sorted(program_.folder().storedRows()), sorted(model_));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible()) {
                EXPECT_EQ(widget->objectName(), gui::objectName(ids::kMainWindow)) << "a window is left open";
            }
        EXPECT_TRUE(guard_.closed().isEmpty()) << guard_.closed().join(u'|').toStdString();
    }

private:
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    const QString& anyOf(const QStringList& texts) { return texts[pick(int(texts.size()))]; }

    // Dispatches what the last action queued, like the main loop; a detail refresh is checked right after it
    // ran, before a later size event lays the preview out again.
    void settle() {
        program_.settle([this](const gui::Event& event) {
            if (event == gui::controlEvent(ids::kEntryList, gui::EventType::Change))
                checkDetailShowsTheSelection();
        });
    }

    void checkDetailShowsTheSelection() {
        const int row = gui::selectedListRow(ids::kEntryList);
        EXPECT_EQ(gui::controlText(ids::kDetailText), core::detailText(entryOf(listRow(row)))) << "row " << row;
        EXPECT_EQ(gui::controlGeometry(ids::kColourPreview).size(), QSize(530, 150));
    }

    void dispatch(const gui::Event& event) {
        app::dispatchEvent(event);
        settle();
    }

    // The list was filled anew: it shows 'rows', the first one selected.
    void expectRefill(const std::vector<QStringList>& rows) {
        expectedList_ = rows;
        expectedSelection_ = rows.empty() ? -1 : 0;
    }

    void perform(Action action) {
        expectedSelection_ = gui::selectedListRow(ids::kEntryList);
        switch (action) {
        case Action::SelectRow: {
            const int row = pick(gui::listRowCount(ids::kEntryList) + 2) - 1; // -1 and one past the end included
            gui::selectListRow(ids::kEntryList, row);
            settle();
            if (row >= 0 && row < gui::listRowCount(ids::kEntryList))
                expectedSelection_ = row;
            break;
        }
        case Action::ClickRow:
            clickRow();
            break;
        case Action::Key: {
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
            QTest::keyClick(entryListView(), keys[pick(5)]);
            settle();
            expectedSelection_ = -2; // Qt's own key handling decides; the invariants still hold
            break;
        }
        case Action::Filter:
            filter();
            break;
        case Action::ShowAll: {
            const gui::Event events[] = {gui::controlEvent(ids::kShowAllButton, gui::EventType::Click),
                                         gui::commandEvent(ids::kCmdShowAll), gui::commandEvent(ids::kCmdMenuShowAll)};
            dispatch(events[pick(3)]);
            expectRefill(shownRows(model_));
            EXPECT_EQ(gui::selectedDropDownItem(ids::kCategoryFilter), 0);
            EXPECT_EQ(gui::selectedDropDownItem(ids::kPaletteFilter), 0);
            break;
        }
        case Action::Search:
            search();
            break;
        case Action::Copy:
            copy();
            break;
        case Action::Insert: {
            QStringList texts;
            for (int i = 0; i < 6; ++i)
                texts << anyOf(kTexts);
            ASSERT_TRUE(storeEntry(entryOf(texts)).done);
            for (QString& text : texts)
                text = trimOuterSpaces(text);
            model_.push_back(texts);
            settle();
            break;
        }
        case Action::Delete:
            deleteSelected();
            break;
        case Action::InfoWindow:
            infoWindow();
            break;
        case Action::Resize: {
            const QSize requested(300 + pick(901), 300 + pick(901));
            gui::setWindowInnerSize(ids::kMainWindow, requested);
            settle();
            EXPECT_EQ(gui::windowInnerSize(ids::kMainWindow), core::sizeAtLeastMinimum(requested));
            break;
        }
        case Action::Unknown:
            dispatch(kUnknownEvents[pick(int(std::size(kUnknownEvents)))]);
            break;
        case Action::NewEntryWindow:
            newEntryWindow();
            break;
        case Action::FunctionMenu:
            functionMenu();
            break;
        }
    }

    void clickRow() {
        QTableView* view = entryListView();
        ASSERT_NE(view, nullptr);
        const int count = gui::listRowCount(ids::kEntryList);
        if (count > 0 && pick(5) != 0) {
            const int row = pick(count);
            clickListCell(view, row, pick(6));
            settle();
            expectedSelection_ = row;
            return;
        }
        // Into the empty part below the last row, where there is one.
        QPoint below;
        if (!pointBelowLastRow(view, below))
            return;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, below);
        settle();
        expectedSelection_ = -1;
    }

    void filter() {
        const int category = pick(gui::dropDownItemCount(ids::kCategoryFilter));
        const int palette = pick(gui::dropDownItemCount(ids::kPaletteFilter));
        gui::selectDropDownItem(ids::kCategoryFilter, category);
        gui::selectDropDownItem(ids::kPaletteFilter, palette);
        const QString categoryText = gui::controlText(ids::kCategoryFilter);
        const QString paletteText = gui::controlText(ids::kPaletteFilter);
        const bool anyCategory = categoryText == app::kCategoryFilterLabel;
        const bool anyPalette = paletteText == app::kPaletteFilterLabel;
        dispatch(gui::controlEvent(ids::kFilterButton, gui::EventType::Click));
        if (anyCategory && anyPalette)
            return; // nothing to filter by: the list stays
        std::vector<QStringList> rows;
        for (const QStringList& row : model_)
            if ((anyCategory || row[0] == categoryText) && (anyPalette || row[1] == paletteText))
                rows.push_back(shownCells(row));
        expectRefill(rows);
    }

    void search() {
        const QString term = anyOf(kSearchTerms);
        const DialogAnswer answers[] = {DialogAnswer::OkButton, DialogAnswer::Enter, DialogAnswer::Escape};
        const DialogAnswer answer = answers[pick(3)];
        const gui::Event events[] = {gui::controlEvent(ids::kSearchButton, gui::EventType::Click),
                                     gui::commandEvent(ids::kCmdSearch), gui::commandEvent(ids::kCmdMenuSearch)};
        {
            const UnexpectedModalGuard::Expected answering = guard_.expectModals();
            EXPECT_TRUE(searchThroughDialog(events[pick(3)], term, answer)) << "the search dialog did not appear";
        }
        settle();
        // Sorted: the order of a search result is SQLite's to choose.
        const QString searched = answer == DialogAnswer::Escape ? QString() : term;
        const std::vector<QStringList> found = shownRows(searchOracle(searched));
        EXPECT_EQ(sorted(listRows()), sorted(found)) << "term " << term.toStdString();
        expectedList_ = listRows();
        expectedSelection_ = found.empty() ? -1 : 0;
    }

    void copy() {
        const CopyCommand& copy = kCopyCommands[std::size_t(pick(int(std::size(kCopyCommands))))];
        const gui::CommandId command = copy.command;
        const QString& notation = *copy.notation;
        const int colour = copy.colour; // 4: all three
        const int row = gui::selectedListRow(ids::kEntryList);
        const auto cell = [row](int c) {
            return gui::listCellText(ids::kEntryList, row, 2 + c);
        };
        const QString expected = colour == 4 ? core::allColoursText(cell(1), cell(2), cell(3), notation)
                                             : core::notationText(cell(colour), notation);
        gui::setClipboardText(QStringLiteral("vorher"));
        dispatch(gui::commandEvent(command));
        EXPECT_EQ(gui::clipboardText(), expected) << "command " << gui::idNumber(command) << ", row " << row;
    }

    void deleteSelected() {
        const int row = gui::selectedListRow(ids::kEntryList);
        const QStringList texts = row >= 0 ? listRow(row) : QStringList();
        dispatch(gui::commandEvent(ids::kCmdDeleteEntry));
        if (row >= 0) // nothing selected: nothing happens
            expectDeleted(texts);
    }

    // The selected row goes (the first stored row that the list shows with these texts: twins look the same,
    // and a NULL shows as no text), then every entry is listed with the row that took its place selected (the
    // last row when it was the last). Which of two twins went, and so where the selection stands, the list
    // cannot tell: then the selection is not checked.
    void expectDeleted(const QStringList& texts) {
        const auto shownAsDeleted = [&](const QStringList& stored) {
            return shownCells(stored) == texts;
        };
        const auto it = std::find_if(model_.begin(), model_.end(), shownAsDeleted);
        const bool twins = std::count_if(model_.begin(), model_.end(), shownAsDeleted) > 1;
        const int place = int(it - model_.begin());
        if (it != model_.end())
            model_.erase(it);
        expectRefill(shownRows(model_));
        if (twins)
            expectedSelection_ = -2;
        else if (!model_.empty())
            expectedSelection_ = std::min(place, int(model_.size()) - 1);
    }

    // The function menu, opened by a right click on a row or its command, is answered from a timer: closed,
    // or one of its items chosen that needs no further dialog.
    void functionMenu() {
        QTableView* view = entryListView();
        ASSERT_NE(view, nullptr);
        const int count = gui::listRowCount(ids::kEntryList);
        const bool rightClick = count > 0 && pick(2) == 0;
        const int row = rightClick ? pick(count) : gui::selectedListRow(ids::kEntryList);
        const QStringList texts = row >= 0 ? listRow(row) : QStringList();
        const gui::CommandId anyCopy = kCopyCommands[std::size_t(pick(int(std::size(kCopyCommands))))].command;
        const gui::CommandId choices[] = {gui::kNoCommand, ids::kCmdMenuShowAll, ids::kCmdDeleteEntry, anyCopy};
        const gui::CommandId command = choices[pick(4)];
        UiScript script;
        script.then([command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return false;
            EXPECT_EQ(menu, popupMenu(ids::kFunctionMenu));
            if (command != gui::kNoCommand) {
                QAction* item = menuItem(menu, command);
                EXPECT_NE(item, nullptr) << "command " << gui::idNumber(command);
                if (item)
                    item->trigger();
            }
            menu->close();
            return true;
        });
        script.start();
        if (rightClick) {
            clickListCell(view, row, pick(6), Qt::RightButton);
            settle();
        } else {
            dispatch(gui::commandEvent(ids::kCmdFunctionMenu));
        }
        EXPECT_TRUE(script.finished()) << "the function menu did not open";
        expectedSelection_ = row;
        if (command == ids::kCmdMenuShowAll)
            expectRefill(shownRows(model_));
        else if (command == ids::kCmdDeleteEntry && row >= 0)
            expectDeleted(texts);
    }

    void infoWindow() {
        const bool about = pick(2) == 0;
        const gui::WindowId window = about ? ids::kAboutWindow : ids::kHelpWindow;
        const gui::ControlId button = about ? ids::kAboutOkButton : ids::kHelpCloseButton;
        const gui::CommandId command =
            about ? (pick(2) ? ids::kCmdAbout : ids::kCmdMenuAbout) : (pick(2) ? ids::kCmdHelp : ids::kCmdMenuHelp);
        UiScript script;
        script.then([window] { return gui::windowExists(window); }).thenDo([button] { clickControl(button); });
        script.start();
        dispatch(gui::commandEvent(command));
        EXPECT_TRUE(script.finished());
    }

    void newEntryWindow() {
        const int ending = pick(6); // 0-1 cancel, 2-4 OK, 5 OK with one input left empty
        const int empty = ending == 5 ? pick(6) : -1;
        QStringList texts;
        for (int i = 0; i < 6; ++i) {
            // A colour field gets a colour half of the time, else any text, which it refuses unless it is one.
            const QStringList& from = i >= 3 && pick(2) == 0 ? kColourTexts : kTexts;
            QString text = anyOf(from);
            while (text.isEmpty())
                text = anyOf(from);
            texts << (i == empty ? QString() : text);
        }
        // The first colour field whose text is no colour, which "OK" names in its refusal.
        int refused = -1;
        for (int i = 3; i < 6 && refused < 0; ++i)
            if (i != empty && !storedColourText(texts[i]))
                refused = i;
        UiScript script;
        script.then(newEntryWindowOpen).thenDo([&] {
            fillNewEntryInputs(texts);
            // What the window now holds: an editable box may have completed the typed text inline.
            texts = newEntryInputTexts();
            if (ending < 2) {
                clickControl(ids::kNewEntryCancel);
                return;
            }
            clickControl(ids::kNewEntryOk);
        });
        const bool complete = ending >= 2 && empty < 0 && refused < 0;
        if (ending >= 2) {
            // A message box: the input error when an input was left empty, else a fault. It is answered and
            // the window cancelled, so the session goes on either way. After a stored entry the window has
            // closed and this step is never reached.
            script.then([empty, refused] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return false;
                EXPECT_EQ(box->windowTitle(),
                          empty >= 0 || refused >= 0 ? app::kInputErrorTitle : QStringLiteral("(none)"))
                    << box->text().toStdString();
                // A missing input is told before any colour is read.
                if (empty < 0 && refused >= 0) {
                    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Farbe %1: ").arg(refused - 2)))
                        << box->text().toStdString();
                }
                box->accept();
                clickControl(ids::kNewEntryCancel);
                return true;
            });
        }
        script.start();
        const gui::Event events[] = {gui::commandEvent(ids::kCmdNewEntry), gui::commandEvent(ids::kCmdMenuNewEntry),
                                     gui::controlEvent(ids::kNewEntryButton, gui::EventType::Click)};
        {
            const UnexpectedModalGuard::Expected answering = guard_.expectModals();
            app::dispatchEvent(events[pick(3)]);
        }
        EXPECT_EQ(script.finished(), !complete);
        settle();
        if (complete) {
            for (QString& text : texts)
                text = trimOuterSpaces(text);
            for (int i = 3; i < 6; ++i)
                texts[i] = *storedColourText(texts[i]);
            model_.push_back(texts);
            expectRefill(shownRows(model_));
            expectedSelection_ = int(model_.size()) - 1; // the new entry, last in the list
        }
    }

    // Cheap checks after every event.
    void checkInvariants() {
        EXPECT_EQ(gui::queuedEventCount(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (gui::WindowId window : {ids::kAboutWindow, ids::kHelpWindow, ids::kNewEntryWindow})
            EXPECT_FALSE(gui::windowExists(window)) << "window " << gui::idNumber(window);
        EXPECT_FALSE(app::quitRequested());

        // The file holds exactly what was asked for, and no write was left half done.
        EXPECT_EQ(program_.folder().storedRows(), model_);
        EXPECT_FALSE(QFile::exists(QStringLiteral("colours.tsdb-journal")));

        EXPECT_EQ(listRows(), expectedList_);
        QTableView* view = entryListView();
        ASSERT_NE(view, nullptr);
        EXPECT_LE(view->selectionModel()->selectedRows().size(), 1);
        const int selected = gui::selectedListRow(ids::kEntryList);
        EXPECT_LT(selected, gui::listRowCount(ids::kEntryList));
        if (expectedSelection_ != -2) {
            EXPECT_EQ(selected, expectedSelection_);
        }

        EXPECT_EQ(gui::controlText(ids::kDetailText).split(QStringLiteral("\r\n")).size(), 6);
        const QSize size = gui::windowInnerSize(ids::kMainWindow);
        EXPECT_GE(size.width(), core::kMinimumWidth);
        EXPECT_GE(size.height(), core::kMinimumHeight);
        EXPECT_EQ(gui::controlGeometry(ids::kEntryList), core::mainLayout(size.width(), size.height()).entryList);
    }

    Program program_{kStart};
    UnexpectedModalGuard guard_;
    std::unique_ptr<ModelContractCheck> modelCheck_;
    std::mt19937 random_;
    std::vector<QStringList> model_;        // the stored rows the file must hold, in rowid order
    std::vector<QStringList> expectedList_; // the rows the entry list must show
    int expectedSelection_ = 0;             // -2: not predicted
};

TEST_P(RandomSession, KeepsTheFileAsAskedAndTheWindowConsistent) {
    run(1500);
    finalChecks();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, ::testing::Values(1u, 4711u, 20240611u));

} // namespace
