/*
 * Checks the application's menus and keys through the Qt widgets the gui layer builds: each test
 * reads a menu's actions or sends key clicks, then compares what the gui event queue holds with
 * the expected command events. The Menus fixture starts a Program, finds the main window, its menu
 * bar and the function pop-up, and empties the queue so each test sees only its own events.
 * commandOf maps an action back to its command by object name, and expectEntries compares a menu
 * with MenuEntry values built by item, subMenu and separator. Parameterised suites cover
 * mnemonics, shortcuts and copying by keyboard to the clipboard.
 */
#include "app/ids.h"
#include "app/main_window.h"
#include "gui/clipboard.h"
#include "gui/event_queue.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/menus.h"
#include "gui/object_names.h"
#include "gui/windows.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"

#include "window_support/event_printing.h"
#include "window_support/queued_events.h"
#include "window_support/widgets.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using testing_support::controlWidget;
using testing_support::popupMenu;
using testing_support::takeQueuedEvents;
using testing_support::windowWidget;

// The command a menu item raises, read back from its object name; kNoCommand for separators and sub-menus.
gui::CommandId commandOf(const QAction* action) {
    // Only numbers 0 to 99 are tried, so a command numbered 100 or above would read back as
    // kNoCommand and be treated like a separator.
    constexpr int kCommandsLookedFor = 100;
    for (int number = 0; number < kCommandsLookedFor; ++number)
        if (action->objectName() == gui::objectName(gui::CommandId{number}))
            return gui::CommandId{number};
    // Reached when no command's object name matches, which is how separators and sub-menu entries
    // are told apart from items.
    return gui::kNoCommand;
}

// One entry of a menu as the user sees it: an item with its command, a sub-menu or a separator.
struct MenuEntry {
    // Kind decides which checks expectEntries runs: a separator is checked only for being a
    // separator, a sub-menu also for its text and enabled state, and only an item for its command
    // and icon.
    enum Kind { Item, SubMenu, Separator } kind;
    QString text;
    gui::CommandId command = gui::kNoCommand;
    // True means the item must carry a non-null icon; only itemWithoutIcon sets it false.
    bool icon = true;
};

MenuEntry item(const QString& text, gui::CommandId command) {
    // The icon flag keeps its default of true, so every item made here must show an icon.
    return {MenuEntry::Item, text, command};
}
// The sorts have no picture of their own.
MenuEntry itemWithoutIcon(const QString& text, gui::CommandId command) {
    return {MenuEntry::Item, text, command, false};
}
MenuEntry subMenu(const QString& text) {
    // Command stays kNoCommand; expectEntries never compares it for a sub-menu.
    return {MenuEntry::SubMenu, text};
}
MenuEntry separator() {
    // The empty text is never compared, as separators are skipped before the text check.
    return {MenuEntry::Separator, QString()};
}

// Compares the actions of a menu bar or menu, in order, with the expected entries; a count
// mismatch stops the function at once, so no entry is indexed past the end.
void expectEntries(const QWidget* menu, const std::vector<MenuEntry>& expected) {
    const QList<QAction*> actions = menu->actions();
    // The menu's object name is printed with the failure so the menu at fault can be found.
    ASSERT_EQ(actions.size(), qsizetype(expected.size())) << menu->objectName().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[qsizetype(i)];
        const MenuEntry& entry = expected[i];
        // Labels every failure below with the entry's position and text, e.g. "entry 5 Eintrag
        // &bearbeiten …".
        SCOPED_TRACE("entry " + std::to_string(i) + " " + entry.text.toStdString());
        EXPECT_EQ(action->isSeparator(), entry.kind == MenuEntry::Separator);
        // An entry is a sub-menu exactly when its action owns a QMenu, which also holds for the
        // sort sub-menu under "A&nsicht".
        EXPECT_EQ(action->menu() != nullptr, entry.kind == MenuEntry::SubMenu);
        if (entry.kind == MenuEntry::Separator)
            continue;
        EXPECT_EQ(action->text(), entry.text);
        // Only "Rückgängig" and "Wiederherstellen" are ever greyed out: at start there is nothing to take.
        const bool undoOrRedo = entry.command == ids::kCmdUndo || entry.command == ids::kCmdRedo;
        // Every other entry, sub-menus included, must be enabled; undo and redo must be disabled.
        EXPECT_EQ(action->isEnabled(), !undoOrRedo);
        if (entry.kind == MenuEntry::Item) {
            EXPECT_EQ(commandOf(action), entry.command);
            // A null icon must go with an entry made by itemWithoutIcon, and a non-null one with
            // any other item.
            EXPECT_EQ(action->icon().isNull(), !entry.icon) << "icon";
        }
    }
}

