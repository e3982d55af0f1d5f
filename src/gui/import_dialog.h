#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The modal dialog that asks how palette files are taken in: a category (chosen or typed), a palette name, and
// whether three colours make one entry, with a line saying what the import would do with these choices before
// anything is written. Object name "import_dialog"; its parts "category_box", "palette_field", "tripel_box",
// "summary_line", "ok_button", "cancel_button".
namespace gui {

struct ImportChoice {
    QString category;
    QString palette; // empty: as each file names it
    bool tripel = false;
};

struct ImportDialogTexts {
    QString title;
    QString categoryLabel;
    QString paletteLabel;
    QString paletteHint; // shown in the empty palette field
    QString tripelLabel;
    QString ok;
    QString cancel;
};

struct ImportDialogSetup {
    ImportDialogTexts texts;
    QStringList categories; // offered in the category box
    ImportChoice initial;
    // The summary line for a choice; called when the dialog opens and shortly after each change.
    std::function<QString(const ImportChoice&)> describe;
};

// The choice made with OK; nothing when cancelled.
std::optional<ImportChoice> askImportChoice(const ImportDialogSetup& setup);

} // namespace gui
