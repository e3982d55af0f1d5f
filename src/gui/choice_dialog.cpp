/*
 * Builds and runs a modal dialog from a ChoiceDialogSetup. Each option becomes a radio button
 * whose id in an exclusive group is its index, so the group's checked id is the answer returned.
 */
#include "gui/choice_dialog.h"

#include "gui/action_feedback.h"
#include "gui/title_bar.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gui {

std::optional<int> askChoice(const ChoiceDialogSetup& setup) {
    // The customise hint drops the default title-bar buttons and asks only for a title.
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("choice_dialog"));
    dialog.setWindowTitle(setup.title);
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(setup.question, &dialog));
    QButtonGroup group;
    for (int i = 0; i < setup.options.size(); ++i) {
        auto* option = new QRadioButton(setup.options[i], &dialog);
        option->setObjectName(QStringLiteral("option_%1").arg(i));
        // With 'initial' outside the options, no button starts checked. Accepting then leaves
        // checkedId at -1, and the call returns nothing.
        option->setChecked(i == setup.initial);
        group.addButton(option, i);
        layout->addWidget(option);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(setup.ok, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_button"));
    ok->setDefault(true);
    buttons->addButton(setup.cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel_button"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    keepTitleWhole(dialog);
    dialog.adjustSize();
    // The action stretch ends while exec() waits for the user, so no busy cursor hangs over the
    // dialog. A new stretch starts when the guard leaves scope.
    const detail::WaitingForUser waiting;
    if (dialog.exec() != QDialog::Accepted || group.checkedId() < 0)
        return std::nullopt;
    return group.checkedId();
}

} // namespace gui
