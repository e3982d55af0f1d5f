#include "gui/dialogs.h"

#include "core/colour_integer.h"
#include "gui/action_feedback.h"
#include "gui/images.h"
#include "gui/message_text.h"
#include "gui/title_bar.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace gui {

namespace {

// The text as a message box shows it: never larger than the screen, whatever it quotes.
QString fittedToScreen(const QString& text) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return text;
    return fittedMessage(text, QFontMetrics(QApplication::font("QMessageBox")), screen->availableGeometry());
}

} // namespace

QString askForText(const QString& title, const QString& prompt) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("text_input_dialog"));
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto* field = new QLineEdit(&dialog);
    // Qt would cut a longer term at 32767 characters without a word; the term must arrive whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    layout->addWidget(field);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.setMinimumWidth(320);
    dialog.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        dialog.move(available.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    field->setFocus();
    // QDialog answers Escape with reject(): that is the empty term.
    const detail::WaitingForUser waiting;
    return dialog.exec() == QDialog::Accepted ? field->text() : QString();
}

void showMessage(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, fittedToScreen(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The box sizes itself by its text; a short text would leave the title cut in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarRoom(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.setObjectName(QStringLiteral("message_box"));
    const detail::WaitingForUser waiting;
    box.exec();
}

bool askYesNo(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, fittedToScreen(text), QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("question_box"));
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    const detail::WaitingForUser waiting;
    box.exec();
    return box.clickedButton() == yes;
}

std::int32_t chooseColour(std::int32_t initial) {
    QColorDialog dialog(colourOf(initial));
    dialog.setObjectName(QStringLiteral("colour_chooser"));
    // The platform's own chooser could keep its custom colours in the user's settings.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const detail::WaitingForUser waiting;
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    const QColor chosen = dialog.selectedColor();
    return core::packColourInteger(
        {std::uint32_t(chosen.red()), std::uint32_t(chosen.green()), std::uint32_t(chosen.blue())});
}

} // namespace gui
