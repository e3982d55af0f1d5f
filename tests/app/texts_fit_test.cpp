#include "app/dispatch.h"
#include "app/ids.h"
#include "app/windows/new_entry_window.h"
#include "gui/action_feedback.h"
#include "gui/controls.h"
#include "gui/progress_window.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The room a text has in a control, by the rules the style draws it with.
int textRoom(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->contentsRect().width();
    return 0;
}

// A label's text as drawn: the '&' of an access key takes no room.
QString shownText(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return QString(button->text()).remove(u'&');
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return {};
}

void expectTextFits(gui::ControlId id) {
    QWidget* widget = controlWidget(id);
    ASSERT_NE(widget, nullptr) << "control " << gui::idNumber(id);
    const QString text = shownText(widget);
    const int width = widget->fontMetrics().horizontalAdvance(text);
    EXPECT_LE(width, textRoom(widget)) << "control " << gui::idNumber(id) << ": \"" << text.toStdString()
                                       << "\" is cut";
}

// A cell's text has the column's width less the grid line and the style's text margin on both sides.
int cellTextRoom(const QTableView* view, int column) {
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->columnWidth(column) - (view->showGrid() ? 1 : 0) - 2 * margin;
}

// The widest colour text there is: three times the widest component, two commas.
QString widestColourText(const QFontMetrics& metrics) {
    QString widest;
    for (int value = 0; value <= 255; ++value) {
        const QString component = QString::number(value);
        if (metrics.horizontalAdvance(component) > metrics.horizontalAdvance(widest))
            widest = component;
    }
    return widest + u',' + widest + u',' + widest;
}

TEST(TextsFit, EveryColourTextShowsWholeInTheColourColumns) {
    Program program{{entry("Natur", "Ostsee", "Welle", "255,255,255", "188,188,188", "0,0,0")}};
    program.settle();
    QTableView* list = entryListView();
    ASSERT_NE(list, nullptr);
    const QFontMetrics metrics(list->font());
    for (int column = 3; column <= 5; ++column) {
        for (const QString& text : {QStringLiteral("255,255,255"), widestColourText(metrics)})
            EXPECT_LE(metrics.horizontalAdvance(text), cellTextRoom(list, column))
                << "column " << column << ": \"" << text.toStdString() << "\" is cut";
        EXPECT_EQ(list->columnWidth(column), 75);
    }
}

TEST(TextsFit, EveryLabelOfTheMainWindowShowsWhole) {
    Program program;
    program.settle();
    for (gui::ControlId id : {ids::kCategoryFilter, ids::kPaletteFilter, ids::kFilterButton, ids::kShowAllButton,
                              ids::kSearchButton, ids::kNewEntryButton})
        expectTextFits(id);
}

TEST(TextsFit, EveryLabelOfTheNewEntryAndAboutWindowsShowsWhole) {
    Program program;
    program.settle();
    UiScript script;
    script.then([] { return gui::windowExists(ids::kNewEntryWindow); }).thenDo([] {
        for (gui::ControlId id : {ids::kCategoryLabel, ids::kPaletteLabel, ids::kNameLabel, ids::kColour1Label,
                                  ids::kColour2Label, ids::kColour3Label, ids::kNewEntryOk, ids::kNewEntryCancel})
            expectTextFits(id);
        clickControl(ids::kNewEntryCancel);
    });
    script.then([] { return gui::windowExists(ids::kAboutWindow); }).thenDo([] {
        expectTextFits(ids::kAboutOkButton);
        expectTextFits(ids::kAboutHeading);
        clickControl(ids::kAboutOkButton);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdNewEntry));
    app::dispatchEvent(gui::commandEvent(ids::kCmdAbout));
    EXPECT_TRUE(script.finished());
}

