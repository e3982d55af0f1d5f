/*
 * Turns an entry's colour texts into the Farbinfo window's data. Each text is read as a colour and
 * headed by its number counted from 1. The colours read are then paired into contrasts with each
 * other and with fixed white and black; each Side points into the colour array it was built from.
 */
#include "app/colour_info.h"

#include "colour/srgb.h"
#include "core/shown_text.h"

namespace app {
namespace {

// For example, index 0 gives the heading "Farbe 1". A text that reads as no colour is marked
// unreadable and gets no colour and no lines.
InfoColour infoColour(std::size_t index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const colour::TextReading reading = colour::readColourText(std::string_view(utf8.constData(), utf8.size()));
    const QString number = QString::number(index + 1);
    if (!reading.colour)
        return {QStringLiteral("Farbe %1 ist keine Farbe: „%2“").arg(number, core::shownText(text)), {}, {}, true};
    return {QStringLiteral("Farbe %1: %2").arg(number, core::shownText(text)), reading.colour,
            exchange::colourLines(*reading.colour)};
}

// One side of a contrast: a colour of the entry, white or black.
struct Side {
    QString name;
    const InfoColour* entryColour = nullptr;
    std::optional<colour::GivenColour> fixed;

    // An entry side reads its colour through the pointer, and a fixed side reads its own.
    const std::optional<colour::GivenColour>& colour() const { return entryColour ? entryColour->colour : fixed; }
};

InfoContrast infoContrast(const Side& text, const Side& background) {
    const QString pair = QStringLiteral("%1 auf %2").arg(text.name, background.name);
    const auto& first = text.colour();
    const auto& second = background.colour();
    if (!first || !second) {
        // The side without a colour is picked here and its entryColour is dereferenced, so only a
        // side built from an entry may lack a colour.
        const Side& missing = first ? background : text;
        // A missing colour that is not unreadable comes from noEntryColours, where there is no
        // text to name.
        if (!missing.entryColour->unreadable)
            return {QStringLiteral("%1: nicht zu bestimmen").arg(pair), {}, {}};
        return {QStringLiteral("%1: nicht zu bestimmen, %2 ist keine Farbe").arg(pair, missing.name), {}, {}};
    }
    const QString figures = exchange::contrastText(exchange::pairContrast(*first, *second));
    // The stored bytes of both colours let the window paint the sample text in the pair itself.
    return {QStringLiteral("%1: %2").arg(pair, figures), first->stored, second->stored};
}

} // namespace

std::array<InfoColour, core::kColourCount> infoColours(const core::Entry& entry) {
    std::array<InfoColour, core::kColourCount> colours;
    for (std::size_t i = 0; i < core::kColourCount; ++i)
        colours[i] = infoColour(i, entry.colours[i]);
    return colours;
}

// Only the headings are set: with no colours and unreadable false, every contrast reads "nicht zu
// bestimmen" without naming a side.
std::array<InfoColour, core::kColourCount> noEntryColours() {
    std::array<InfoColour, core::kColourCount> colours;
    for (std::size_t i = 0; i < core::kColourCount; ++i)
        colours[i].heading = QStringLiteral("Farbe %1: kein Eintrag gewählt").arg(i + 1);
    return colours;
}

std::array<InfoContrast, kContrastCount> infoContrasts(const std::array<InfoColour, core::kColourCount>& colours) {
    // The sides point into 'colours' only while this call runs; each returned contrast keeps text
    // and bytes, never a pointer.
    std::array<Side, core::kColourCount> sides;
    for (std::size_t i = 0; i < core::kColourCount; ++i)
        sides[i] = {QStringLiteral("Farbe %1").arg(i + 1), &colours[i], {}};
    const Side white{QStringLiteral("Weiß"), nullptr, colour::givenColour(colour::Srgb{1, 1, 1})};
    const Side black{QStringLiteral("Schwarz"), nullptr, colour::givenColour(colour::Srgb{0, 0, 0})};
    return {
        infoContrast(sides[0], sides[1]), infoContrast(sides[0], sides[2]), infoContrast(sides[1], sides[2]),
        infoContrast(sides[0], white),    infoContrast(sides[0], black),    infoContrast(sides[1], white),
        infoContrast(sides[1], black),    infoContrast(sides[2], white),    infoContrast(sides[2], black),
    };
}

// The deficiency is simulated on the sRGB value and then turned into bytes.
colour::Rgb8 simulatedChip(colour::Deficiency deficiency, const colour::GivenColour& colour) {
    return colour::toRgb8(colour::simulate(deficiency, colour.inSrgb));
}

} // namespace app
