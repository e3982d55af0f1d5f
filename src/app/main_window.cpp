/*
 * Builds the main window. The icon images are loaded from a folder and the off-screen images are
 * made. openMainWindow then opens the window with its menus and controls, and sets up the list
 * (order, filter labels, colour chips, title clicks), the detail panel, focus, shortcuts and file
 * drops. If the window or any control cannot be created, openMainWindow stops there and every
 * later step is skipped. The image field is created showing kBlankImage, which
 * createOffscreenImages makes and paints white.
 */
#include "app/main_window.h"

#include "app/detail_panel.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "app/list_order.h"
#include "app/menus.h"
#include "core/detail_text.h"
#include "core/notation.h"
#include "gui/controls.h"
#include "gui/file_drop.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/windows.h"

#include <array>
#include <vector>

namespace app {
namespace {

struct IconFile {
    gui::ImageId image;
    const char* file;
};

// The 17 must match the entries. A larger count leaves value-initialised entries with a null file
// name, which loadIconSet would also pass on; a smaller count does not compile.
constexpr std::array<IconFile, 17> kIconSet{{
    {ids::kAboutIcon, "about.ico"},
    {ids::kCopyIntIcon, "copy_int.ico"},
    {ids::kCopyHexIcon, "copy_hex.ico"},
    {ids::kCopyRgbIcon, "copy_rgb.ico"},
    {ids::kEditIcon, "edit.ico"},
    {ids::kExitIcon, "exit.ico"},
    {ids::kFindIcon, "find.ico"},
    {ids::kHelpIcon, "help.ico"},
    {ids::kShowAllIcon, "showall.ico"},
    {ids::kColourWheelIcon, "color_wheel.ico"},
    {ids::kColourDeleteIcon, "color_delete.ico"},
    {ids::kCopyWebIcon, "copy_web.ico"},
    {ids::kUndoIcon, "undo.ico"},
    {ids::kRedoIcon, "redo.ico"},
    {ids::kImportIcon, "import.ico"},
    {ids::kExportIcon, "export.ico"},
    {ids::kBackupIcon, "backup.ico"},
}};

// Columns 0 to 5 in this order; the colour columns named below (3 to 5) are Farbe 1 to 3.
const std::vector<gui::ListColumn> kListColumns{
    {QStringLiteral("Kategorie"), 160}, {QStringLiteral("Pallette"), 150}, {QStringLiteral("Name"), 200},
    {QStringLiteral("Farbe 1"), 75},    {QStringLiteral("Farbe 2"), 75},   {QStringLiteral("Farbe 3"), 75},
};

// The colour columns show a chip of their text's colour, read by the rule the preview is painted by.
constexpr std::array<int, 3> kColourColumns{3, 4, 5};

// Creation order is also the Tab order.
bool createControls() {
    // The controls stand edge to edge: the category list ends at 8+160=168, where the palette list
    // starts. That one ends at 318, where the buttons follow at 75 each (318, 393, 468, 543). The
    // && chain stops at the first control that fails.
    const auto w = ids::kMainWindow;
    return gui::createDropDownList(w, ids::kCategoryFilter, {8, 6, 160, 28}) &&
           gui::createDropDownList(w, ids::kPaletteFilter, {168, 6, 150, 28}) &&
           gui::createPushButton(w, ids::kFilterButton, {318, 6, 75, 22}, QStringLiteral("Filter")) &&
           gui::createPushButton(w, ids::kShowAllButton, {393, 6, 75, 22}, QStringLiteral("Alle anzeigen")) &&
           gui::createPushButton(w, ids::kSearchButton, {468, 6, 75, 22}, QStringLiteral("Suche")) &&
           gui::createPushButton(w, ids::kNewEntryButton, {543, 6, 100, 22}, QStringLiteral("Neuer Eintrag")) &&
           gui::createListView(w, ids::kEntryList, {8, 32, 830, 400}, kListColumns) &&
           gui::createReadOnlyRichText(w, ids::kDetailText, {8, 438, 290, 150}) &&
           gui::createImageField(w, ids::kColourPreview, {310, 438}, ids::kBlankImage);
}

// The controls that show no text of their own, by what they show.
void nameControlsWithoutText() {
    gui::setAccessibleName(ids::kEntryList, QStringLiteral("Farbeinträge"));
    gui::setAccessibleName(ids::kDetailText, QStringLiteral("Details des gewählten Eintrags"));
    gui::setAccessibleName(ids::kColourPreview, QStringLiteral("Farbvorschau"));
}

} // namespace

void loadIconSet(const QString& graphicsFolder) {
    // Folder and file name are joined as they stand, so graphicsFolder has to end in its
    // separator.
    for (const IconFile& icon : kIconSet)
        gui::loadImageFile(icon.image, graphicsFolder + QLatin1String(icon.file));
}

void createOffscreenImages() {
    gui::createImage(ids::kBlankImage, core::kPreviewWidth, core::kPreviewHeight);
    gui::createImage(ids::kPreviewImage, core::kPreviewWidth, core::kPreviewHeight);
    gui::createImage(ids::kNewEntryPreviewImage, 360, 100);
    // Only the blank image and the new-entry preview are painted white here; kPreviewImage is made
    // but left as created.
    gui::fillRect(ids::kBlankImage, {{0, 0}, core::kPreviewSize}, 0xFFFFFF);
    gui::fillRect(ids::kNewEntryPreviewImage, {0, 0, 360, 100}, 0xFFFFFF);
}

void openMainWindow() {
    if (!gui::openWindow(ids::kMainWindow, kMainTitle, {850, 616}, gui::WindowStyle::Sizable, {}))
        return;
    createMenus();
    if (!createControls())
        return;
    // The list order goes back to the collection's before anything fills the list.
    forgetListOrder();
    gui::appendDropDownItem(ids::kCategoryFilter, app::kCategoryFilterLabel);
    gui::appendDropDownItem(ids::kPaletteFilter, app::kPaletteFilterLabel);
    gui::selectDropDownItem(ids::kCategoryFilter, 0);
    gui::selectDropDownItem(ids::kPaletteFilter, 0);
    nameControlsWithoutText();
    gui::showColourChips(ids::kEntryList, kColourColumns, core::colourInteger);
    std::vector<gui::CommandId> titleClicks;
    titleClicks.reserve(ids::kSortableColumns);
    // Title clicks send consecutive commands: column n sends the id number of kCmdSortByTitle0
    // plus n, so column 2 (Name) sends it plus 2.
    for (int column = 0; column < ids::kSortableColumns; ++column)
        titleClicks.push_back(gui::CommandId{gui::idNumber(ids::kCmdSortByTitle0) + column});
    gui::setListHeaderCommands(ids::kEntryList, std::move(titleClicks));
    app::refreshDetails(app::selectedEntry());
    gui::setFocus(ids::kEntryList);
    addShortcuts();
    gui::acceptFileDrops(ids::kMainWindow, ids::kCmdImportDropped);
}

} // namespace app
