// The import dialog counts again shortly after each change of its fields. A recount of a large file takes a
// second or two and comes while the dialog waits for the user; it is still a long action like any other: the busy
// cursor shows while it runs and goes once it is done.
#include "gui/action_feedback.h"
#include "gui/import_dialog.h"
#include "window_support/ui_script.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using testing_support::UiScript;

bool busyCursorShows() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Work that reports its progress as the dry run does, for longer than the busy cursor waits.
void longWork() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * gui::kBusyCursorMs);
    while (std::chrono::steady_clock::now() < until)
        gui::noteLongWork();
}

TEST(ImportDialog, ALongRecountShowsTheBusyCursorUntilItIsDone) {
    gui::ImportDialogSetup setup;
    setup.texts = {QStringLiteral("Palette importieren"),
                   QStringLiteral("Kategorie:"),
                   QStringLiteral("Palette:"),
                   QString(),
                   QStringLiteral("Je drei Farben ein Eintrag"),
                   QStringLiteral("OK"),
                   QStringLiteral("Abbrechen")};
    setup.initial.category = QStringLiteral("Import");
    int counts = 0;
    bool busyWhileRecounting = false;
    setup.describe = [&](const gui::ImportChoice& choice) {
        if (++counts > 1) {
            longWork();
            busyWhileRecounting = busyCursorShows();
        }
        return QStringLiteral("gezählt für „%1“").arg(choice.palette);
    };

    bool busyAfterRecount = true;
    UiScript script;
    script
        .then([] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            dialog->findChild<QLineEdit*>(QStringLiteral("palette_field"))->setText(QStringLiteral("Neu"));
            return true;
        })
        .then([&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->findChild<QLabel*>(QStringLiteral("summary_line"))->text() !=
                               QStringLiteral("gezählt für „Neu“"))
                return false;
            busyAfterRecount = busyCursorShows();
            dialog->accept();
            return true;
        });
    script.start();
    const std::optional<gui::ImportChoice> choice = gui::askImportChoice(setup);
    ASSERT_TRUE(script.finished());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->palette, QStringLiteral("Neu"));
    EXPECT_EQ(counts, 2);
    EXPECT_TRUE(busyWhileRecounting);
    EXPECT_FALSE(busyAfterRecount);
}

} // namespace
