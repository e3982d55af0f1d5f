/*
 * Finds Tessora's folder from the environment, in the order TESSORA_HOME, an absolute
 * XDG_DATA_HOME, then HOME. The default collection path and the message about where the tool
 * looked are both built from that one answer.
 */
#include "cli/collection_home.h"

#include "cli/tool_output.h"
#include "core/colour_db.h"

#include <QDir>

namespace cli {

CollectionHome collectionHome() {
    const QString own = qEnvironmentVariable("TESSORA_HOME");
    // An empty TESSORA_HOME counts as unset, since qEnvironmentVariable gives an empty string for
    // both.
    if (!own.isEmpty())
        return {own, QStringLiteral("aus TESSORA_HOME")};
    // A relative XDG_DATA_HOME is to be ignored, like an unset one.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME is not absolute either, so it also falls through to HOME.
    if (QDir::isAbsolutePath(data))
        return {QDir(data).filePath(QStringLiteral("tessora")), QStringLiteral("aus XDG_DATA_HOME")};
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return {QDir(home).filePath(QStringLiteral(".local/share/tessora")),
                QStringLiteral("~/.local/share/tessora, da weder TESSORA_HOME noch XDG_DATA_HOME gesetzt ist")};
    // With no place known, the empty folder makes homeCollectionPath empty and makes whereLooked
    // give its no-home sentence.
    return {};
}

QString homeCollectionPath() {
    const CollectionHome home = collectionHome();
    return home.folder.isEmpty() ? QString() : QDir(home.folder).filePath(QString::fromUtf8(core::kDatabaseFile));
}

QString whereLooked() {
    const CollectionHome home = collectionHome();
    if (home.folder.isEmpty())
        return QStringLiteral("Ohne --db sucht tessora-db im Ordner von Tessora, doch weder TESSORA_HOME noch HOME ist "
                              "gesetzt; mit --db DATEI eine Sammlung angeben.");
    return QStringLiteral("Gesucht wurde im Ordner von Tessora %1 (%2); eine andere Sammlung nennt --db DATEI.")
        .arg(shownPath(home.folder), home.origin);
}

} // namespace cli
