// Colours typed into the colour fields of the new-entry and edit window: what the chip and the note under the
// field show while typing, what "OK" stores, and that a text that is no colour is never stored.
#include "app/dispatch.h"
#include "app/ids.h"
#include "colour/gamut.h"
#include "colour/srgb.h"
#include "gui/controls.h"
#include "gui/images.h"
#include "gui/list_view.h"
#include "support/direct_connection.h"
#include "support/printing.h"
#include "window_support/new_entry_window.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const std::vector<Entry> kCollection{
    entry("Natur", "Herbstwald", "Moosgrün", "85,107,47", "138,154,91", "60,80,40"),
};

QRgb chipPixel(int slot) {
    return gui::image(ids::kNewEntryPreviewImage).pixel(slot * 120 + 60, 50);
}

QRgb rgbOf(const QString& colourText) {
    const QStringList parts = colourText.split(u',');
    return qRgb(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
}

// What CSS's gamut mapping makes of display-p3's pure red, as the tool's CSS import stores it.
QString mappedP3Red() {
    const colour::Rgb8 bytes = colour::toRgb8(colour::mapIntoSrgb(colour::DisplayP3{1, 0, 0}));
    return QStringLiteral("%1,%2,%3").arg(bytes.red).arg(bytes.green).arg(bytes.blue);
}

// Notes every message box while it lives and answers it. A refusal keeps the window open for the user to correct
// the input; here that is the failure, so the window is then cancelled and the test goes on to report it.
class RefusalCatcher {
public:
    RefusalCatcher() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen_ << box->text();
                box->accept();
            } else if (!seen_.isEmpty() && newEntryWindowOpen()) {
                clickControl(ids::kNewEntryCancel);
            }
        });
        timer_.start();
    }
    const QStringList& seen() const { return seen_; }

private:
    QTimer timer_;
    QStringList seen_;
};

class TypedColours : public ::testing::Test {
protected:
    Program program{kCollection};
    UiScript script;

    void SetUp() override { program.settle(); }

    void run(gui::CommandId command) {
        script.start();
        app::dispatchEvent(gui::commandEvent(command));
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(newEntryWindowOpen());
        program.settle();
    }
};

// A typed colour, what the note under its field says and what "OK" stores for it.
struct TypedCase {
    const char* title;
    QString typed;
    QString stored;
    QString note; // the note's start; empty: no note at all
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.title;
}

class EachNotation : public TypedColours, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(EachNotation, FollowsInTheChipAndIsStoredAsRgb) {
    const TypedCase& c = GetParam();
    script.then(newEntryWindowOpen).thenDo([&c] {
        fillNewEntryInputs({"Kategorie", "Palette", "Name", "1,2,3", "1,2,3", "1,2,3"});
        typeColour(ids::kColour2Field, c.typed);
    });
    // The chip follows as soon as the window's loop has taken the typing.
    script.then([&c] { return chipPixel(1) == rgbOf(c.stored); }).thenDo([&c] {
        const QString note = gui::controlText(ids::kColour2Note);
        if (c.note.isEmpty())
            EXPECT_EQ(note, QString());
        else
            EXPECT_TRUE(note.startsWith(c.note)) << note.toStdString();
        EXPECT_EQ(gui::controlText(ids::kColour1Note), QString()) << "another slot's note";
        clickControl(ids::kNewEntryOk);
    });
    const RefusalCatcher refusals;
    run(ids::kCmdMenuNewEntry);
    EXPECT_EQ(refusals.seen(), QStringList());
    const auto rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), kCollection.size() + 1);
    EXPECT_EQ(rows.back(), (QStringList{"Kategorie", "Palette", "Name", "1,2,3", c.stored, "1,2,3"}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EachNotation,
    ::testing::Values(TypedCase{"plain", "255,0,0", "255,0,0", ""},
                      TypedCase{"blanks_after_commas", " 1, 2, 3 ", "1,2,3", "gespeichert als 1,2,3"},
                      TypedCase{"hex", "#3A5F0B", "58,95,11", "gespeichert als 58,95,11"},
                      TypedCase{"short_hex", "#FFF", "255,255,255", "gespeichert als"},
                      TypedCase{"colour_integer", "65280", "0,255,0", "gespeichert als 0,255,0"},
                      TypedCase{"name", "olivedrab", "107,142,35", "gespeichert als 107,142,35"},
                      TypedCase{"name_in_capitals", "OliveDrab", "107,142,35", "gespeichert als"},
                      TypedCase{"rgba", "rgba(10 20 30 / 50%)", "10,20,30", "gespeichert als"},
                      TypedCase{"hsl", "hsl(120 100% 25%)", "0,128,0", "gespeichert als"},
                      TypedCase{"oklch", "oklch(0.45 0.1 128)", "69,95,26", "gespeichert als 69,95,26"},
                      TypedCase{"display_p3_outside", "color(display-p3 1 0 0)", mappedP3Red(), "außerhalb von sRGB"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.title); });

TEST_F(TypedColours, TheChipAndTheNoteFollowEachChangeOfTheText) {
    script.then(newEntryWindowOpen).thenDo([] { typeColour(ids::kColour3Field, QStringLiteral("#3A5F0B")); });
    script.then([] { return chipPixel(2) == qRgb(58, 95, 11); }).thenDo([] {
        typeColour(ids::kColour3Field, QStringLiteral("olivgrün"));
    });
    script.then([] { return gui::controlText(ids::kColour3Note) == QStringLiteral("Keine Farbe: „olivgrün“"); })
        .thenDo([] {
            EXPECT_EQ(chipPixel(2), qRgb(58, 95, 11)) << "a text that is no colour leaves the chip";
            typeColour(ids::kColour3Field, QStringLiteral("olivedrab"));
        });
    script.then([] { return chipPixel(2) == qRgb(107, 142, 35); }).thenDo([] {
        typeColour(ids::kColour3Field, QStringLiteral("7,8,9"));
    });
    script.then([] { return chipPixel(2) == qRgb(7, 8, 9); }).thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour3Note), QString());
        clickControl(ids::kNewEntryCancel);
    });
    run(ids::kCmdMenuNewEntry);
    EXPECT_EQ(program.folder().storedRows().size(), kCollection.size());
}

