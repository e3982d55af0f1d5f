#include "exchange/export_selection.h"

#include "exchange/shown_path.h"

namespace exchange {

QString emptySelectionText(const QString& output, const QString& collection) {
    return QStringLiteral("Kein Eintrag der Sammlung %1 passt zu Kategorie, Palette und Suche; %2 wurde nicht "
                          "geschrieben (eine vorhandene Datei bleibt unverändert).")
        .arg(shownPath(collection), shownPath(output));
}

} // namespace exchange
