#include "gui/import_dialog.h"

#include "gui/action_feedback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace gui {
namespace {

// The summary is a whole dry run of the import: it waits until the typing has paused.
constexpr int kSummaryDelayMs = 300;

// The narrowest the dialog gets, so a long summary breaks into lines instead of a wide window.
constexpr int kDialogWidth = 420;

// The dialog's inputs and its summary line.
struct Controls {
    QComboBox* category;
    QLineEdit* palette;
    QCheckBox* tripel;
    QCheckBox* repeats;
    QLabel* summary;

    ImportChoice choice() const {
        return ImportChoice{category->currentText(), palette->text(), tripel->isChecked(), repeats->isChecked()};
    }
};

Controls createControls(QDialog& dialog, const ImportDialogSetup& setup) {
    auto* category = new QComboBox(&dialog);
    category->setObjectName(QStringLiteral("category_box"));
    category->setEditable(true);
    // A typed category is kept as typed; Return takes it into the list rather than falling back to an item.
    category->setInsertPolicy(QComboBox::InsertAtBottom);
    category->addItems(setup.categories);
    // The proposed category is an item too, so Return on it keeps it.
    if (!setup.initial.category.isEmpty() && !setup.categories.contains(setup.initial.category))
        category->insertItem(0, setup.initial.category);
    category->setCurrentIndex(std::max(0, category->findText(setup.initial.category)));
    auto* palette = new QLineEdit(setup.initial.palette, &dialog);
    palette->setObjectName(QStringLiteral("palette_field"));
    palette->setPlaceholderText(setup.texts.paletteHint);
    auto* tripel = new QCheckBox(setup.texts.tripelLabel, &dialog);
    tripel->setObjectName(QStringLiteral("tripel_box"));
    tripel->setChecked(setup.initial.tripel);
    auto* repeats = new QCheckBox(setup.texts.repeatsLabel, &dialog);
    repeats->setObjectName(QStringLiteral("repeats_box"));
    repeats->setChecked(setup.initial.keepRepeats);
    auto* summary = new QLabel(&dialog);
    summary->setObjectName(QStringLiteral("summary_line"));
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText);
    return {category, palette, tripel, repeats, summary};
}

// The inputs in a form, the summary below them, then OK and Cancel.
void layOut(QDialog& dialog, const Controls& controls, const ImportDialogSetup& setup) {
    auto* form = new QFormLayout;
    form->addRow(setup.texts.categoryLabel, controls.category);
    form->addRow(setup.texts.paletteLabel, controls.palette);
    form->addRow(QString(), controls.tripel);
    form->addRow(QString(), controls.repeats);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(setup.texts.ok, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_button"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(setup.texts.cancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel_button"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // The editable box takes Return for itself; after it has taken the text, Return means OK as elsewhere.
    QObject::connect(controls.category->lineEdit(), &QLineEdit::returnPressed, ok, &QPushButton::click,
                     Qt::QueuedConnection);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(controls.summary);
    layout->addWidget(buttons);
}

} // namespace

std::optional<ImportChoice> askImportChoice(const ImportDialogSetup& setup) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("import_dialog"));
    dialog.setWindowTitle(setup.texts.title);
    dialog.setWindowModality(Qt::ApplicationModal);
    const Controls controls = createControls(dialog, setup);
    layOut(dialog, controls, setup);

    // The count runs elsewhere; its line is looked at only while it is under way, so an idle dialog costs nothing.
    QTimer poll;
    poll.setInterval(kSummaryPollMs);
    const auto showSummary = [&] {
        const ImportSummary now = setup.summary ? setup.summary() : ImportSummary{};
        controls.summary->setText(now.text);
        if (now.final)
            poll.stop();
        else if (!poll.isActive())
            poll.start();
    };
    QObject::connect(&poll, &QTimer::timeout, &dialog, showSummary);
    const auto describe = [&] {
        if (setup.recount)
            setup.recount(controls.choice());
        showSummary();
    };
    QTimer delay;
    delay.setSingleShot(true);
    delay.setInterval(kSummaryDelayMs);
    QObject::connect(&delay, &QTimer::timeout, &dialog, describe);
    const auto later = [&delay] {
        delay.start();
    };
    QObject::connect(controls.category, &QComboBox::currentTextChanged, &dialog, later);
    QObject::connect(controls.palette, &QLineEdit::textChanged, &dialog, later);
    QObject::connect(controls.tripel, &QCheckBox::toggled, &dialog, later);
    QObject::connect(controls.repeats, &QCheckBox::toggled, &dialog, later);
    describe();

    dialog.setMinimumWidth(kDialogWidth);
    dialog.adjustSize();
    controls.category->setFocus();
    const detail::WaitingForUser waiting;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return controls.choice();
}

} // namespace gui
