#pragma once

#include <QString>

// The new-entry window and deleting the selected entry: the two ways the user changes the collection.
namespace app {

inline const QString kNewEntryTitle = QStringLiteral("Tessora : Eintrag hinzufügen");
inline const QString kInputErrorTitle = QStringLiteral("Tessora : Eingabefehler");
inline const QString kInputErrorText =
    QStringLiteral("Eine Eingabe fehlt!\rBitte die Daten ergänzen\rund noch mals versuchen.\rDanke!");
inline const QString kInsertErrorTitle = QStringLiteral("Error");
inline const QString kInsertErrorText = QStringLiteral("Fehler beim Einfügen");

// Opens the window and runs its own loop until "OK" stored the entry or "Abbrechen" was pressed; every
// other event meanwhile is dropped.
void openNewEntryWindow();

// Removes the selected entry (one stored row with exactly its six texts) and shows all entries again.
// Does nothing when no row is selected.
void deleteSelectedEntry();

} // namespace app
