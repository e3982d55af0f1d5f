// The import dialog counts again shortly after each change of its fields. The count runs elsewhere and may take
// seconds for a large file: the dialog starts it and goes on taking input, showing the count's line as it comes
// (looked at again while it is not final), never a busy cursor.
#include "gui/action_feedback.h"
#include "gui/import_dialog.h"
#include "window_support/ui_script.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using testing_support::UiScript;

bool busyCursorShows() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(ImportDialog, ARecountRunsWhileTheDialogTakesInputAndItsLineFollowsTheCount) {
    gui::ImportDialogSetup setup;
    setup.texts = {QStringLiteral("Palette importieren"),
                   QStringLiteral("Kategorie:"),
                   QStringLiteral("Palette:"),
                   QString(),
                   QStringLiteral("Je drei Farben ein Eintrag"),
                   QStringLiteral("Doppelte Farben behalten"),
                   QStringLiteral("OK"),
                   QStringLiteral("Abbrechen")};
    setup.initial.category = QStringLiteral("Import");
    QStringList counted;          // the palettes a count was started for
    gui::ImportSummary countLine; // what the count says now; the test moves it on
    setup.recount = [&](const gui::ImportChoice& choice) {
        counted << choice.palette;
        countLine = {QStringLiteral("Zähle … 0 Farben gelesen"), false};
    };
    setup.summary = [&] {
        return countLine;
    };

    bool busyMeanwhile = true;
    const auto summaryLine = [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return dialog ? dialog->findChild<QLabel*>(QStringLiteral("summary_line"))->text() : QString();
    };
    UiScript script;
    script
        .then([&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            EXPECT_EQ(summaryLine(), QStringLiteral("Zähle … 0 Farben gelesen"));
            dialog->findChild<QLineEdit*>(QStringLiteral("palette_field"))->setText(QStringLiteral("Neu"));
            return true;
        })
        .then([&] {
            if (counted.size() < 2)
                return false; // the recount comes shortly after the change
            busyMeanwhile = busyCursorShows();
            countLine = {QStringLiteral("Zähle … 5000 Farben gelesen"), false};
            return true;
        })
        .then([&] { return summaryLine() == QStringLiteral("Zähle … 5000 Farben gelesen"); })
        .thenDo([&] {
            countLine = {QStringLiteral("gezählt für „Neu“"), true};
        })
        .then([&] {
            if (summaryLine() != QStringLiteral("gezählt für „Neu“"))
                return false;
            qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
            return true;
        });
    script.start();
    const std::optional<gui::ImportChoice> choice = gui::askImportChoice(setup);
    ASSERT_TRUE(script.finished());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->palette, QStringLiteral("Neu"));
    EXPECT_EQ(counted, (QStringList{QString(), QStringLiteral("Neu")}));
    EXPECT_FALSE(busyMeanwhile) << "the dialog waits for the user while the count runs";
}

} // namespace