class Menus : public ::testing::Test {
protected:
    // Runs after program_ has been constructed, so the main window and its menus already exist
    // when they are looked up.
    void SetUp() override {
        mainWindow_ = windowWidget(ids::kMainWindow);
        ASSERT_NE(mainWindow_, nullptr);
        // The menu bar is found by its object name among the main window's children.
        menuBar_ = mainWindow_->findChild<QMenuBar*>(gui::objectName(ids::kMenuBar));
        ASSERT_NE(menuBar_, nullptr);
        functionMenu_ = popupMenu(ids::kFunctionMenu);
        ASSERT_NE(functionMenu_, nullptr);
        // Drops whatever start-up queued, so takeQueuedEvents in a test returns only what that
        // test caused.
        gui::discardQueuedEvents();
    }

    // The menu behind a menu-bar title or a pop-up's sub-menu entry.
    static QMenu* subMenuTitled(const QWidget* parent, const QString& title) {
        // Returns the first sub-menu whose text, mnemonic ampersand included, equals the title;
        // entries without a menu are passed over.
        for (QAction* action : parent->actions())
            if (action->menu() && action->text() == title)
                return action->menu();
        // A non-fatal failure, so the caller carries on and must check for the null result itself.
        ADD_FAILURE() << "no sub-menu " << title.toStdString();
        return nullptr;
    }

    // Key clicks reach menus and shortcuts only while the main window is active, so the keyboard
    // tests call this first.
    void activateMainWindow() {
        gui::activateWindow(ids::kMainWindow);
        gui::processPendingToolkitEvents();
        // The offscreen platform has no window manager to hand out the activation.
        if (!gui::isActiveWindow(ids::kMainWindow))
            QApplication::setActiveWindow(mainWindow_);
        // If even the direct call failed, the test stops here instead of sending keys to an
        // inactive window.
        ASSERT_TRUE(gui::isActiveWindow(ids::kMainWindow));
        // Activation may queue window events; they are dropped so the test compares only the
        // events its keys raise.
        gui::discardQueuedEvents();
    }

    // Declared first so the program is built before the widget pointers below are looked up in
    // SetUp.
    testing_support::Program program_;
    QWidget* mainWindow_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* functionMenu_ = nullptr;
};

