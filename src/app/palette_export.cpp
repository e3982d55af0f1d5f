#include "app/palette_export.h"

#include "app/entry_list.h"
#include "app/exchange_collection.h"
#include "exchange/export_engine.h"
#include "exchange/export_selection.h"
#include "exchange/export_target.h"
#include "exchange/shown_path.h"
#include "gui/choice_dialog.h"
#include "gui/dialogs.h"
#include "gui/file_dialogs.h"
#include "gui/progress_window.h"
#include "palette/formats.h"

#include <QFileInfo>
#include <vector>

namespace app {
namespace {

const QString kTitle = QStringLiteral("Palette exportieren");
const QString kCancel = QStringLiteral("Abbrechen");

// The formats a palette can be written in, in the table's order.
std::vector<palette::Format> writableFormats() {
    std::vector<palette::Format> writable;
    for (const palette::FormatInfo& format : palette::formats())
        if (format.write)
            writable.push_back(format.id);
    return writable;
}

QString oddColoursText(const exchange::ExportResult& result) {
    if (result.oddColours == 0)
        return QString();
    QString text = QStringLiteral("\n\n%1 kein sauberes „r,g,b“ und %2 so geschrieben, wie Tessora sie malt: %3")
                       .arg(result.oddColours == 1 ? QStringLiteral("1 Farbtext war")
                                                   : QStringLiteral("%1 Farbtexte waren").arg(result.oddColours),
                            result.oddColours == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"),
                            result.firstOddColours.join(QStringLiteral(", ")));
    if (result.oddColours > result.firstOddColours.size())
        text += QStringLiteral(" …");
    return text;
}

// The file the user chose and the format it is written in; nothing when the dialog was cancelled.
struct ChosenTarget {
    QString path;
    palette::Format format;
};

std::optional<ChosenTarget> chooseTarget() {
    const std::vector<palette::Format> formats = writableFormats();
    QStringList filters;
    QStringList extensions;
    int initial = 0;
    for (palette::Format format : formats) {
        const palette::FormatInfo& info = palette::formatInfo(format);
        if (format == palette::Format::Gpl)
            initial = int(filters.size());
        filters << gui::fileFilter(info.description, {info.extensions.first()});
        extensions << info.extensions.first();
    }
    const gui::SaveChoice target = gui::chooseFileToSave(kTitle, QStringLiteral("Tessora.") + extensions.value(initial),
                                                         filters, extensions, initial, gui::Overwrite::DoNotAsk);
    if (target.path.isEmpty())
        return std::nullopt;
    // A typed name with a known extension is written in that format, as the collection tool does; any other name
    // in the chosen file type.
    return ChosenTarget{target.path, *palette::exportFormat(target.path, formats[std::size_t(target.filter)])};
}

// Whether the target may be written, after the message that says why not; a file that is there already is
// replaced only when the user says so.
bool mayWrite(const ChosenTarget& target) {
    if (!palette::formatInfo(target.format).write) {
        gui::showMessage(kTitle,
                         QStringLiteral("%1: Das Format „%2“ wird nur gelesen, nicht geschrieben. Bitte "
                                        "eine andere Endung oder einen anderen Dateityp wählen.")
                             .arg(exchange::shownPath(target.path), palette::formatInfo(target.format).description));
        return false;
    }
    if (const QString problem = exchange::exportTargetProblem(target.path, collectionFilePath()); !problem.isEmpty()) {
        gui::showMessage(kTitle, problem);
        return false;
    }
    // Opening a FIFO waits for its reader, which would hold up the window; the collection tool writes to those.
    if (exchange::writesAsStream(target.path)) {
        gui::showMessage(kTitle, QStringLiteral("%1 ist keine gewöhnliche Datei (eine Pipe oder ein Gerät); der Export "
                                                "schreibt hier nur in Dateien.")
                                     .arg(exchange::shownPath(target.path)));
        return false;
    }
    // Asked only now, so a file that is refused anyway is never offered for replacing.
    return !QFileInfo::exists(target.path) ||
           gui::askYesNo(kTitle, QStringLiteral("%1 gibt es schon. Ersetzen?").arg(exchange::shownPath(target.path)));
}

// Writes the entries the condition picks, with the progress window, and says how it went.
void writeEntries(const ChosenTarget& target, const core::Sql& condition) {
    std::optional<core::Database> database = openCollectionFor(kTitle, core::Database::OpenMode::ReadOnly);
    if (!database)
        return;
    exchange::ExportTarget output(target.path);
    gui::ProgressWindow progress(kTitle, QStringLiteral("Einträge geschrieben:"), kCancel);
    const exchange::ExportResult result =
        exchange::exportEntries(*database, collectionFilePath(), {condition, target.format, std::nullopt}, output,
                                [&progress](qint64 written) { return progress.advance(written); });
    if (result.cancelled)
        gui::showMessage(kTitle, QStringLiteral("Der Export wurde abgebrochen; %1 wurde nicht geschrieben.")
                                     .arg(exchange::shownPath(target.path)));
    else if (result.emptySelection)
        gui::showMessage(kTitle,
                         exchange::emptySelectionText(target.path, collectionFilePath(), !condition.text.isEmpty()));
    else if (!result.ok)
        gui::showMessage(kTitle, result.error);
    else
        gui::showMessage(kTitle, QStringLiteral("%1 als %2 nach %3 geschrieben.")
                                         .arg(exchange::entryCount(result.written),
                                              palette::formatInfo(target.format).description,
                                              exchange::shownPath(target.path)) +
                                     oddColoursText(result));
}

} // namespace

void exportPalette() {
    const std::optional<int> which =
        gui::askChoice({kTitle,
                        QStringLiteral("Welche Einträge sollen in die Palette?"),
                        {QStringLiteral("Alle Einträge"), QStringLiteral("Die angezeigten Einträge")},
                        shownCondition().text.isEmpty() ? 0 : 1,
                        QStringLiteral("Weiter …"),
                        kCancel});
    if (!which)
        return;
    const core::Sql condition = *which == 1 ? shownCondition() : core::Sql();
    const std::optional<ChosenTarget> target = chooseTarget();
    if (target && mayWrite(*target))
        writeEntries(*target, condition);
}

} // namespace app
