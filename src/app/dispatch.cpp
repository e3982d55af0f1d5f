/*
 * Routes each event of the main loop to its action. Control events go by control id, and commands
 * go first through the copy and sort tables and then through a switch. Size events go to the
 * resize handler. runMainLoop waits for events until a Quit command, or the closing of the main
 * window, sets the shared quit flag; quitRequested reads that flag and resetQuitFlag clears it.
 */
#include "app/dispatch.h"

#include "app/collection_backup.h"
#include "app/copy_commands.h"
#include "app/detail_panel.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "app/list_order.h"
#include "app/menus.h"
#include "app/palette_export.h"
#include "app/palette_import.h"
#include "app/resize_handler.h"
#include "app/undo_history.h"
#include "app/windows/colour_info_window.h"
#include "app/windows/info_windows.h"
#include "app/windows/new_entry_window.h"
#include "app/windows/similar_to_window.h"
#include "core/notation.h"
#include "gui/action_feedback.h"
#include "gui/list_view.h"

#include <array>

namespace app {
namespace {

// Set only by the Quit command and by the main window's Close event. runMainLoop checks it between
// events, so the current action always finishes first.
bool quitFlag = false;

// The copy commands: which colour (1-3, or 0 for all three) in which notation.
struct CopyCommand {
    gui::CommandId command;
    int colour;
    // Colour 0 stands for all colours. The notation is a reference to one of core's notation
    // constants, which outlive this table.
    const QString& notation;
};

// Each of the 16 commands appears once, and runCopyCommand searches the table in order.
const std::array<CopyCommand, 16> kCopyCommands{{
    {ids::kCmdCopy1Dec, 1, core::kDec},
    {ids::kCmdCopy1Rgb, 1, core::kRgb},
    {ids::kCmdCopy1Hex, 1, core::kHex},
    {ids::kCmdCopy2Dec, 2, core::kDec},
    {ids::kCmdCopy2Rgb, 2, core::kRgb},
    {ids::kCmdCopy2Hex, 2, core::kHex},
    {ids::kCmdCopy3Dec, 3, core::kDec},
    {ids::kCmdCopy3Rgb, 3, core::kRgb},
    {ids::kCmdCopy3Hex, 3, core::kHex},
    {ids::kCmdCopyAllDec, 0, core::kDec},
    {ids::kCmdCopyAllRgb, 0, core::kRgb},
    {ids::kCmdCopyAllHex, 0, core::kHex},
    {ids::kCmdCopy1Web, 1, core::kWeb},
    {ids::kCmdCopy2Web, 2, core::kWeb},
    {ids::kCmdCopy3Web, 3, core::kWeb},
    {ids::kCmdCopyAllWeb, 0, core::kWeb},
}};

// The selected entry is read when the command runs; with no row selected the column titles are copied.
bool runCopyCommand(gui::CommandId command) {
    for (const CopyCommand& copy : kCopyCommands) {
        if (copy.command != command)
            continue;
        // The entry is read only once a command has matched.
        const core::Entry entry = app::selectedEntry();
        if (copy.colour == 0)
            app::copyAllColours(entry, copy.notation);
        else
            app::copyOneColour(entry, std::size_t(copy.colour - 1), copy.notation);
        // True stops dispatchCommand here, while false lets the sort commands and then the switch
        // try.
        return true;
    }
    return false;
}

// The panel shows whatever row the list has selected at this moment.
void refreshDetails() {
    app::refreshDetails(app::selectedEntry());
}

// "Alle anzeigen" shows every entry, then the details of whatever is selected at once: the list's own change
// event follows after the action and refreshes them a second time.
void showAllEntries() {
    app::endClosenessOrder();
    app::showAllEntries();
    refreshDetails();
}

// The Ansicht menu's sorts and the clicks on the column titles.
bool runSortCommand(gui::CommandId command) {
    struct SortCommand {
        gui::CommandId command;
        ListSort sort;
    };
    constexpr SortCommand kSortCommands[] = {
        {ids::kCmdSortCategory, ListSort::Category},
        {ids::kCmdSortPalette, ListSort::Palette},
        {ids::kCmdSortName, ListSort::Name},
        {ids::kCmdSortHue, ListSort::Hue},
        {ids::kCmdSortLightness, ListSort::Lightness},
        {ids::kCmdSortChroma, ListSort::Chroma},
        {ids::kCmdSortCollection, ListSort::Collection},
    };
    for (const SortCommand& sort : kSortCommands)
        if (sort.command == command) {
            sortList(sort.sort);
            return true;
        }
    // The column-title commands are taken as consecutive ids from kCmdSortByTitle0. An id three
    // past it gives column 3, and an id below it gives a negative column that the next check
    // rejects.
    const int column = gui::idNumber(command) - gui::idNumber(ids::kCmdSortByTitle0);
    // A command outside that range is no sort, and false passes it on to the switch.
    if (column < 0 || column >= ids::kSortableColumns)
        return false;
    sortByColumnTitle(column);
    return true;
}

void dispatchControl(const gui::Event& event) {
    switch (event.control) {
    // Other event types on the list are ignored.
    case ids::kEntryList:
        if (event.type == gui::EventType::Change)
            refreshDetails();
        else if (event.type == gui::EventType::RightClick)
            showFunctionMenu();
        else if (event.type == gui::EventType::LeftDoubleClick)
            app::openEditWindow();
        break;
    case ids::kFilterButton:
        app::applyFilter();
        break;
    case ids::kShowAllButton:
        showAllEntries();
        break;
    case ids::kSearchButton:
        app::searchWithDialog();
        break;
    case ids::kNewEntryButton:
        app::openNewEntryWindow();
        break;
    default:
        // Every control not named above is passed to the Farbinfo window's handler.
        app::handleColourInfoControl(event.control);
        break;
    }
}

void dispatchCommand(gui::CommandId command) {
    // The tables are tried before the switch, so a command found in either of them never reaches
    // it.
    if (runCopyCommand(command) || runSortCommand(command))
        return;
    // Paired cases give a command id and its menu id the same action.
    switch (command) {
    case ids::kCmdAbout:
    case ids::kCmdMenuAbout:
        app::showAbout();
        break;
    case ids::kCmdHelp:
    case ids::kCmdMenuHelp:
        app::showHelp();
        break;
    case ids::kCmdFunctionMenu:
        showFunctionMenu();
        break;
    case ids::kCmdSearch:
    case ids::kCmdMenuSearch:
        app::searchWithDialog();
        break;
    case ids::kCmdShowAll:
    case ids::kCmdMenuShowAll:
        showAllEntries();
        break;
    case ids::kCmdNewEntry:
    case ids::kCmdMenuNewEntry:
        app::openNewEntryWindow();
        break;
    case ids::kCmdDeleteEntry:
        app::deleteSelectedEntry();
        break;
    case ids::kCmdEditEntry:
    case ids::kCmdMenuEditEntry:
        app::openEditWindow();
        break;
    case ids::kCmdUndo:
        app::undoChange();
        break;
    case ids::kCmdRedo:
        app::redoChange();
        break;
    case ids::kCmdImport:
        app::importPalettes();
        break;
    case ids::kCmdImportDropped:
        app::importDroppedFiles();
        break;
    case ids::kCmdExport:
        app::exportPalette();
        break;
    case ids::kCmdBackup:
        app::backupCollection();
        break;
    case ids::kCmdSimilar:
        app::orderByClosenessToSelected();
        break;
    case ids::kCmdSimilarTo:
        app::openSimilarToWindow();
        break;
    case ids::kCmdColourInfo:
        app::openColourInfoWindow();
        break;
    case ids::kCmdQuit:
        // Only the flag is set, and the loop ends once this event has been handled.
        quitFlag = true;
        break;
    default:
        // Commands not named here do nothing.
        break;
    }
}

} // namespace

void dispatchEvent(const gui::Event& event) {
    const gui::ActionScope action; // the busy cursor, should the action run long
    switch (event.kind) {
    case gui::EventKind::Control:
        dispatchControl(event);
        break;
    case gui::EventKind::Command:
        dispatchCommand(event.command);
        break;
    case gui::EventKind::Size:
        handleResize();
        break;
    case gui::EventKind::Close:
        // The closing of any other window leaves the loop running.
        if (event.window == ids::kMainWindow)
            quitFlag = true;
        break;
    case gui::EventKind::Other:
        break;
    }
}

void runMainLoop() {
    // waitEvent blocks until the next event, so the flag is checked only after each event has been
    // dispatched.
    while (!quitFlag)
        dispatchEvent(gui::waitEvent());
}

bool quitRequested() {
    return quitFlag;
}

// With the flag cleared, runMainLoop can run again after it has ended.
void resetQuitFlag() {
    quitFlag = false;
}

} // namespace app