// The menu-bar titles are checked in their order, then each pull-down's items, then the sort
// sub-menu under "A&nsicht".
TEST_F(Menus, MenuBarHasItsTitlesItemsAndCommands) {
    // "&?" sits before "A&nsicht" in the bar, and the expectation keeps that order.
    expectEntries(menuBar_, {subMenu(QStringLiteral("&Datei")), subMenu(QStringLiteral("Be&arbeiten")),
                             subMenu(QStringLiteral("&?")), subMenu(QStringLiteral("A&nsicht"))});
    const struct {
        QString title;
        std::vector<MenuEntry> entries;
    } menus[] = {
        {QStringLiteral("&Datei"),
         {item(QStringLiteral("Be&enden\tAlt+F4"), ids::kCmdQuit), separator(),
          item(QStringLiteral("Palette &importieren …\tStrg+O"), ids::kCmdImport),
          item(QStringLiteral("Palette e&xportieren …\tStrg+E"), ids::kCmdExport),
          item(QStringLiteral("Sammlung &sichern …"), ids::kCmdBackup)}},
        {QStringLiteral("Be&arbeiten"),
         {item(QStringLiteral("S&uchen\tF3"), ids::kCmdSearch),
          item(QStringLiteral("Alle an&zeigen\tF6"), ids::kCmdShowAll),
          item(QStringLiteral("Neue &Farbe hinzufügen\tF7"), ids::kCmdNewEntry),
          item(QStringLiteral("F&unktionen\tF5"), ids::kCmdFunctionMenu), separator(),
          item(QStringLiteral("Eintrag &bearbeiten …"), ids::kCmdEditEntry),
          item(QStringLiteral("&Rückgängig\tStrg+Z"), ids::kCmdUndo),
          item(QStringLiteral("&Wiederherstellen\tStrg+Y"), ids::kCmdRedo), separator(),
          item(QStringLiteral("Ä&hnliche Farben\tF8"), ids::kCmdSimilar),
          item(QStringLiteral("Ähnliche Farben zu &einer Farbe …\tStrg+F8"), ids::kCmdSimilarTo)}},
        {QStringLiteral("A&nsicht"), {subMenu(QStringLiteral("&Sortieren nach"))}},
        {QStringLiteral("&?"),
         {item(QStringLiteral("H&ilfe\tF1"), ids::kCmdHelp), item(QStringLiteral("Ü&ber\tF2"), ids::kCmdAbout)}},
    };
    // The table lists the menus in a different order from the bar; each is found by its title, so
    // the order here does not matter.
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.title.toStdString());
        // A missing title already failed inside subMenuTitled; the if only keeps a null menu from
        // being read.
        if (const QMenu* shown = subMenuTitled(menuBar_, menu.title))
            expectEntries(shown, menu.entries);
    }
    // Looked up again because the table above checks only that "A&nsicht" holds a sub-menu entry,
    // not what is inside it.
    const QMenu* view = subMenuTitled(menuBar_, QStringLiteral("A&nsicht"));
    ASSERT_NE(view, nullptr);
    const QMenu* sortBy = subMenuTitled(view, QStringLiteral("&Sortieren nach"));
    ASSERT_NE(sortBy, nullptr);
    // Every sort item is built with itemWithoutIcon, so each must have a null icon.
    expectEntries(sortBy, {itemWithoutIcon(QStringLiteral("&Kategorie"), ids::kCmdSortCategory),
                           itemWithoutIcon(QStringLiteral("&Palette"), ids::kCmdSortPalette),
                           itemWithoutIcon(QStringLiteral("&Name"), ids::kCmdSortName),
                           itemWithoutIcon(QStringLiteral("&Farbton"), ids::kCmdSortHue),
                           itemWithoutIcon(QStringLiteral("&Helligkeit"), ids::kCmdSortLightness),
                           itemWithoutIcon(QStringLiteral("&Buntheit"), ids::kCmdSortChroma), separator(),
                           itemWithoutIcon(QStringLiteral("&Reihenfolge der Sammlung"), ids::kCmdSortCollection)});
}

// The function menu's items carry no mnemonic ampersands, and its copy entries are sub-menus,
// checked one by one below.
TEST_F(Menus, FunctionMenuHasItsEntriesInOrder) {
    expectEntries(functionMenu_,
                  {subMenu(QStringLiteral("Farbe 1 kopieren ...")), subMenu(QStringLiteral("Farbe 2 kopieren ...")),
                   subMenu(QStringLiteral("Farbe 3 kopieren ...")), separator(),
                   subMenu(QStringLiteral("Alle Farben kopieren ...")), separator(),
                   item(QStringLiteral("Alles anzeigen"), ids::kCmdMenuShowAll),
                   item(QStringLiteral("Suche..."), ids::kCmdMenuSearch),
                   item(QStringLiteral("Neue Farbe hinzufügen"), ids::kCmdMenuNewEntry), separator(),
                   item(QStringLiteral("Diese Farbe löschen"), ids::kCmdDeleteEntry), separator(),
                   item(QStringLiteral("Hilfe"), ids::kCmdMenuHelp), item(QStringLiteral("Über"), ids::kCmdMenuAbout),
                   separator(), item(QStringLiteral("Eintrag bearbeiten …"), ids::kCmdMenuEditEntry),
                   item(QStringLiteral("Ähnliche Farben\tF8"), ids::kCmdSimilar),

                   item(QStringLiteral("Farbinfo …\tF9"), ids::kCmdColourInfo)});

    // Every copy sub-menu offers Integer, HEX, RGB and web colour, in that order.
    const struct {
        // The title locates the sub-menu; the four commands are the ones expected in Integer, HEX,
        // RGB and web order.
        QString title;
        gui::CommandId dec, hex, rgb, web;
    } copies[] = {
        {QStringLiteral("Farbe 1 kopieren ..."), ids::kCmdCopy1Dec, ids::kCmdCopy1Hex, ids::kCmdCopy1Rgb,
         ids::kCmdCopy1Web},
        {QStringLiteral("Farbe 2 kopieren ..."), ids::kCmdCopy2Dec, ids::kCmdCopy2Hex, ids::kCmdCopy2Rgb,
         ids::kCmdCopy2Web},
        {QStringLiteral("Farbe 3 kopieren ..."), ids::kCmdCopy3Dec, ids::kCmdCopy3Hex, ids::kCmdCopy3Rgb,
         ids::kCmdCopy3Web},
        {QStringLiteral("Alle Farben kopieren ..."), ids::kCmdCopyAllDec, ids::kCmdCopyAllHex, ids::kCmdCopyAllRgb,
         ids::kCmdCopyAllWeb},
    };
    // The numbers themselves, written out: the first three items of each sub-menu kept theirs when the web
    // colour was added after them.
    const std::vector<int> expectedIds{11, 13, 12, 28, 14, 16, 15, 29, 17, 19, 18, 30, 20, 22, 21, 31};
    // Collects the number of every action in the four sub-menus in menu order, to be compared with
    // expectedIds after the loop.
    std::vector<int> seenIds;
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.title.toStdString());
        // A missing sub-menu is skipped, so its four numbers are absent and the comparison with
        // expectedIds fails as well.
        const QMenu* shown = subMenuTitled(functionMenu_, copy.title);
        if (!shown)
            continue;
        expectEntries(shown,
                      {item(QStringLiteral("... als Integer"), copy.dec), item(QStringLiteral("... als HEX"), copy.hex),
                       item(QStringLiteral("... als RGB"), copy.rgb),
                       item(QStringLiteral("... als Web-Farbe (#RRGGBB)"), copy.web)});
        // Each sub-menu has four actions once expectEntries has passed, so sixteen numbers are
        // collected in all.
        for (const QAction* action : shown->actions())
            seenIds.push_back(gui::idNumber(commandOf(action)));
    }
    // For example, the first sub-menu must yield 11, 13, 12, 28: Integer, HEX, RGB and web in menu
    // order.
    EXPECT_EQ(seenIds, expectedIds);
}

