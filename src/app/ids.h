#pragma once

#include "gui/id_types.h"

#include <cstddef>
#include <iterator>

// Every window, control, image, menu, font and command of the program has one fixed number.
// Controls are unique across all windows, so an event names its control without its window.
namespace ids {

// Windows
inline constexpr gui::WindowId kMainWindow{0};
inline constexpr gui::WindowId kAboutWindow{1};
inline constexpr gui::WindowId kHelpWindow{2};
inline constexpr gui::WindowId kNewEntryWindow{3};
inline constexpr gui::WindowId kColourInfoWindow{4};
inline constexpr gui::WindowId kSimilarToWindow{5};

// Main window controls
inline constexpr gui::ControlId kEntryList{0};
inline constexpr gui::ControlId kCategoryFilter{1};
inline constexpr gui::ControlId kPaletteFilter{2};
inline constexpr gui::ControlId kDetailText{3};
inline constexpr gui::ControlId kFilterButton{4};
inline constexpr gui::ControlId kShowAllButton{5};
inline constexpr gui::ControlId kSearchButton{6};
inline constexpr gui::ControlId kColourPreview{12};
inline constexpr gui::ControlId kNewEntryButton{13};

// About window controls
inline constexpr gui::ControlId kAboutOkButton{7};
inline constexpr gui::ControlId kAboutHeading{9};
inline constexpr gui::ControlId kAboutLines{10};

// Help window controls
inline constexpr gui::ControlId kHelpCloseButton{8};
inline constexpr gui::ControlId kHelpView{11};

// New-entry window controls
inline constexpr gui::ControlId kNewEntryPreview{14};
inline constexpr gui::ControlId kCategoryLabel{15};
inline constexpr gui::ControlId kPaletteLabel{16};
inline constexpr gui::ControlId kNameLabel{17};
inline constexpr gui::ControlId kColour1Label{18};
inline constexpr gui::ControlId kColour2Label{19};
inline constexpr gui::ControlId kColour3Label{20};
inline constexpr gui::ControlId kCategoryInput{21};
inline constexpr gui::ControlId kPaletteInput{22};
inline constexpr gui::ControlId kNameInput{23};
inline constexpr gui::ControlId kColour1Field{24};
inline constexpr gui::ControlId kColour2Field{25};
inline constexpr gui::ControlId kColour3Field{26};
inline constexpr gui::ControlId kColour1Button{27};
inline constexpr gui::ControlId kColour2Button{28};
inline constexpr gui::ControlId kColour3Button{29};
inline constexpr gui::ControlId kNewEntryOk{30};
inline constexpr gui::ControlId kNewEntryCancel{31};
// Under each colour field of the new-entry window: what the typed text is, when it is more than a plain r,g,b.
inline constexpr gui::ControlId kColour1Note{200};
inline constexpr gui::ControlId kColour2Note{201};
inline constexpr gui::ControlId kColour3Note{202};

// Farbinfo window controls: 100 to 199 are its own. Per colour (0-2) a heading, a chip with its simulations, a
// column of values and a copy button for each value line; per contrast pair (0-8) a sample and its figures.
inline constexpr gui::ControlId kColourInfoClose{100};
inline constexpr int kColourInfoHeadings = 101; // + colour
inline constexpr int kColourInfoChips = 104;    // + colour
inline constexpr gui::ControlId kColourInfoLabels{107};
inline constexpr int kColourInfoValues = 108; // + colour
inline constexpr gui::ControlId kContrastHeading{111};
inline constexpr int kContrastSamples = 112;       // + pair
inline constexpr int kContrastTexts = 121;         // + pair
inline constexpr int kColourInfoCopyButtons = 130; // + colour × kColourInfoLineCount + line
inline constexpr int kColourInfoLineCount = 12;
inline constexpr int kColourInfoLastControl = 199;

constexpr gui::ControlId colourInfoControl(int first, int offset) {
    return gui::ControlId{first + offset};
}
// "Ähnliche Farben" window controls
inline constexpr gui::ControlId kSimilarToLabel{300};
inline constexpr gui::ControlId kSimilarToInput{301};
inline constexpr gui::ControlId kSimilarToPick{302};
inline constexpr gui::ControlId kSimilarToChip{303};
inline constexpr gui::ControlId kSimilarToNote{304};
inline constexpr gui::ControlId kSimilarToOk{305};
inline constexpr gui::ControlId kSimilarToCancel{306};

// Images: 0, 1 and 12 are drawn by the program, the others come from the icon set.
inline constexpr gui::ImageId kBlankImage{0};
inline constexpr gui::ImageId kPreviewImage{1};
inline constexpr gui::ImageId kAboutIcon{2};
inline constexpr gui::ImageId kCopyIntIcon{3};
inline constexpr gui::ImageId kCopyHexIcon{4};
inline constexpr gui::ImageId kCopyRgbIcon{5};
inline constexpr gui::ImageId kEditIcon{6};
inline constexpr gui::ImageId kExitIcon{7};
inline constexpr gui::ImageId kFindIcon{8};
inline constexpr gui::ImageId kHelpIcon{9};
inline constexpr gui::ImageId kShowAllIcon{10};
inline constexpr gui::ImageId kColourWheelIcon{11};
inline constexpr gui::ImageId kNewEntryPreviewImage{12};
inline constexpr gui::ImageId kColourDeleteIcon{13};
inline constexpr gui::ImageId kCopyWebIcon{14};
inline constexpr gui::ImageId kUndoIcon{15};
inline constexpr gui::ImageId kRedoIcon{16};
inline constexpr gui::ImageId kImportIcon{17};
inline constexpr gui::ImageId kExportIcon{18};
inline constexpr gui::ImageId kBackupIcon{19};
// The Farbinfo window draws its chips (one image per colour) and its contrast samples (one per pair).
inline constexpr int kColourInfoChipImages = 40;       // + colour
inline constexpr int kContrastSampleImages = 43;       // + pair, up to 51
inline constexpr gui::ImageId kSimilarToChipImage{60}; // drawn by the program

// Menus
inline constexpr gui::MenuId kFunctionMenu{1};
inline constexpr gui::MenuId kMenuBar{2};

// Fonts
inline constexpr gui::FontId kAboutHeadingFont{1};

// Commands (1 and 2 are not used)
inline constexpr gui::CommandId kCmdAbout{3};
inline constexpr gui::CommandId kCmdHelp{4};
inline constexpr gui::CommandId kCmdFunctionMenu{5};
inline constexpr gui::CommandId kCmdSearch{6};
inline constexpr gui::CommandId kCmdNewEntry{7};
inline constexpr gui::CommandId kCmdShowAll{8};
inline constexpr gui::CommandId kCmdMenuAbout{9};
inline constexpr gui::CommandId kCmdMenuHelp{10};
inline constexpr gui::CommandId kCmdCopy1Dec{11};
inline constexpr gui::CommandId kCmdCopy1Rgb{12};
inline constexpr gui::CommandId kCmdCopy1Hex{13};
inline constexpr gui::CommandId kCmdCopy2Dec{14};
inline constexpr gui::CommandId kCmdCopy2Rgb{15};
inline constexpr gui::CommandId kCmdCopy2Hex{16};
inline constexpr gui::CommandId kCmdCopy3Dec{17};
inline constexpr gui::CommandId kCmdCopy3Rgb{18};
inline constexpr gui::CommandId kCmdCopy3Hex{19};
inline constexpr gui::CommandId kCmdCopyAllDec{20};
inline constexpr gui::CommandId kCmdCopyAllRgb{21};
inline constexpr gui::CommandId kCmdCopyAllHex{22};
inline constexpr gui::CommandId kCmdMenuShowAll{23};
inline constexpr gui::CommandId kCmdMenuSearch{24};
inline constexpr gui::CommandId kCmdMenuNewEntry{25};
inline constexpr gui::CommandId kCmdDeleteEntry{26};
inline constexpr gui::CommandId kCmdQuit{27};
// The web notation came last, so its commands follow the others instead of sitting beside them.
inline constexpr gui::CommandId kCmdCopy1Web{28};
inline constexpr gui::CommandId kCmdCopy2Web{29};
inline constexpr gui::CommandId kCmdCopy3Web{30};
inline constexpr gui::CommandId kCmdCopyAllWeb{31};
// Correcting an entry (menu bar, function menu; Return and a double click in the list), and taking changes back.
inline constexpr gui::CommandId kCmdEditEntry{32};
inline constexpr gui::CommandId kCmdMenuEditEntry{33};
inline constexpr gui::CommandId kCmdUndo{34};
inline constexpr gui::CommandId kCmdRedo{35};
// Palette files in and out of the collection, and a copy of the collection itself.
inline constexpr gui::CommandId kCmdImport{36};
inline constexpr gui::CommandId kCmdExport{37};
inline constexpr gui::CommandId kCmdBackup{38};
// Files dropped on the main window: the import, with the files the drop left in the pending-drop store.
inline constexpr gui::CommandId kCmdImportDropped{39};
// The Farbinfo window of the selected entry (function menu, F9).
inline constexpr gui::CommandId kCmdColourInfo{40};
// The list's orders: by closeness to the selected entry's Farbe 1 (F8) or to a colour the user gives (Ctrl+F8),
// the Ansicht menu's sorts, and a click on each column's title.
inline constexpr gui::CommandId kCmdSimilar{41};
inline constexpr gui::CommandId kCmdSimilarTo{42};
inline constexpr gui::CommandId kCmdSortCategory{43};
inline constexpr gui::CommandId kCmdSortPalette{44};
inline constexpr gui::CommandId kCmdSortName{45};
inline constexpr gui::CommandId kCmdSortHue{46};
inline constexpr gui::CommandId kCmdSortLightness{47};
inline constexpr gui::CommandId kCmdSortChroma{48};
inline constexpr gui::CommandId kCmdSortCollection{49};
inline constexpr gui::CommandId kCmdSortByTitle0{50}; // to kCmdSortByTitle0 + 5, one for each column
inline constexpr int kSortableColumns = 6;

// Controls are told apart by number alone (an event carries no window for them), so no two windows may share
// one. The compiler checks it.
namespace detail {

inline constexpr gui::ControlId kAllControls[] = {
    kEntryList,       kCategoryFilter, kPaletteFilter,   kDetailText,    kFilterButton,  kShowAllButton,
    kSearchButton,    kColourPreview,  kNewEntryButton,  kAboutOkButton, kAboutHeading,  kAboutLines,
    kHelpCloseButton, kHelpView,       kNewEntryPreview, kCategoryLabel, kPaletteLabel,  kNameLabel,
    kColour1Label,    kColour2Label,   kColour3Label,    kCategoryInput, kPaletteInput,  kNameInput,
    kColour1Field,    kColour2Field,   kColour3Field,    kColour1Button, kColour2Button, kColour3Button,
    kNewEntryOk,      kNewEntryCancel, kColour1Note,     kColour2Note,   kColour3Note,   kSimilarToLabel,
    kSimilarToInput,  kSimilarToPick,  kSimilarToChip,   kSimilarToNote, kSimilarToOk,   kSimilarToCancel,
};

template <typename Id, std::size_t N> constexpr bool allDistinct(const Id (&ids)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (ids[i] == ids[j])
                return false;
    return true;
}

} // namespace detail

static_assert(detail::allDistinct(detail::kAllControls), "two controls share a number");
static_assert(std::size(detail::kAllControls) == 42, "every control of every window is listed");

// The Farbinfo window numbers its many controls from ranges of its own, which no listed control may enter.
namespace detail {
constexpr bool outsideColourInfoRange(const gui::ControlId (&ids)[std::size(kAllControls)]) {
    for (gui::ControlId id : ids)
        if (gui::idNumber(id) >= gui::idNumber(kColourInfoClose) && gui::idNumber(id) <= kColourInfoLastControl)
            return false;
    return true;
}
} // namespace detail

static_assert(detail::outsideColourInfoRange(detail::kAllControls), "a control lies in the Farbinfo range");
static_assert(kColourInfoCopyButtons + 3 * kColourInfoLineCount - 1 <= kColourInfoLastControl,
              "the Farbinfo copy buttons stay in the window's range");
static_assert(kContrastTexts + 9 <= kColourInfoCopyButtons, "the contrast figures end before the copy buttons");

} // namespace ids
