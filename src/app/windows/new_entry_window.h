#pragma once

#include <QString>

// The new-entry window, the same window correcting a listed entry, and deleting the selected entry: the ways the
// user changes the collection. Each change is remembered, so "Rückgängig" can take it back.
namespace app {

inline const QString kNewEntryTitle = QStringLiteral("Tessora : Eintrag hinzufügen");
inline const QString kInputErrorTitle = QStringLiteral("Tessora : Eingabefehler");
inline const QString kInputErrorText =
    QStringLiteral("Eine Eingabe fehlt!\rBitte die Daten ergänzen\rund noch mals versuchen.\rDanke!");
inline const QString kInsertErrorTitle = QStringLiteral("Error");
inline const QString kInsertErrorText = QStringLiteral("Fehler beim Einfügen");
inline const QString kEditTitle = QStringLiteral("Tessora : Eintrag bearbeiten");
inline const QString kDeleteTitle = QStringLiteral("Tessora : Löschen");

// Opens the window and runs its own loop until "OK" stored the entry or "Abbrechen" was pressed; every
// other event meanwhile is dropped.
void openNewEntryWindow();

// The same window titled "Tessora : Eintrag bearbeiten", filled with the selected row's texts and colours. "OK"
// checks the input as for a new entry and changes exactly that stored row (found by its key, never by its texts,
// which twins share); then every entry is listed with that row selected. Nothing happens without a selected row.
void openEditWindow();

// Removes the selected entry (exactly the stored row the list shows there) and shows all entries again.
// Does nothing when no row is selected.
void deleteSelectedEntry();

} // namespace app
