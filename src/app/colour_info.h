#pragma once

#include "colour/colour_text.h"
#include "colour/vision.h"
#include "core/entry.h"
#include "exchange/colour_report.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// What the Farbinfo window shows for an entry, as plain data: each colour read with its notation lines, and the
// contrast of each pair of colours and of each colour against white and black.
namespace app {

inline const QString kColourInfoTitle = QStringLiteral("Tessora : Farbinfo");
inline const QString kSampleText = QStringLiteral("Beispieltext");

struct InfoColour {
    QString heading;                           // "Farbe 1: 200,30,30", or why the text is no colour
    std::optional<colour::GivenColour> colour; // nothing for a text that is no colour
    std::vector<exchange::ReportLine> lines;   // empty for a text that is no colour
    bool unreadable = false;                   // a text that is no colour, as against no entry at all
};

// A colour's text is read in every notation tessora-db info reads; anything else is named as no colour.
std::array<InfoColour, core::kColourCount> infoColours(const core::Entry& entry);
// What the window shows while the list selects no entry (an empty search result).
std::array<InfoColour, core::kColourCount> noEntryColours();

// One contrast the window shows: text in one colour on the other.
struct InfoContrast {
    QString text; // "Farbe 1 auf Weiß: 21.00:1 (AA: …)", "Farbe 1 auf Farbe 2: nicht zu bestimmen"
    std::optional<colour::Rgb8> textColour;
    std::optional<colour::Rgb8> background; // both or neither are set
};

// Colour 1 on 2, 1 on 3, 2 on 3, then each colour on white and on black.
inline constexpr std::size_t kContrastCount = 9;
std::array<InfoContrast, kContrastCount> infoContrasts(const std::array<InfoColour, core::kColourCount>& colours);

// The simulated colour-vision deficiencies in the order the chips show them, with their short captions.
struct SimulatedVision {
    colour::Deficiency deficiency;
    const char* caption;
    const char* name;
};
inline constexpr std::array<SimulatedVision, 4> kSimulatedVisions{{
    {colour::Deficiency::Protanopia, "Prot.", "Protanopie"},
    {colour::Deficiency::Deuteranopia, "Deut.", "Deuteranopie"},
    {colour::Deficiency::Tritanopia, "Trit.", "Tritanopie"},
    {colour::Deficiency::Achromatopsia, "Achr.", "Achromatopsie"},
}};

// The colour as someone with the deficiency sees it, in the bytes the chip is painted with.
colour::Rgb8 simulatedChip(colour::Deficiency deficiency, const colour::GivenColour& colour);

} // namespace app
