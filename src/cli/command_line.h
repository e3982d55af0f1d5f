#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The command line of one tessora-db command: Qt's parser does the parsing (its messages come in German from
// Qt's own translation); the help text is our own, so every word of it is German.
namespace cli {

struct CommandUsage {
    QString name;     // "import"
    QString synopsis; // "import DATEI... [--db DATEI] …"
    QString summary;  // one line for the tool's overview
    QString details;  // more lines for the command's own --help, may be empty
    std::vector<QCommandLineOption> options;
    int minPositional = 0;
    int maxPositional = 0; // -1: any number
};

// Parses 'arguments' (the command's name first). Returns an exit code when the command is already answered:
// its help was printed (kDone) or the line was wrong (kWrongUsage, with the reason on standard error).
std::optional<int> parseCommandLine(QCommandLineParser& parser, const CommandUsage& usage,
                                    const QStringList& arguments);

QString commandHelp(const CommandUsage& usage);

// The default collection file: colours.tsdb in the folder the launcher gives Tessora (collection_home.h);
// empty when there is none.
QString defaultCollectionPath();

// The option every command that works on a collection takes, and the collection it names.
QCommandLineOption databaseOption();
QString collectionPath(const QCommandLineParser& parser);

} // namespace cli