// findChildren searches recursively, so the menu bar's pull-downs and their sub-menus are
// included, and also the function menu's copy sub-menus.
TEST_F(Menus, EveryItemQueuesItsCommandWhenChosen) {
    QList<QAction*> actions = menuBar_->findChildren<QAction*>();
    actions += functionMenu_->findChildren<QAction*>();
    int items = 0;
    for (QAction* action : actions) {
        // Separators and sub-menu entries have no command and are left out of the count.
        const gui::CommandId command = commandOf(action);
        if (command == gui::kNoCommand)
            continue;
        ++items;
        // Emptied before each trigger so the queue holds only this action's event.
        gui::discardQueuedEvents();
        // A greyed-out item ("Rückgängig" with nothing to take) cannot be chosen; made usable, it raises its command.
        const bool enabled = action->isEnabled();
        action->setEnabled(true);
        action->trigger();
        // The enabled state is put back so later iterations and tests still see undo and redo
        // greyed out.
        action->setEnabled(enabled);
        // Exactly one command event is expected; a second event or a different command fails for
        // that item.
        EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{gui::commandEvent(command)})
            << action->text().toStdString();
    }
    // Thirteen in the menu bar (three of them import, export and backup), two for similar colours and seven
    // sorts; sixteen copy items and nine others in the function menu.
    EXPECT_EQ(items, 13 + 2 + 7 + 16 + 9);
}

// Typing a marked letter in an open menu chooses the first item from the top that marks it.
struct MnemonicCase {
    // The menu-bar title, ampersand included, as subMenuTitled matches it.
    const char* menu;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    gui::CommandId command;
};

// Reuses the Menus fixture, so each case starts with a fresh program, menu bar and function menu.
class MenuMnemonics : public Menus, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(MenuMnemonics, FirstMarkedItemIsChosen) {
    // The title is converted from UTF-8, which a title such as "Be&arbeiten" must match exactly.
    QMenu* menu = subMenuTitled(menuBar_, QString::fromUtf8(GetParam().menu));
    ASSERT_NE(menu, nullptr);
    activateMainWindow();
    // The pop-up is opened directly at a point inside the main window instead of through the menu
    // bar.
    menu->popup(mainWindow_->mapToGlobal(QPoint(20, 20)));
    gui::processPendingToolkitEvents();
    // Opening the menu may queue events; they are dropped so only the key's effect is compared.
    gui::discardQueuedEvents();
    QTest::keyClick(menu, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{gui::commandEvent(GetParam().command)});
    // Choosing an item must also close the menu.
    EXPECT_FALSE(menu->isVisible());
}

