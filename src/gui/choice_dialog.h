#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A modal dialog with a question, one option button per answer and OK / cancel buttons. Object name
// "choice_dialog"; the options are "option_0", "option_1" …, the buttons "ok_button" and "cancel_button".
namespace gui {

struct ChoiceDialogSetup {
    QString title;
    QString question;
    QStringList options;
    int initial = 0;
    QString ok;
    QString cancel;
};

// The index of the option chosen with OK; nothing when cancelled.
std::optional<int> askChoice(const ChoiceDialogSetup& setup);

} // namespace gui
