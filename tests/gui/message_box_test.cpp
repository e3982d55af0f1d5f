// A message box sizes itself by its text. Whatever a message quotes, the box stays on the screen with its buttons
// in reach, and a file's control characters show as codes.
#include "gui/dialogs.h"
#include "window_support/ui_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using testing_support::answerModal;
using testing_support::UiScript;

QString repeated(const QString& piece, int count) {
    return piece.repeated(count);
}

struct BoxCase {
    const char* what;
    bool question; // askYesNo, else showMessage
    QString text;
    QString shown; // the box's text when it must be exactly this; empty when only its size matters
};

// A failing case is named by what it shows.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.what;
}

const BoxCase kCases[] = {
    {"one word of 100,000 characters", false, repeated(QStringLiteral("x"), 100'000), QString()},
    {"3,000 short lines", false, repeated(QStringLiteral("Zeile\n"), 3'000), QString()},
    {"3,000 lines parted by carriage returns", false, repeated(QStringLiteral("Zeile\r"), 3'000), QString()},
    {"20,000 words", false, repeated(QStringLiteral("Wort "), 20'000), QString()},
    {"a question about a long path", true,
     QStringLiteral("%1 gibt es schon. Ersetzen?").arg(repeated(QStringLiteral("/ordner"), 10'000)), QString()},
    {"a short message is shown whole", false, QStringLiteral("Die Sammlung ist gesichert:\r/tmp/colours.tsdb"),
     QStringLiteral("Die Sammlung ist gesichert:\n/tmp/colours.tsdb")},
    {"control characters show as codes", false,
     QStringLiteral("Farbe „\x1B]0;Titel\x07") + QChar(0x202E) + QStringLiteral("links“"),
     QStringLiteral("Farbe „\\x1B]0;Titel\\x07\\u202Elinks“")},
};

class MessageBoxOnScreen : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxOnScreen, StaysWithinTheScreenWithItsButtons) {
    const BoxCase& c = GetParam();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect box;
    QList<QRect> buttons;
    QString shown;
    UiScript script;
    script.then(answerModal<QMessageBox>([&](QMessageBox* dialog) {
        box = dialog->frameGeometry();
        for (QAbstractButton* button : dialog->buttons())
            buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        shown = dialog->text();
        dialog->buttons().constLast()->click();
    }));
    script.start();
    if (c.question)
        gui::askYesNo(QStringLiteral("Frage"), c.text);
    else
        gui::showMessage(QStringLiteral("Meldung"), c.text);
    ASSERT_TRUE(script.finished()) << c.what;
    EXPECT_TRUE(screen.contains(box)) << c.what << ": box " << box.width() << " x " << box.height() << " at " << box.x()
                                      << "," << box.y();
    for (const QRect& button : buttons) {
        EXPECT_TRUE(screen.contains(button)) << c.what << ": a button at " << button.x() << "," << button.y();
    }
    if (!c.shown.isEmpty()) {
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MessageBoxOnScreen, ::testing::ValuesIn(kCases));

} // namespace
