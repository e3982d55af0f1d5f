/*
 * Builds a UI script step that finds the program's text input dialog, records what it shows, types
 * the term and answers with the button, Return or Escape. searchThroughDialog runs that step while
 * the opening event is dispatched.
 */
#include "window_support/search_dialog.h"

#include "app/dispatch.h"
#include "window_support/ui_script.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

const QString kTextInputDialog = QStringLiteral("text_input_dialog");

QPushButton* okButton(const QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            return button;
    return nullptr;
}

} // namespace

std::function<bool()> answerSearchDialog(const QString& term, DialogAnswer answer, SearchDialogSeen* seen) {
    return [term, answer, seen] {
        QWidget* modal = modalTakingKeys(); // it is answered with keys
        // Returning false makes the script try again on its next tick, until the dialog takes
        // keys.
        if (!modal || modal->objectName() != kTextInputDialog)
            return false;
        if (seen) {
            seen->title = modal->windowTitle();
            for (const QLabel* label : modal->findChildren<QLabel*>())
                seen->labels << label->text();
        }
        auto* field = modal->findChild<QLineEdit*>();
        QPushButton* ok = okButton(modal);
        // Escape still ends the dialog's loop, and returning true keeps the script from waiting on
        // it again.
        if (!field || !ok) {
            ADD_FAILURE() << "the search dialog lacks its field or its OK button";
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        }
        // insert() places the term at the cursor and replaces any selection, rather than setting
        // the whole text.
        field->insert(term);
        if (seen)
            seen->answered = true;
        if (answer == DialogAnswer::OkButton)
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (answer == DialogAnswer::Enter)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    };
}

bool searchThroughDialog(const gui::Event& opening, const QString& term, DialogAnswer answer, SearchDialogSeen* seen) {
    UiScript script;
    script.then(answerSearchDialog(term, answer, seen));
    // The script starts before dispatch because dispatchEvent blocks in the dialog's loop, where
    // the script's timer then fires.
    script.start();
    app::dispatchEvent(opening);
    return script.finished();
}

} // namespace testing_support
