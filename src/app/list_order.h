#pragma once

#include "colour/spaces.h"

#include <QString>

// The orders the entry list can show its rows in besides the collection's own: by a column (texts as a German
// reader expects them, colours by hue as people see it), by Farbe 1's hue, lightness or chroma, and by closeness
// to a colour. An order stays through every refill (filter, search, insert, edit, delete, undo) until another is
// chosen or the collection's order comes back; closeness ends with "Alle anzeigen". The list's rows keep their
// numbers as the collection gives them (gui/list_view.h), so every action that finds a row by its number works
// unchanged in any order.
namespace app {

enum class ListSort {
    Collection, // the collection's own order
    Category,
    Palette,
    Name,
    Colour1, // a colour column by hue (a click on its title)
    Colour2,
    Colour3,
    Hue, // Farbe 1 by hue, lightness, chroma (the Ansicht menu)
    Lightness,
    Chroma,
};

inline const QString kSimilarTitle = QStringLiteral("Ähnliche Farben");

// The title row of the list sorts by that column; a second click reverses, a third shows the collection's order.
void sortByColumnTitle(int column);
// The Ansicht menu's choice, ascending.
void sortList(ListSort sort);

// Every entry ordered by the CIEDE2000 difference of its closest colour to the selected entry's Farbe 1, with the
// difference in a column of its own; a Farbe 1 that is no colour is told and changes nothing.
void orderByClosenessToSelected();
// The same to any colour (Strg+F8), with the closest entry selected.
void orderByClosenessTo(colour::Lab target);
// Ends an order by closeness ("Alle anzeigen" does): the refill that follows shows the collection's order.
void endClosenessOrder();

// The order chosen on the rows the list holds now: called once a fill has put them there.
void applyListOrder();

// The collection's order again, with nothing shown: a new main window starts with it.
void forgetListOrder();

} // namespace app
