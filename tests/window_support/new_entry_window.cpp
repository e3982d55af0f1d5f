/*
 * Fills, types into and reads the new-entry window's six inputs, in column order.
 */
#include "window_support/new_entry_window.h"

#include "gui/controls.h"
#include "gui/windows.h"
#include "window_support/widgets.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {

bool newEntryWindowOpen() {
    return gui::windowExists(ids::kNewEntryWindow);
}

void fillNewEntryInputs(const QStringList& texts) {
    for (std::size_t i = 0; i < kNewEntryInputs.size(); ++i) {
        // value() gives an empty string for an index past the list's end, so a short list clears
        // the inputs after it.
        const QString text = texts.value(qsizetype(i));
        // The first three inputs are the drop-down boxes, which get real typing. The colour fields
        // are set directly.
        if (i < 3)
            typeInto(kNewEntryInputs[i], text);
        else
            gui::setControlText(kNewEntryInputs[i], text);
    }
}

void typeColour(gui::ControlId field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(controlWidget(field));
    ASSERT_NE(edit, nullptr) << "control " << gui::idNumber(field) << " is no line edit";
    edit->setFocus();
    // Ctrl+A then Delete empties the field first, so the typed text replaces the old text instead
    // of joining it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Each character as the text of a key press: QTest's own key table knows only ASCII.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QStringList newEntryInputTexts() {
    QStringList texts;
    for (gui::ControlId input : kNewEntryInputs)
        texts << gui::controlText(input);
    return texts;
}

} // namespace testing_support
