#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The modal dialog that asks how palette files are taken in: a category (chosen or typed), a palette name, and
// whether three colours make one entry, whether colours the files repeat are kept, with a line saying what the import
// would do with these choices before anything is written. Object name "import_dialog"; its parts "category_box",
// "palette_field", "tripel_box", "repeats_box", "summary_line", "ok_button", "cancel_button".
namespace gui {

struct ImportChoice {
    QString category;
    QString palette; // empty: as each file names it
    bool tripel = false;
    bool keepRepeats = false; // a palette's repeated colours stored again, so it keeps its size and order
};

struct ImportDialogTexts {
    QString title;
    QString categoryLabel;
    QString paletteLabel;
    QString paletteHint; // shown in the empty palette field
    QString tripelLabel;
    QString repeatsLabel;
    QString ok;
    QString cancel;
};

// The summary line as far as it is known: a count under way says how far it has come.
struct ImportSummary {
    QString text;
    bool final = true; // false while a count is under way: the line is asked for again a little later
};

struct ImportDialogSetup {
    ImportDialogTexts texts;
    QStringList categories; // offered in the category box
    ImportChoice initial;
    // Starts the count behind the summary line for a choice (when the dialog opens, and shortly after each change),
    // without waiting for it: the dialog goes on taking input, and a count that takes long is replaced by the next.
    std::function<void(const ImportChoice&)> recount;
    // The summary line now; asked after each recount and, while it is not final, every kSummaryPollMs.
    std::function<ImportSummary()> summary;
};

constexpr int kSummaryPollMs = 100;

// The choice made with OK; nothing when cancelled.
std::optional<ImportChoice> askImportChoice(const ImportDialogSetup& setup);

} // namespace gui
