/*
 * Builds the menu bar and the function pop-up menu, binds keys of the main window and of the entry
 * list to commands, and opens the pop-up at the mouse. Items are added between beginSubMenu and
 * endSubMenu calls that must pair up, and each item carries a command id. Several ids are reached
 * from the bar, the pop-up and a key alike, so one handler serves them all. createMenus builds the
 * bar first and the pop-up second, and calls showWhatCanBeTaken only once both exist.
 */
#include "app/menus.h"

#include "app/ids.h"
#include "app/undo_history.h"
#include "gui/menus.h"
#include "gui/windows.h"

#include <QPoint>
#include <Qt>

namespace app {
namespace {

void createMenuBar() {
    const auto bar = ids::kMenuBar;
    // Without a bar none of it is built, though createMenus still makes the function menu.
    if (!gui::createMenuBar(ids::kMainWindow, bar))
        return;
    // Every menu keeps its first items where they always were, so a keyboard user's way through them (Alt+D,
    // Return quits; F5, eight times down, Return deletes) still does the same; items added later go below them.
    gui::beginSubMenu(bar, QStringLiteral("&Datei"));
    // The letter after & is the item's access letter; the keys after the tab are bound in
    // addShortcuts, Alt+F4 excepted.
    gui::addMenuItem(bar, ids::kCmdQuit, QStringLiteral("Be&enden\tAlt+F4"), ids::kExitIcon);
    gui::addMenuSeparator(bar);
    gui::addMenuItem(bar, ids::kCmdImport, QStringLiteral("Palette &importieren …\tStrg+O"), ids::kImportIcon);
    // "E" stays Beenden's letter, as it always was.
    gui::addMenuItem(bar, ids::kCmdExport, QStringLiteral("Palette e&xportieren …\tStrg+E"), ids::kExportIcon);
    // No key is bound to this item in addShortcuts.
    gui::addMenuItem(bar, ids::kCmdBackup, QStringLiteral("Sammlung &sichern …"), ids::kBackupIcon);
    gui::endSubMenu(bar);

    gui::beginSubMenu(bar, QStringLiteral("Be&arbeiten"));
    gui::addMenuItem(bar, ids::kCmdSearch, QStringLiteral("S&uchen\tF3"), ids::kFindIcon);
    gui::addMenuItem(bar, ids::kCmdShowAll, QStringLiteral("Alle an&zeigen\tF6"), ids::kShowAllIcon);
    gui::addMenuItem(bar, ids::kCmdNewEntry, QStringLiteral("Neue &Farbe hinzufügen\tF7"), ids::kColourWheelIcon);
    // This item and the F5 key send the same command, kCmdFunctionMenu.
    gui::addMenuItem(bar, ids::kCmdFunctionMenu, QStringLiteral("F&unktionen\tF5"), ids::kEditIcon);
    gui::addMenuSeparator(bar);
    gui::addMenuItem(bar, ids::kCmdEditEntry, QStringLiteral("Eintrag &bearbeiten …"), ids::kEditIcon);
    gui::addMenuItem(bar, ids::kCmdUndo, QStringLiteral("&Rückgängig\tStrg+Z"), ids::kUndoIcon);
    gui::addMenuItem(bar, ids::kCmdRedo, QStringLiteral("&Wiederherstellen\tStrg+Y"), ids::kRedoIcon);
    gui::addMenuSeparator(bar);
    // kCmdSimilar is also an item of the function menu, so F8, this item and that one share one
    // command.
    gui::addMenuItem(bar, ids::kCmdSimilar, QStringLiteral("Ä&hnliche Farben\tF8"), ids::kFindIcon);
    gui::addMenuItem(bar, ids::kCmdSimilarTo, QStringLiteral("Ähnliche Farben zu &einer Farbe …\tStrg+F8"),
                     ids::kFindIcon);
    gui::endSubMenu(bar);

    // The & before ? makes ? this menu's access character.
    gui::beginSubMenu(bar, QStringLiteral("&?"));
    gui::addMenuItem(bar, ids::kCmdHelp, QStringLiteral("H&ilfe\tF1"), ids::kHelpIcon);
    gui::addMenuItem(bar, ids::kCmdAbout, QStringLiteral("Ü&ber\tF2"), ids::kAboutIcon);
    gui::endSubMenu(bar);

    // The menus of the first version keep their places in the bar; the one added later comes after them.
    gui::beginSubMenu(bar, QStringLiteral("A&nsicht"));
    // A sub-menu inside Ansicht: the two endSubMenu calls below close it first and then Ansicht.
    gui::beginSubMenu(bar, QStringLiteral("&Sortieren nach"));
    gui::addMenuItem(bar, ids::kCmdSortCategory, QStringLiteral("&Kategorie"), gui::kNoImage);
    gui::addMenuItem(bar, ids::kCmdSortPalette, QStringLiteral("&Palette"), gui::kNoImage);
    gui::addMenuItem(bar, ids::kCmdSortName, QStringLiteral("&Name"), gui::kNoImage);
    gui::addMenuItem(bar, ids::kCmdSortHue, QStringLiteral("&Farbton"), gui::kNoImage);
    gui::addMenuItem(bar, ids::kCmdSortLightness, QStringLiteral("&Helligkeit"), gui::kNoImage);
    gui::addMenuItem(bar, ids::kCmdSortChroma, QStringLiteral("&Buntheit"), gui::kNoImage);
    gui::addMenuSeparator(bar);
    // Kept apart from the six sorting items by the separator.
    gui::addMenuItem(bar, ids::kCmdSortCollection, QStringLiteral("&Reihenfolge der Sammlung"), gui::kNoImage);
    gui::endSubMenu(bar);
    gui::endSubMenu(bar);
}

// The commands of one copy sub-menu.
struct CopyItems {
    // One command per copy format, in the order the sub-menu shows them.
    gui::CommandId dec;
    gui::CommandId hex;
    gui::CommandId rgb;
    gui::CommandId web;
};

// Within each copy sub-menu the order is Integer, HEX, RGB, web colour; the web colour came last and goes last,
// so the others keep the places the keyboard finds them at.
void addCopySubMenu(const QString& title, const CopyItems& items) {
    // Every copy sub-menu goes into the function pop-up, never into the menu bar.
    const auto menu = ids::kFunctionMenu;
    gui::beginSubMenu(menu, title);
    gui::addMenuItem(menu, items.dec, QStringLiteral("... als Integer"), ids::kCopyIntIcon);
    gui::addMenuItem(menu, items.hex, QStringLiteral("... als HEX"), ids::kCopyHexIcon);
    gui::addMenuItem(menu, items.rgb, QStringLiteral("... als RGB"), ids::kCopyRgbIcon);
    gui::addMenuItem(menu, items.web, QStringLiteral("... als Web-Farbe (#RRGGBB)"), ids::kCopyWebIcon);
    gui::endSubMenu(menu);
}

void createFunctionMenu() {
    const auto menu = ids::kFunctionMenu;
    if (!gui::createPopupMenu(menu))
        return;
    // Four sub-menus of four items each: sixteen copy commands, one for each colour and format.
    addCopySubMenu(QStringLiteral("Farbe 1 kopieren ..."),
                   {ids::kCmdCopy1Dec, ids::kCmdCopy1Hex, ids::kCmdCopy1Rgb, ids::kCmdCopy1Web});
    addCopySubMenu(QStringLiteral("Farbe 2 kopieren ..."),
                   {ids::kCmdCopy2Dec, ids::kCmdCopy2Hex, ids::kCmdCopy2Rgb, ids::kCmdCopy2Web});
    addCopySubMenu(QStringLiteral("Farbe 3 kopieren ..."),
                   {ids::kCmdCopy3Dec, ids::kCmdCopy3Hex, ids::kCmdCopy3Rgb, ids::kCmdCopy3Web});
    gui::addMenuSeparator(menu);
    addCopySubMenu(QStringLiteral("Alle Farben kopieren ..."),
                   {ids::kCmdCopyAllDec, ids::kCmdCopyAllHex, ids::kCmdCopyAllRgb, ids::kCmdCopyAllWeb});
    gui::addMenuSeparator(menu);
    // For show all, search, new entry, help, about and edit, the pop-up has command ids of its
    // own, apart from the bar's. Delete, similar colours and colour info use the same ids their
    // keys send.
    gui::addMenuItem(menu, ids::kCmdMenuShowAll, QStringLiteral("Alles anzeigen"), ids::kShowAllIcon);
    gui::addMenuItem(menu, ids::kCmdMenuSearch, QStringLiteral("Suche..."), ids::kFindIcon);
    gui::addMenuItem(menu, ids::kCmdMenuNewEntry, QStringLiteral("Neue Farbe hinzufügen"), ids::kColourWheelIcon);
    gui::addMenuSeparator(menu);
    gui::addMenuItem(menu, ids::kCmdDeleteEntry, QStringLiteral("Diese Farbe löschen"), ids::kColourDeleteIcon);
    gui::addMenuSeparator(menu);
    gui::addMenuItem(menu, ids::kCmdMenuHelp, QStringLiteral("Hilfe"), ids::kHelpIcon);
    gui::addMenuItem(menu, ids::kCmdMenuAbout, QStringLiteral("Über"), ids::kAboutIcon);
    gui::addMenuSeparator(menu);
    gui::addMenuItem(menu, ids::kCmdMenuEditEntry, QStringLiteral("Eintrag bearbeiten …"), ids::kEditIcon);
    gui::addMenuItem(menu, ids::kCmdSimilar, QStringLiteral("Ähnliche Farben\tF8"), ids::kFindIcon);
    gui::addMenuItem(menu, ids::kCmdColourInfo, QStringLiteral("Farbinfo …\tF9"), ids::kColourWheelIcon);
}

} // namespace

void createMenus() {
    createMenuBar();
    createFunctionMenu();
    showWhatCanBeTaken();
}

void addShortcuts() {
    gui::addShortcut(ids::kMainWindow, Qt::Key_F5, ids::kCmdFunctionMenu);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F1, ids::kCmdHelp);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F2, ids::kCmdAbout);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F3, ids::kCmdSearch);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F6, ids::kCmdShowAll);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F7, ids::kCmdMenuNewEntry);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F9, ids::kCmdColourInfo);
    // toCombined turns modifier plus key into the single int form that the plain Qt::Key values
    // above already have.
    gui::addShortcut(ids::kMainWindow, (Qt::CTRL | Qt::Key_Z).toCombined(), ids::kCmdUndo);
    gui::addShortcut(ids::kMainWindow, (Qt::CTRL | Qt::Key_Y).toCombined(), ids::kCmdRedo);
    gui::addShortcut(ids::kMainWindow, (Qt::CTRL | Qt::Key_O).toCombined(), ids::kCmdImport);
    gui::addShortcut(ids::kMainWindow, (Qt::CTRL | Qt::Key_E).toCombined(), ids::kCmdExport);
    gui::addShortcut(ids::kMainWindow, Qt::Key_F8, ids::kCmdSimilar);
    // Strg+F8 is a command of its own, apart from F8's.
    gui::addShortcut(ids::kMainWindow, (Qt::CTRL | Qt::Key_F8).toCombined(), ids::kCmdSimilarTo);
    // Keys of the list alone: in the list, Delete removes the selected entry and Return opens it for correcting.
    gui::addControlShortcut(ids::kEntryList, Qt::Key_Delete, ids::kCmdDeleteEntry);
    gui::addControlShortcut(ids::kEntryList, Qt::Key_Return, ids::kCmdEditEntry);
    // Key_Enter is the keypad's Enter, so it edits just as Return does.
    gui::addControlShortcut(ids::kEntryList, Qt::Key_Enter, ids::kCmdEditEntry);
}

void showFunctionMenu() {
    gui::activateWindow(ids::kMainWindow);
    // The pop-up's corner goes one pixel up and left of the pointer: with the mouse at (200, 150)
    // it opens at (199, 149).
    gui::showPopupMenu(ids::kFunctionMenu, gui::mousePosition() - QPoint(1, 1));
}

} // namespace app
