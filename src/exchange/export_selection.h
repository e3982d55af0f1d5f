#pragma once

#include <QString>

// What an export says when it finds no entry to write: the collection is empty, or its filter, palette or search
// leaves none.
namespace exchange {

// A German warning naming the collection and the output file that was therefore not written; 'selected' tells
// whether the export was asked for some entries only, so a warning never speaks of a choice nobody made.
QString emptySelectionText(const QString& output, const QString& collection, bool selected);

} // namespace exchange
