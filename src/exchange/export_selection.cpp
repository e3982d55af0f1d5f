/*
 * Builds the German warning shown when an export finds no entry, naming the collection and the
 * output file left unwritten.
 */
#include "exchange/export_selection.h"

#include "exchange/shown_path.h"

namespace exchange {

QString emptySelectionText(const QString& output, const QString& collection, bool selected) {
    // With 'selected' false the text speaks of an empty collection, never of a choice that left
    // nothing.
    const QString why = selected ? QStringLiteral("Kein Eintrag der Sammlung %1 passt zur Auswahl")
                                 : QStringLiteral("Die Sammlung %1 enthält keine Einträge");
    // One arg() call fills %1 with the collection and %2 with the output.
    return (why + QStringLiteral("; %2 wurde nicht geschrieben (eine vorhandene Datei bleibt unverändert)."))
        .arg(shownPath(collection), shownPath(output));
}

} // namespace exchange
