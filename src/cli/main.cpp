/*
 * Entry point of tessora-db: sets up a core application, installs Qt's German translations when
 * they can be found, and dispatches on the first argument. Help and version are answered directly.
 * Otherwise the first argument is matched against each command's usage name in kCommands, and the
 * arguments from the command name on go to that command's run function, whose result becomes the
 * exit status. An empty or unknown command is reported on standard error and ends with
 * kWrongUsage.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>

// tessora-db: the collection tool beside the window program. It needs no display: it links Qt Core and SQLite
// only.
namespace {

// Pairs the function that returns a command's usage with the function that runs it.
struct Command {
    const cli::CommandUsage& (*usage)();
    int (*run)(const QStringList& arguments);
};

// The order here is the order of the help listing and of the name search; a new command needs one
// entry and a larger array size.
const std::array<Command, 7> kCommands{{
    {cli::initUsage, cli::runInit},
    {cli::importUsage, cli::runImport},
    {cli::exportUsage, cli::runExport},
    {cli::checkUsage, cli::runCheck},
    {cli::backupUsage, cli::runBackup},
    {cli::infoUsage, cli::runInfo},
    {cli::similarUsage, cli::runSimilar},
}};

QString toolHelp() {
    QString text = QStringLiteral("Aufruf: tessora-db BEFEHL [Optionen]\n\n"
                                  "Legt Tessora-Farbsammlungen an, prüft und sichert sie, und bringt Farben aus\n"
                                  "Palettendateien hinein und hinaus.\n\nBefehle:\n");
    // Each command adds its synopsis indented by two spaces and its summary indented by six.
    for (const Command& command : kCommands)
        text += QStringLiteral("  %1\n      %2\n").arg(command.usage().synopsis, command.usage().summary);
    text += QStringLiteral("\nSammlung: ohne --db DATEI arbeitet jeder Befehl mit der von Tessora, colours.tsdb im\n"
                           "Ordner, den auch der Starter tessora öffnet: $TESSORA_HOME, sonst $XDG_DATA_HOME/tessora,\n"
                           "sonst ~/.local/share/tessora.\n"
                           "\nHilfe zu einem Befehl: tessora-db BEFEHL --help\n"
                           // A section of its own, so a man page made from this text does not run it into the
                           // paragraph above.
                           "\nExit-Status:\n"
                           "  0  erledigt\n"
                           "  1  fehlgeschlagen (nichts geändert)\n"
                           "  2  falscher Aufruf");
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessora-db"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSORA_VERSION));
    // Qt's own messages (an unknown option, a missing value) in German, like everything else the tool says.
    QTranslator qtMessages;
    // When the qtbase translation for German is not in Qt's translation folder, load fails and
    // Qt's messages stay untranslated; the tool still runs.
    if (qtMessages.load(QLocale(QStringLiteral("de")), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtMessages);

    const QStringList arguments = QCoreApplication::arguments();
    // value(1) yields an empty string when no argument was given, which falls through to the
    // missing-command error below.
    const QString first = arguments.value(1);
    // Help is recognised only as the first argument; "tessora-db init --help" reaches the
    // command's own parsing instead.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        cli::printReport(toolHelp());
        return cli::kDone;
    }
    if (first == QLatin1String("--version")) {
        cli::printReport(QStringLiteral("tessora-db %1").arg(QCoreApplication::applicationVersion()));
        return cli::kDone;
    }
    for (const Command& command : kCommands)
        if (command.usage().name == first)
            return command.run(arguments.mid(1));
    cli::printError(first.isEmpty() ? QStringLiteral("Es fehlt ein Befehl.")
                                    : QStringLiteral("Unbekannter Befehl „%1“.").arg(first));
    cli::printError(QStringLiteral("Übersicht: tessora-db --help"));
    return cli::kWrongUsage;
}