TEST_F(TypedColours, ATextThatIsNoColourIsNeverStoredAndKeepsTheWindow) {
    QStringList boxes;
    script.then(newEntryWindowOpen).thenDo([] {
        fillNewEntryInputs({"Kategorie", "Palette", "Name", "1,2,3", "1,2,3", "1,2,3"});
        typeColour(ids::kColour2Field, QStringLiteral("rgb(1 2)"));
        clickControl(ids::kNewEntryOk);
    });
    script.then(answerModal<QMessageBox>([&boxes](QMessageBox* box) {
        boxes << box->windowTitle() + u'/' + box->text();
        box->accept();
    }));
    script.then([] {
        EXPECT_TRUE(newEntryWindowOpen());
        EXPECT_EQ(newEntryInputTexts(), (QStringList{"Kategorie", "Palette", "Name", "1,2,3", "rgb(1 2)", "1,2,3"}));
        return true;
    });
    // An empty field is still the missing input it always was, before any colour is read.
    script.thenDo([] {
        gui::setControlText(ids::kNameInput, QString());
        clickControl(ids::kNewEntryOk);
    });
    script.then(answerModal<QMessageBox>([&boxes](QMessageBox* box) {
        boxes << box->windowTitle() + u'/' + box->text();
        box->accept();
    }));
    script.thenDo([] { clickControl(ids::kNewEntryCancel); });
    run(ids::kCmdMenuNewEntry);
    EXPECT_EQ(boxes, (QStringList{"Tessora : Eingabefehler/Farbe 2: „rgb(1 2)“ ist keine lesbare Farbe: zu wenige "
                                  "oder zu viele Werte („1 2“).",
                                  "Tessora : Eingabefehler/Eine Eingabe fehlt!\nBitte die Daten ergänzen\nund noch "
                                  "mals versuchen.\nDanke!"}));
    EXPECT_EQ(program.folder().storedRows().size(), kCollection.size());
}

// Colour texts the window did not write: one no colour at all, one in another notation, one with blanks.
const std::vector<Entry> kOddColours{
    entry("Natur", "Ostsee", "Welle", "hellblau", "#102030", "1, 2, 3"),
};

// Every row as stored, each value as SQL writes it back (quote() shows type and bytes).
std::vector<QStringList> exactRows() {
    return queryRows(QStringLiteral("SELECT rowid, quote(kategorie), quote(palette), quote(name), quote(farbe1), "
                                    "quote(farbe2), quote(farbe3) FROM colours ORDER BY rowid"));
}

TEST(EditingOddColours, UntouchedFieldsStayExactlyAsStoredAndATypedOneIsStoredAsRgb) {
    Program program{kOddColours};
    program.settle();
    gui::selectListRow(ids::kEntryList, 0);
    program.settle();
    const auto before = exactRows();
    UiScript script;
    script.then(newEntryWindowOpen).thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour1Note), QString()) << "a stored text gets no note of its own";
        typeInto(ids::kNameInput, QStringLiteral("Brandung"));
        // Changed and typed back: the field is the row's again.
        typeColour(ids::kColour2Field, QStringLiteral("#000"));
        typeColour(ids::kColour2Field, QStringLiteral("#102030"));
        typeColour(ids::kColour3Field, QStringLiteral("oklch(0.45 0.1 128)"));
    });
    script.then([] { return chipPixel(2) == qRgb(69, 95, 26); }).thenDo([] {
        EXPECT_EQ(gui::controlText(ids::kColour2Note), QString());
        clickControl(ids::kNewEntryOk);
    });
    const RefusalCatcher refusals;
    script.start();
    app::dispatchEvent(gui::commandEvent(ids::kCmdEditEntry));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(refusals.seen(), QStringList()) << "an untouched colour text is not read again";
    program.settle();
    auto expected = before;
    expected[0][3] = QStringLiteral("'Brandung'");
    expected[0][6] = QStringLiteral("'69,95,26'");
    EXPECT_EQ(exactRows(), expected);
}

} // namespace
