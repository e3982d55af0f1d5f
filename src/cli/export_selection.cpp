/*
 * Builds the warning for an export whose filter matched no entry, naming both the collection and
 * the output file that was not written.
 */
#include "cli/export_selection.h"

#include "cli/tool_output.h"

namespace cli {

QString emptySelectionText(const QString& output, const QString& collection) {
    return QStringLiteral("Kein Eintrag der Sammlung %1 passt zu Kategorie, Palette und Suche; %2 wurde nicht "
                          "geschrieben (eine vorhandene Datei bleibt unverändert).")
        .arg(shownPath(collection), shownPath(output));
}

} // namespace cli