// The Farbinfo window's fixed texts, its contrast figures at their longest (every verdict "nein") and every
// notation of colours with many digits; only a long list of colour names may end in "…" (its tooltip has it all).
TEST(TextsFit, TheFarbinfoWindowShowsItsFiguresWhole) {
    Program program{{entry("Natur", "Ostsee", "Welle", "123,45,67", "201,187,29", "3,254,129")}};
    program.settle();
    app::dispatchEvent(gui::commandEvent(ids::kCmdColourInfo));
    program.settle();
    ASSERT_TRUE(gui::windowExists(ids::kColourInfoWindow));
    expectTextFits(ids::kContrastHeading);
    expectTextFits(ids::kColourInfoClose);
    for (int colour = 0; colour < 3; ++colour)
        expectTextFits(ids::colourInfoControl(ids::kColourInfoHeadings, colour));
    for (int pair = 0; pair < 9; ++pair)
        expectTextFits(ids::colourInfoControl(ids::kContrastTexts, pair));
    QWidget* labels = controlWidget(ids::kColourInfoLabels);
    for (const QString& label : gui::controlText(ids::kColourInfoLabels).split(u'\n'))
        EXPECT_LE(labels->fontMetrics().horizontalAdvance(label), labels->width()) << label.toStdString();
    for (int colour = 0; colour < 3; ++colour) {
        QWidget* values = controlWidget(ids::colourInfoControl(ids::kColourInfoValues, colour));
        const QStringList lines = gui::controlText(ids::colourInfoControl(ids::kColourInfoValues, colour)).split(u'\n');
        ASSERT_EQ(lines.size(), 11);
        for (int line = 0; line < 10; ++line)
            EXPECT_LE(values->fontMetrics().horizontalAdvance(lines[line]), values->width())
                << lines[line].toStdString();
    }
    app::dispatchEvent(gui::controlEvent(ids::kColourInfoClose, gui::EventType::Click));
}

// The notes under the colour fields at their longest: a colour outside sRGB stored as three three-digit numbers, a
// text that is no colour quoted as far as the note quotes it, and a colour in another notation.
TEST(TextsFit, EveryNoteUnderAColourFieldShowsWhole) {
    Program program;
    program.settle();
    UiScript script;
    script.then([] { return gui::windowExists(ids::kNewEntryWindow); }).thenDo([] {
        typeColour(ids::kColour1Field, QStringLiteral("oklch(0.85 0.3 330)"));
        typeColour(ids::kColour2Field, QString(40, u'W'));
        typeColour(ids::kColour3Field, QStringLiteral("#888"));
    });
    script.then([] { return !gui::controlText(ids::kColour3Note).isEmpty(); }).thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour1Note),
                  QStringLiteral("außerhalb von sRGB, angenähert gespeichert als 255,162,255"));
        for (gui::ControlId id : {ids::kColour1Note, ids::kColour2Note, ids::kColour3Note})
            expectTextFits(id);
        clickControl(ids::kNewEntryCancel);
    });
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdNewEntry));
    EXPECT_TRUE(script.finished());
}

// A window manager draws the title in a font of its own, often bold and a little larger than the program's,
// beside an icon and three buttons; a dialog leaves room for all of that.
void expectRoomForTitle(const QWidget* window) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSize(10);
    constexpr int kIconAndButtons = 4 * 24;
    EXPECT_GE(window->width(), QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + kIconAndButtons)
        << window->windowTitle().toStdString();
}

TEST(TextsFit, TheInputErrorBoxIsWideEnoughForItsTitle) {
    Program program;
    program.settle();
    UiScript script;
    script.then([] { return gui::windowExists(ids::kNewEntryWindow); }).thenDo([] { clickControl(ids::kNewEntryOk); });
    script.then(answerModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), app::kInputErrorTitle);
        expectRoomForTitle(box);
        box->accept();
        clickControl(ids::kNewEntryCancel);
    }));
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdNewEntry));
    EXPECT_TRUE(script.finished());
}

// The export's choice of entries and the progress window of a long import or export.
TEST(TextsFit, TheExportAndProgressDialogsAreWideEnoughForTheirTitles) {
    Program program;
    program.settle();
    UiScript script;
    script.then(answerModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("choice_dialog"));
        expectRoomForTitle(dialog);
        dialog->reject();
    }));
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdExport));
    EXPECT_TRUE(script.finished());

    gui::ProgressWindow progress(QStringLiteral("Palette exportieren"), QStringLiteral("Einträge geschrieben:"),
                                 QStringLiteral("Abbrechen"));
    QTest::qWait(gui::kBusyCursorMs + 50); // it shows once the work has run that long
    progress.advanceSeldom(1);
    QWidget* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("progress_dialog") && widget->isVisible())
            shown = widget;
    ASSERT_NE(shown, nullptr);
    expectRoomForTitle(shown);
}

} // namespace