// Each case names a pull-down, a letter with its modifiers and the command that letter must
// choose.
INSTANTIATE_TEST_SUITE_P(Letters, MenuMnemonics,
                         ::testing::Values(
                             // "S&uchen" comes before "F&unktionen", which marks the same letter.
                             MnemonicCase{"Be&arbeiten", Qt::Key_U, Qt::NoModifier, ids::kCmdSearch},
                             MnemonicCase{"Be&arbeiten", Qt::Key_U, Qt::ShiftModifier, ids::kCmdSearch},
                             MnemonicCase{"Be&arbeiten", Qt::Key_Z, Qt::NoModifier, ids::kCmdShowAll},
                             MnemonicCase{"Be&arbeiten", Qt::Key_F, Qt::NoModifier, ids::kCmdNewEntry},
                             MnemonicCase{"&Datei", Qt::Key_E, Qt::NoModifier, ids::kCmdQuit},
                             MnemonicCase{"&Datei", Qt::Key_I, Qt::NoModifier, ids::kCmdImport},
                             MnemonicCase{"&Datei", Qt::Key_X, Qt::NoModifier, ids::kCmdExport},
                             MnemonicCase{"&Datei", Qt::Key_S, Qt::NoModifier, ids::kCmdBackup},
                             MnemonicCase{"&?", Qt::Key_I, Qt::NoModifier, ids::kCmdHelp},
                             MnemonicCase{"&?", Qt::Key_B, Qt::NoModifier, ids::kCmdAbout}));

// A keyboard user finds each item of the function menu by counting: eight times down from the top is "Diese Farbe
// löschen" (sub-menu entries count, separators are skipped), however many items were added below.
TEST_F(Menus, TheFunctionMenuKeepsItsItemsWhereTheKeyboardFindsThem) {
    // Each path is a number of Down presses from the freshly opened menu, followed by Return.
    const struct {
        int downs;
        gui::CommandId command;
    } paths[] = {
        {5, ids::kCmdMenuShowAll}, {8, ids::kCmdDeleteEntry}, {9, ids::kCmdMenuHelp}, {10, ids::kCmdMenuAbout}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.downs);
        // Called on every pass, since it also drops the events left from the previous path.
        activateMainWindow();
        functionMenu_->popup(mainWindow_->mapToGlobal(QPoint(20, 20)));
        gui::processPendingToolkitEvents();
        for (int i = 0; i < path.downs; ++i)
            QTest::keyClick(functionMenu_, Qt::Key_Down);
        QTest::keyClick(functionMenu_, Qt::Key_Return);
        EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{gui::commandEvent(path.command)});
        // Closed before the next pass, which opens the menu afresh with nothing chosen.
        functionMenu_->hide();
    }
}

// "Q" is marked by no entry of "Be&arbeiten", so the key must raise nothing.
TEST_F(Menus, UnmarkedLetterChoosesNothing) {
    QMenu* menu = subMenuTitled(menuBar_, QStringLiteral("Be&arbeiten"));
    ASSERT_NE(menu, nullptr);
    activateMainWindow();
    menu->popup(mainWindow_->mapToGlobal(QPoint(20, 20)));
    gui::processPendingToolkitEvents();
    gui::discardQueuedEvents();
    QTest::keyClick(menu, Qt::Key_Q);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{});
    // Hidden explicitly, as no item was chosen to close the menu.
    menu->hide();
}

// The main window's keys match only the bare key.
struct ShortcutCase {
    // Used as the test name suffix by the naming lambda, so it must be unique and hold only
    // letters and digits.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Empty means the key must raise nothing at all.
    std::vector<gui::Event> events;
};

class Shortcuts : public Menus, public ::testing::WithParamInterface<ShortcutCase> {};

