/*
 * Turns a CommandUsage into Qt parser options and a German help text. Help requests and wrong
 * argument counts are answered here, before a command does its own work. The --db option and the
 * collection path it names are shared here by every command.
 */
#include "cli/command_line.h"

#include "cli/collection_home.h"
#include "cli/tool_output.h"

namespace cli {
namespace {

// One-letter names get a single dash, so {"o","output"} with the value name DATEI becomes "-o,
// --output DATEI".
QString optionLine(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString line = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        line += u' ' + option.valueName();
    return line;
}

} // namespace

QString commandHelp(const CommandUsage& usage) {
    QString text =
        QStringLiteral("Aufruf: tessora-db ") + usage.synopsis + QStringLiteral("\n\n") + usage.summary + u'\n';
    if (!usage.details.isEmpty())
        text += u'\n' + usage.details + u'\n';
    text += QStringLiteral("\nOptionen:\n");
    // The options are copied, so adding -h/--help to the listed ones leaves the usage's own list
    // unchanged.
    std::vector<QCommandLineOption> all = usage.options;
    all.emplace_back(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe."));
    for (const QCommandLineOption& option : all)
        text += QStringLiteral("  %1\n      %2\n").arg(optionLine(option), option.description());
    return text;
}

std::optional<int> parseCommandLine(QCommandLineParser& parser, const CommandUsage& usage,
                                    const QStringList& arguments) {
    // A single dash before a word is read as a long option, so "-db" means "--db".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({usage.options.begin(), usage.options.end()});
    // The help option is added here with no description, since the printed help comes from
    // commandHelp.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    parser.addOption(help);
    const auto wrong = [&usage](const QString& reason) {
        printError(reason);
        printError(
            QStringLiteral("Aufruf: tessora-db %1 (mehr mit: tessora-db %2 --help)").arg(usage.synopsis, usage.name));
        return std::optional<int>(kWrongUsage);
    };
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    // Help is answered before the positional count is checked, so "--help" works even on a command
    // that needs arguments.
    if (parser.isSet(help)) {
        printReport(commandHelp(usage));
        return kDone;
    }
    const auto count = int(parser.positionalArguments().size());
    if (count < usage.minPositional)
        return wrong(QStringLiteral("Es fehlt eine Angabe."));
    // A negative maxPositional lifts the upper limit.
    if (usage.maxPositional >= 0 && count > usage.maxPositional)
        return wrong(QStringLiteral("Zu viele Angaben: %1").arg(parser.positionalArguments().join(u' ')));
    return std::nullopt;
}

QString defaultCollectionPath() {
    return homeCollectionPath();
}

QCommandLineOption databaseOption() {
    return {QStringLiteral("db"),
            QStringLiteral("Die Sammlung, mit der gearbeitet wird; ohne --db die von Tessora: colours.tsdb in "
                           "$TESSORA_HOME, sonst in $XDG_DATA_HOME/tessora, sonst in ~/.local/share/tessora."),
            QStringLiteral("DATEI")};
}

QString collectionPath(const QCommandLineParser& parser) {
    // A given --db wins even when its value is empty; openCollection then reports the empty path
    // as no collection, with the sentence from whereLooked.
    return parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db")) : defaultCollectionPath();
}

} // namespace cli
