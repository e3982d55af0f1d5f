#pragma once

#include <QString>

// What an export says when its filter, palette or search leaves no entry.
namespace exchange {

// A German warning naming the collection and the output file that was therefore not written.
QString emptySelectionText(const QString& output, const QString& collection);

} // namespace exchange
