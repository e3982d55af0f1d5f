#include "gui/file_dialogs.h"

#include "gui/action_feedback.h"

#include <QFileDialog>

namespace gui {
namespace {

void prepare(QFileDialog& dialog, const QString& title, const QStringList& filters) {
    dialog.setObjectName(QStringLiteral("file_dialog"));
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The desktop's own dialog lives outside the program: no test could answer it, and it looks different on
    // every system.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
}

} // namespace

QString fileFilter(const QString& description, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
}

QStringList chooseFilesToOpen(const QString& title, const QStringList& filters) {
    QFileDialog dialog;
    prepare(dialog, title, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const detail::WaitingForUser waiting;
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

SaveChoice chooseFileToSave(const QString& title, const QString& proposed, const QStringList& filters,
                            const QStringList& extensions, int initialFilter, Overwrite overwrite) {
    QFileDialog dialog;
    prepare(dialog, title, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::DoNotAsk);
    if (initialFilter >= 0 && initialFilter < filters.size())
        dialog.selectNameFilter(filters[initialFilter]);
    dialog.selectFile(proposed);
    if (extensions.size() == filters.size()) {
        const QString firstExtension = extensions.value(initialFilter);
        if (!firstExtension.isEmpty())
            dialog.setDefaultSuffix(firstExtension);
        // Qt's dialog gives a typed name the chosen filter's extension when it had the old one; a name typed without
        // one gets it from the default suffix, which follows the filter too.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &filters, &extensions](const QString& filter) {
                             if (const qsizetype index = filters.indexOf(filter); index >= 0)
                                 dialog.setDefaultSuffix(extensions[index]);
                         });
    }
    const detail::WaitingForUser waiting;
    SaveChoice choice;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return choice;
    choice.path = dialog.selectedFiles().first();
    choice.filter = int(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    return choice;
}

} // namespace gui