// Sent to the main window itself, not to a child, with the window made active first.
TEST_P(Shortcuts, QueueTheirCommandOnly) {
    activateMainWindow();
    // The comparison is of the whole queue, so an extra event from the same key also fails.
    QTest::keyClick(mainWindow_, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(takeQueuedEvents(), GetParam().events);
}

// F7 is expected to raise kCmdMenuNewEntry here, while the menu-bar item that shows F7 carries
// kCmdNewEntry; F4 and F8 are not bound to anything tested as raising a command.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcuts,
    ::testing::Values(ShortcutCase{"F1", Qt::Key_F1, Qt::NoModifier, {gui::commandEvent(ids::kCmdHelp)}},
                      ShortcutCase{"F2", Qt::Key_F2, Qt::NoModifier, {gui::commandEvent(ids::kCmdAbout)}},
                      ShortcutCase{"F3", Qt::Key_F3, Qt::NoModifier, {gui::commandEvent(ids::kCmdSearch)}},
                      ShortcutCase{"F5", Qt::Key_F5, Qt::NoModifier, {gui::commandEvent(ids::kCmdFunctionMenu)}},
                      ShortcutCase{"F6", Qt::Key_F6, Qt::NoModifier, {gui::commandEvent(ids::kCmdShowAll)}},
                      ShortcutCase{"F7", Qt::Key_F7, Qt::NoModifier, {gui::commandEvent(ids::kCmdMenuNewEntry)}},
                      ShortcutCase{"F9", Qt::Key_F9, Qt::NoModifier, {gui::commandEvent(ids::kCmdColourInfo)}},
                      ShortcutCase{"F4", Qt::Key_F4, Qt::NoModifier, {}},
                      ShortcutCase{"ShiftF9", Qt::Key_F9, Qt::ShiftModifier, {}},
                      ShortcutCase{"ShiftF1", Qt::Key_F1, Qt::ShiftModifier, {}},
                      ShortcutCase{"CtrlF3", Qt::Key_F3, Qt::ControlModifier, {}},
                      ShortcutCase{"AltF5", Qt::Key_F5, Qt::AltModifier, {}},
                      ShortcutCase{"CtrlZ", Qt::Key_Z, Qt::ControlModifier, {gui::commandEvent(ids::kCmdUndo)}},
                      ShortcutCase{"CtrlY", Qt::Key_Y, Qt::ControlModifier, {gui::commandEvent(ids::kCmdRedo)}},
                      ShortcutCase{"CtrlO", Qt::Key_O, Qt::ControlModifier, {gui::commandEvent(ids::kCmdImport)}},
                      ShortcutCase{"CtrlE", Qt::Key_E, Qt::ControlModifier, {gui::commandEvent(ids::kCmdExport)}},
                      ShortcutCase{"O", Qt::Key_O, Qt::NoModifier, {}},
                      ShortcutCase{"Z", Qt::Key_Z, Qt::NoModifier, {}},
                      ShortcutCase{"CtrlShiftZ", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

// Delete and Return act in the entry list only: elsewhere in the main window they raise nothing.
TEST_F(Menus, ListKeysActOnlyInTheList) {
    // Each key is tried twice: in the entry list, where it must raise the list's command, and on a
    // button, where it must not.
    activateMainWindow();
    QWidget* list = controlWidget(ids::kEntryList);
    QWidget* button = controlWidget(ids::kShowAllButton);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(button, nullptr);
    const struct {
        Qt::Key key;
        gui::CommandId command;
    } keys[] = {{Qt::Key_Delete, ids::kCmdDeleteEntry}, {Qt::Key_Return, ids::kCmdEditEntry}};
    for (const auto& k : keys) {
        // Focus decides which widget receives the key click, so it is moved before each click.
        list->setFocus();
        QTest::keyClick(list, k.key);
        EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{gui::commandEvent(k.command)});
        button->setFocus();
        QTest::keyClick(button, k.key);
        // Other events from the button are allowed; only the list's command is forbidden.
        for (const gui::Event& event : takeQueuedEvents())
            EXPECT_NE(event.command, k.command) << "the key raised the list's command outside the list";
    }
}

// A second program window is opened, made active, and given F1, which in the main window raises
// the help command.
TEST_F(Menus, ShortcutsBelongToTheMainWindowOnly) {
    // Another window of the program being active, the main window's keys do nothing there.
    constexpr gui::WindowId kOther{98};
    // The window is created through the gui layer, with a size of 200 by 100 and the sizable
    // style.
    ASSERT_TRUE(gui::openWindow(kOther, QStringLiteral("other"), {200, 100}, gui::WindowStyle::Sizable, {}));
    QWidget* other = windowWidget(kOther);
    ASSERT_NE(other, nullptr);
    // Set directly, as the offscreen platform has no window manager to make the new window active.
    QApplication::setActiveWindow(other);
    gui::processPendingToolkitEvents();
    gui::discardQueuedEvents();
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{});
    // Closed at the end so the window does not outlive the test; an earlier failed assertion skips
    // this.
    gui::closeWindow(kOther);
}

// A plain test without the Menus fixture: it loads icons itself and frees the menus and images it
// made.
TEST(IconSet, MissingFilesLeaveEmptyImagesAndItemsWithoutIcons) {
    const gui::ImageId iconIds[] = {ids::kAboutIcon,   ids::kCopyIntIcon, ids::kCopyHexIcon,     ids::kCopyRgbIcon,
                                    ids::kCopyWebIcon, ids::kEditIcon,    ids::kExitIcon,        ids::kFindIcon,
                                    ids::kHelpIcon,    ids::kShowAllIcon, ids::kColourWheelIcon, ids::kColourDeleteIcon,
                                    ids::kUndoIcon,    ids::kRedoIcon};
    // The assets are copied into a working folder, and the icon set is loaded from its "gfx/"
    // subfolder.
    testing_support::WorkingFolder folder;
    folder.copyAssets();
    // The path is passed with a trailing slash, as is the empty folder's path below.
    app::loadIconSet(folder.filePath(QStringLiteral("gfx/")));
    for (gui::ImageId id : iconIds)
        EXPECT_FALSE(gui::image(id).isNull()) << "icon " << gui::idNumber(id);

    // Loading from an empty folder must leave every one of the same images null, replacing what
    // the first load set.
    QTemporaryDir empty;
    app::loadIconSet(empty.path() + QStringLiteral("/"));
    for (gui::ImageId id : iconIds)
        EXPECT_TRUE(gui::image(id).isNull()) << "icon " << gui::idNumber(id);

    // An item made with an empty image shows no icon, and is still an item that works.
    constexpr gui::MenuId kMenu{77};
    // The menu is made through the gui layer, outside any program, so it exists only for this
    // test.
    ASSERT_TRUE(gui::createPopupMenu(kMenu));
    // The find icon is null at this point, which is what the item is built with.
    gui::addMenuItem(kMenu, ids::kCmdMenuSearch, QStringLiteral("Suche..."), ids::kFindIcon);
    const QMenu* menu = popupMenu(kMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(menu->actions().first()->icon().isNull());
    gui::discardQueuedEvents();
    // Triggering must still queue the item's command even though it has no icon.
    menu->actions().first()->trigger();
    EXPECT_EQ(takeQueuedEvents(), std::vector<gui::Event>{gui::commandEvent(ids::kCmdMenuSearch)});
    // Frees the menu and images made here so nothing is left to later tests.
    gui::freeAllMenus();
    gui::freeAllImages();
}

// ---------------------------------------------------------------------------------------------------------------
// Copying through the function menu, by keyboard, to the clipboard

// The way a user walks there: F5, down to the copy sub-menu, right into it, down to the item, Return.
// Down skips the separator before "Alle Farben kopieren ...", so that sub-menu is the fourth step.
struct MenuCopyCase {
    // Used for the test name and, through PrintTo, for messages.
    const char* title;
    int subMenu;            // 0-2: "Farbe 1-3 kopieren ...", 3: "Alle Farben kopieren ..."
    int item;               // 0 Integer, 1 HEX, 2 RGB, 3 web colour
    const char* withEntry;  // the entry "230,255,0", "300,0,0", "18,52,86" selected
    const char* withoutRow; // an empty collection: the column titles stand in
};

// Used by Google Test when it prints a parameter, so failures show only the case's title.
void PrintTo(const MenuCopyCase& c, std::ostream* out) {
    *out << c.title;
}

// Each case runs twice, with and without a selected entry, via the bool in the tuple.
class MenuCopies : public ::testing::TestWithParam<std::tuple<MenuCopyCase, bool>> {
protected:
    // Opens the function menu through its command and walks the case's path with the keys; false if a menu
    // did not open where it should.
    static bool copyByKeyboard(testing_support::Program& program, const MenuCopyCase& c) {
        // The steps run in order while the menus are open; each returns false if the pop-up it
        // expects is not there, which stops the script.
        testing_support::UiScript script;
        QMenu* functionMenu = nullptr;
        script
            .then([&functionMenu, &c] {
                // The function menu must be the active pop-up with the object name "menu_1";
                // otherwise the step fails.
                functionMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!functionMenu || functionMenu->objectName() != QStringLiteral("menu_1"))
                    return false;
                // subMenu + 1 presses, since the first Down chooses the first entry: subMenu 3
                // takes four presses to reach "Alle Farben kopieren ...".
                for (int i = 0; i <= c.subMenu; ++i)
                    QTest::keyClick(functionMenu, Qt::Key_Down);
                // Right opens the chosen sub-menu, which the next step expects as the active
                // pop-up.
                QTest::keyClick(functionMenu, Qt::Key_Right);
                return true;
            })
            .then([&functionMenu, &c] {
                auto* subMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // Still seeing the function menu means Right did not open a sub-menu.
                if (!subMenu || subMenu == functionMenu)
                    return false;
                // The sub-menu opens with its first item chosen.
                for (int i = 0; i < c.item; ++i)
                    QTest::keyClick(subMenu, Qt::Key_Down);
                // Return chooses the item, which copies its notation to the clipboard.
                QTest::keyClick(subMenu, Qt::Key_Return);
                return true;
            });
        // The script is started before the command is posted, so it is ready when the function
        // menu opens.
        script.start();
        gui::postEvent(gui::commandEvent(ids::kCmdFunctionMenu));
        // Runs the program until nothing is pending, during which the menus open and the script's
        // steps run.
        program.settle();
        // Only true if every step ran and returned true.
        return script.finished();
    }
};

TEST_P(MenuCopies, ItemCopiesItsNotation) {
    // c describes the path and expected texts; rowSelected tells whether the collection has the
    // one entry.
    const auto& [c, rowSelected] = GetParam();
    // The single entry holds three colours, used as Farbe 1 to 3.
    testing_support::Program program(rowSelected ? std::vector<testing_support::Entry>{testing_support::entry(
                                                       "Signal", "Test", "Gelb", "230,255,0", "300,0,0", "18,52,86")}
                                                 : std::vector<testing_support::Entry>{});
    program.settle();
    // With one entry the program must have chosen row 0; in an empty collection no row is chosen
    // and the result is -1.
    ASSERT_EQ(gui::selectedListRow(ids::kEntryList), rowSelected ? 0 : -1);
    // A known text is put on the clipboard first, so an item that copies nothing leaves it there
    // and the comparison fails.
    gui::setClipboardText(QStringLiteral("nicht kopiert"));
    ASSERT_TRUE(copyByKeyboard(program, c)) << "a menu did not open";
    // The expected texts are Latin-1; all of them are plain ASCII.
    EXPECT_EQ(gui::clipboardText(), QString::fromLatin1(rowSelected ? c.withEntry : c.withoutRow));
}

// The expected texts follow from packing red + green×256 + blue×65536: 18,52,86 packs to 5649426;
// 230,255,0 packs to 0x00FFE6, shown by HEX as "00FFE6"; web reads the packed bytes back as red,
// green, blue, so 300,0,0 packs to 0x00012C and shows "#2C0100".
const MenuCopyCase kMenuCopyCases[] = {
    {"Colour1Web", 0, 3, "#E6FF00", "#000000"},
    {"Colour2Web", 1, 3, "#2C0100", "#000000"},
    {"Colour3Web", 2, 3, "#123456", "#000000"},
    {"AllWeb", 3, 3, "#E6FF00 | #2C0100 | #123456", "#000000 | #000000 | #000000"},
    // The older items are where they always were.
    {"Colour1Hex", 0, 1, "00FFE6", "000000"},
    {"Colour3Integer", 2, 0, "5649426", "0"},
    {"AllRgb", 3, 2, "230,255,0 | 300,0,0 | 18,52,86", "Farbe 1 | Farbe 2 | Farbe 3"},
};

// Combine pairs each of the seven cases with both bool values, giving fourteen tests named such as
// "Colour1Web_Entry" and "Colour1Web_NoRow".
INSTANTIATE_TEST_SUITE_P(Keyboard, MenuCopies,
                         ::testing::Combine(::testing::ValuesIn(kMenuCopyCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<MenuCopyCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).title) +
                                    (std::get<1>(info.param) ? "_Entry" : "_NoRow");
                         });

} // namespace
