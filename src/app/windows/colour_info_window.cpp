/*
 * Shows one column for each of the selected entry's colours: a heading, a chip painted with the
 * colour and its simulated-vision variants, and value lines that each have a copy button. Below
 * the columns it shows one contrast sample and one text per pair. The controls are made once, when
 * openColourInfoWindow first opens the window. After that, refreshColourInfo fills them from the
 * selected row and keeps what it showed in 'shown'. The copy buttons in handleColourInfoControl
 * read 'shown', so what they copy is exactly what is on screen.
 */
#include "app/windows/colour_info_window.h"

#include "app/colour_info.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "app/windows/secondary_window.h"
#include "core/colour_integer.h"
#include "gui/clipboard.h"
#include "gui/controls.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "gui/windows.h"

#include <QStringList>

namespace app {
namespace {

using ids::colourInfoControl;

// The layout: a column of line labels, then one column per colour; below them the contrasts, one a row. It
// fits an 800 × 600 screen with its frame.
constexpr QSize kInnerSize{780, 560};
// Colour c starts at 72 + c × 236, so the third colour (c = 2) spans 544 to 772, inside the 780
// inner width. The 8 pixels between pitch and width separate neighbouring columns.
constexpr int kLabelsLeft = 8;
constexpr int kFirstColumn = 72;
constexpr int kColumnPitch = 236;
constexpr int kColumnWidth = 228;
constexpr int kChipSize = 64;
constexpr int kLinesTop = 102;
constexpr int kLinePitch = 19;
constexpr int kCopyButtonWidth = 22;
// The contrast block starts 6 pixels below the last value line. Each pair's row sits a further 22
// pixels down, below the heading.
constexpr int kContrastTop = kLinesTop + ids::kColourInfoLineCount * kLinePitch + 6;
constexpr int kContrastPitch = 19;
constexpr QSize kSampleSize{110, 17};
constexpr std::int32_t kNoColourGrey = 0xC0C0C0;

// What the window shows now: the copy buttons copy from it.
std::array<InfoColour, core::kColourCount> shown;

int columnLeft(std::size_t colour) {
    return kFirstColumn + int(colour) * kColumnPitch;
}

gui::ImageId chipImage(std::size_t colour) {
    return gui::ImageId{ids::kColourInfoChipImages + int(colour)};
}

gui::ImageId sampleImage(std::size_t pair) {
    return gui::ImageId{ids::kContrastSampleImages + int(pair)};
}

gui::ControlId copyButton(std::size_t colour, std::size_t line) {
    return colourInfoControl(ids::kColourInfoCopyButtons, int(colour) * ids::kColourInfoLineCount + int(line));
}

std::int32_t integerOf(colour::Rgb8 rgb) {
    return core::packColourInteger({rgb.red, rgb.green, rgb.blue});
}

// "Farbe 1, daneben bei Protanopie (Prot.), Deuteranopie (Deut.), …": what the chips beside the colour are.
QString chipName(int colour) {
    QStringList visions;
    for (const SimulatedVision& vision : kSimulatedVisions)
        visions << QStringLiteral("%1 (%2)").arg(QLatin1String(vision.name), QLatin1String(vision.caption));
    return QStringLiteral("Farbe %1, daneben bei %2").arg(colour + 1).arg(visions.join(QStringLiteral(", ")));
}

void createColourColumn(std::size_t colour) {
    const auto w = ids::kColourInfoWindow;
    const int left = columnLeft(colour);
    const int i = int(colour);
    // The heading starts empty; showColour sets its text and tooltip on every refresh.
    gui::createTextLabel(w, colourInfoControl(ids::kColourInfoHeadings, i), {left, 6, kColumnWidth, 20}, {});
    gui::createImage(chipImage(colour), kColumnWidth, kChipSize);
    gui::createImageField(w, colourInfoControl(ids::kColourInfoChips, i), {left, 30}, chipImage(colour));
    gui::setAccessibleName(colourInfoControl(ids::kColourInfoChips, i), chipName(i));
    gui::setToolTip(colourInfoControl(ids::kColourInfoChips, i), chipName(i));
    // The value rows stop 4 pixels short of the copy buttons, which take the last 22 pixels of the
    // column. Each row and its button share the 19-pixel pitch, so they stay side by side.
    gui::createTextRows(w, colourInfoControl(ids::kColourInfoValues, i),
                        {left, kLinesTop, kColumnWidth - kCopyButtonWidth - 4, ids::kColourInfoLineCount * kLinePitch},
                        kLinePitch, {});
    gui::setAccessibleName(colourInfoControl(ids::kColourInfoValues, i), QStringLiteral("Farbe %1").arg(i + 1));
    for (std::size_t line = 0; line < std::size_t(ids::kColourInfoLineCount); ++line) {
        // One pixel less than the pitch leaves a gap between the buttons of neighbouring lines.
        const QRect place(left + kColumnWidth - kCopyButtonWidth, kLinesTop + int(line) * kLinePitch, kCopyButtonWidth,
                          kLinePitch - 1);
        gui::createImageButton(w, copyButton(colour, line), place, ids::kCopyWebIcon);
    }
}

void createControls() {
    const auto w = ids::kColourInfoWindow;
    for (std::size_t colour = 0; colour < core::kColourCount; ++colour)
        createColourColumn(colour);
    gui::createTextRows(
        w, ids::kColourInfoLabels,
        {kLabelsLeft, kLinesTop, kFirstColumn - kLabelsLeft - 4, ids::kColourInfoLineCount * kLinePitch}, kLinePitch,
        {});
    gui::createTextLabel(w, ids::kContrastHeading, {kLabelsLeft, kContrastTop, 700, 20},
                         QStringLiteral("Kontrast nach WCAG 2.2 (AA: normaler Text ab 4,5:1, großer Text ab 3:1; "
                                        "AAA: ab 7:1 und 4,5:1)"));
    for (std::size_t pair = 0; pair < kContrastCount; ++pair) {
        const int top = kContrastTop + 22 + int(pair) * kContrastPitch;
        gui::createImage(sampleImage(pair), kSampleSize.width(), kSampleSize.height());
        gui::createImageField(w, colourInfoControl(ids::kContrastSamples, int(pair)), {kLabelsLeft, top},
                              sampleImage(pair));
        gui::createTextLabel(w, colourInfoControl(ids::kContrastTexts, int(pair)),
                             {kLabelsLeft + kSampleSize.width() + 8, top, 640, kSampleSize.height()}, {});
    }
    gui::createPushButton(w, ids::kColourInfoClose, {kInnerSize.width() - 96, kInnerSize.height() - 30, 88, 24},
                          QStringLiteral("&Schließen"), true);
}

// The chip, and beside it the colour as seen with each simulated deficiency, captioned below.
void paintChip(std::size_t colour, const InfoColour& info) {
    const gui::ImageId image = chipImage(colour);
    // The whole strip goes white first, so the variant chips and captions of the colour shown
    // before disappear when this one has none.
    gui::fillRect(image, {0, 0, kColumnWidth, kChipSize}, 0xFFFFFF);
    if (!info.colour) {
        gui::fillRect(image, {0, 0, kChipSize, kChipSize}, kNoColourGrey);
        return;
    }
    gui::fillRect(image, {0, 0, kChipSize, kChipSize}, integerOf(info.colour->stored));
    for (std::size_t k = 0; k < kSimulatedVisions.size(); ++k) {
        const SimulatedVision& vision = kSimulatedVisions[k];
        // Variant k starts at 72 + 39k and is 36 wide, which leaves 3 pixels between chips. The
        // fourth (k = 3) would end at 225, inside the 228-wide image. Its caption is drawn 6
        // pixels below the chip's bottom.
        const QRect chip(kChipSize + 8 + int(k) * 39, 0, 36, 36);
        gui::fillRect(image, chip, integerOf(simulatedChip(vision.deficiency, *info.colour)));
        gui::drawText(image, chip.bottomLeft() + QPoint(0, 6), QString::fromLatin1(vision.caption));
    }
}

void showColour(std::size_t colour, const InfoColour& info) {
    QStringList values;
    for (const exchange::ReportLine& line : info.lines)
        values << line.value;
    gui::setControlText(colourInfoControl(ids::kColourInfoHeadings, int(colour)), info.heading);
    gui::setToolTip(colourInfoControl(ids::kColourInfoHeadings, int(colour)), info.heading);
    gui::setControlText(colourInfoControl(ids::kColourInfoValues, int(colour)), values.join(u'\n'));
    paintChip(colour, info);
    gui::setImageFieldImage(colourInfoControl(ids::kColourInfoChips, int(colour)), chipImage(colour));
    for (std::size_t line = 0; line < std::size_t(ids::kColourInfoLineCount); ++line) {
        // Buttons for lines beyond this colour's own are hidden. They still get an accessible
        // name, using the line's number as the label, but no tooltip.
        const bool used = line < info.lines.size();
        gui::setControlVisible(copyButton(colour, line), used);
        const QString label = used ? info.lines[line].label : QString::number(line + 1);
        gui::setAccessibleName(copyButton(colour, line),
                               QStringLiteral("%1 von Farbe %2 kopieren").arg(label).arg(colour + 1));
        gui::setToolTip(copyButton(colour, line),
                        used ? QStringLiteral("%1 kopieren: %2").arg(label, info.lines[line].value) : QString());
    }
}

// The line labels of the colour with the most lines: a colour fitted into sRGB has one more.
QStringList lineLabels() {
    QStringList labels;
    // Only strictly more lines replace the labels, so among colours with equally many lines the
    // first one's labels stay. With no lines at all the list stays empty.
    for (const InfoColour& info : shown)
        if (qsizetype(info.lines.size()) > labels.size()) {
            labels.clear();
            for (const exchange::ReportLine& line : info.lines)
                labels << line.label;
        }
    return labels;
}

void showContrasts() {
    // The contrasts come from 'shown', so they always match the columns above them.
    const std::array<InfoContrast, kContrastCount> contrasts = infoContrasts(shown);
    for (std::size_t pair = 0; pair < kContrastCount; ++pair) {
        const InfoContrast& contrast = contrasts[pair];
        const QRect whole({0, 0}, kSampleSize);
        // Without both colours of the pair, the sample is plain grey instead of text.
        if (contrast.textColour && contrast.background)
            gui::drawSampleText(sampleImage(pair), whole, kSampleText, integerOf(*contrast.textColour),
                                integerOf(*contrast.background));
        else
            gui::fillRect(sampleImage(pair), whole, kNoColourGrey);
        gui::setImageFieldImage(colourInfoControl(ids::kContrastSamples, int(pair)), sampleImage(pair));
        // The accessible name takes the contrast text only up to its first colon.
        gui::setAccessibleName(colourInfoControl(ids::kContrastSamples, int(pair)),
                               kSampleText + QStringLiteral(", ") + contrast.text.section(u':', 0, 0));
        gui::setControlText(colourInfoControl(ids::kContrastTexts, int(pair)), contrast.text);
    }
}

} // namespace

void openColourInfoWindow() {
    const auto w = ids::kColourInfoWindow;
    // An open window keeps its controls, so only the first opening creates them; every call still
    // refreshes the window and brings it forward.
    if (!gui::windowExists(w)) {
        const gui::Placement placement{gui::Placement::CentredOverActive, {0, 0}, true};
        if (!gui::openWindow(w, kColourInfoTitle, kInnerSize, gui::WindowStyle::TitleBarOnly, placement,
                             {ids::kMainWindow, ids::kColourInfoClose, true}))
            return;
        createControls();
    }
    refreshColourInfo();
    gui::activateWindow(w);
    gui::setFocus(ids::kColourInfoClose);
}

void refreshColourInfo() {
    // This does nothing while the window is closed, so it can be called at any time.
    if (!gui::windowExists(ids::kColourInfoWindow))
        return;
    // With no row selected the list hands out its column titles as the entry.
    shown = gui::selectedListRow(ids::kEntryList) < 0 ? noEntryColours() : infoColours(selectedEntry());
    // 'shown' is set before this point because lineLabels and showContrasts both read it.
    for (std::size_t colour = 0; colour < core::kColourCount; ++colour)
        showColour(colour, shown[colour]);
    gui::setControlText(ids::kColourInfoLabels, lineLabels().join(u'\n'));
    showContrasts();
}

bool handleColourInfoControl(gui::ControlId control) {
    if (control == ids::kColourInfoClose) {
        closeSecondaryWindow(ids::kColourInfoWindow);
        return true;
    }
    for (std::size_t colour = 0; colour < core::kColourCount; ++colour)
        for (std::size_t line = 0; line < std::size_t(ids::kColourInfoLineCount); ++line) {
            if (copyButton(colour, line) != control)
                continue;
            // A button for a line this colour lacks copies nothing but still counts as handled.
            if (line < shown[colour].lines.size())
                gui::setClipboardText(shown[colour].lines[line].value);
            return true;
        }
    // Any other control is not this window's, so false leaves it to other handlers.
    return false;
}

} // namespace app
