// Palette import, export and backup from the window, driven as a user does: the menu's commands through the real
// dispatch, the file dialogs and the program's own dialogs answered by a script, the collection file read back
// through the test's own connection.
#include "../palette/zip_archives.h"
#include "app/dispatch.h"
#include "app/entry_list.h"
#include "app/ids.h"
#include "app/undo_history.h"
#include "gui/controls.h"
#include "gui/list_view.h"
#include "gui/windows.h"
#include "palette/formats.h"
#include "palette/import_mapping.h"
#include "palette/palette.h"
#include "support/files.h"
#include "support/lock_holder.h"
#include "support/recovery_files.h"
#include "window_support/entry_list_reading.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace testing_support;

namespace {

const std::vector<Entry> kStored{
    entry("Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"),
    entry("Natur", "See", "Wasser", "0,0,200", "0,0,200", "0,0,200"),
    entry("Mode", "Neon", "Signal", "255,255,0", "0,0,0", "bunt"),
};

// Three colours; the first is stored already as an entry of its own (category "Natur" is given in the dialog).
const QByteArray kForestGpl = "GIMP Palette\nName: Wald\n#\n0 128 0 Moos\n90 60 30 Rinde\n200 220 40 Farn\n";
const QByteArray kMeadowGpl = "GIMP Palette\nName: Wiese\n255 255 0 Butterblume\n";
// Line 4 holds a value above 255.
const QByteArray kBrokenGpl = "GIMP Palette\nName: Kaputt\n1 2 3 Gut\n300 0 0 Zu rot\n";

// The file dialog, once it is the active modal widget, accepts the given files in the working folder.
std::function<bool()> chooseFiles(const QStringList& names, const QString& nameFilterPart = {}) {
    return answerModal<QFileDialog>([names, nameFilterPart](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("file_dialog"));
        dialog->setDirectory(QDir::currentPath());
        if (!nameFilterPart.isEmpty())
            for (const QString& filter : dialog->nameFilters())
                if (filter.contains(nameFilterPart))
                    dialog->selectNameFilter(filter);
        if (names.size() == 1) {
            dialog->selectFile(QDir::current().filePath(names.first()));
        } else {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            QStringList quoted;
            for (const QString& name : names)
                quoted << u'"' + name + u'"';
            field->setText(quoted.join(u' '));
        }
        // Queued: QFileDialog::accept() checks the name as OK does and may ask a question of its own, which the
        // script's next step must be free to answer.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// The modal widget with this object name, once it is there and takes keys.
template <typename Widget> Widget* activeModalNamed(const QString& name) {
    QWidget* modal = testing_support::modalTakingKeys();
    return modal && modal->objectName() == name ? qobject_cast<Widget*>(modal) : nullptr;
}

// The import dialog: its summary line is noted, the category set (and repeats kept), then OK.
std::function<bool()> answerImportDialog(QString& summary, const QString& category = {}, bool keepRepeats = false) {
    return [&summary, category, keepRepeats] {
        auto* dialog = activeModalNamed<QDialog>(QStringLiteral("import_dialog"));
        if (!dialog)
            return false;
        if (!category.isEmpty()) {
            auto* box = dialog->findChild<QComboBox*>(QStringLiteral("category_box"));
            box->setCurrentText(category);
        }
        auto* repeats = dialog->findChild<QCheckBox*>(QStringLiteral("repeats_box"));
        if (!repeats)
            return false;
        EXPECT_FALSE(repeats->isChecked()) << "repeats are skipped unless asked";
        repeats->setChecked(keepRepeats);
        // The summary is a dry run with the shown choices, made again shortly after a change; a count under way
        // says so until it is done.
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("summary_line"));
        QTest::qWait(400);
        for (int i = 0; i < 200 && line->text().startsWith(QStringLiteral("Zähle")); ++i)
            QTest::qWait(50);
        summary = line->text();
        dialog->findChild<QPushButton*>(QStringLiteral("ok_button"))->click();
        return true;
    };
}

// The next message box (not a question) is noted and closed.
std::function<bool()> noteMessage(QStringList& seen) {
    return answerModal<QMessageBox>([&seen](QMessageBox* box) {
        seen << box->text();
        box->accept();
    });
}

// The next question is noted and answered "Ja" or "Nein".
std::function<bool()> answerQuestion(QStringList& seen, bool yes) {
    return answerModal<QMessageBox>([&seen, yes](QMessageBox* box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("question_box"));
        seen << box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == (yes ? QStringLiteral("Ja") : QStringLiteral("Nein")))
                button->click();
    });
}

std::function<bool()> chooseExportEntries(int option) {
    return [option] {
        auto* dialog = activeModalNamed<QDialog>(QStringLiteral("choice_dialog"));
        if (!dialog)
            return false;
        dialog->findChild<QRadioButton*>(QStringLiteral("option_%1").arg(option))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("ok_button"))->click();
        return true;
    };
}

class PaletteExchange : public ::testing::Test {
protected:
    Program program{kStored};
    UiScript script;

    void SetUp() override { program.settle(); }

    void run(gui::CommandId command) {
        script.start();
        app::dispatchEvent(gui::commandEvent(command));
        program.settle();
        EXPECT_TRUE(script.finished());
    }

    QString collection() const { return QDir::current().filePath(QStringLiteral("colours.tsdb")); }
};

TEST_F(PaletteExchange, ImportThroughTheMenuAddsTheNewColoursAndShowsThem) {
    writeFile(QStringLiteral("wald.gpl"), kForestGpl);
    QString summary;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("wald.gpl")}))
        .then(answerImportDialog(summary, QStringLiteral("Natur")))
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    EXPECT_EQ(summary, QStringLiteral("3 Farben aus 1 Datei, 0 doppelt in den Dateien, 1 schon vorhanden; 2 neu."));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("2 Einträge aus 1 Datei übernommen; 0 doppelt in den Dateien, 1 schon vorhanden")))
        << messages[0].toStdString();
    const std::vector<QStringList> rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], (QStringList{"Natur", "Wald", "Rinde", "90,60,30", "90,60,30", "90,60,30"}));
    EXPECT_EQ(rows[4], (QStringList{"Natur", "Wald", "Farn", "200,220,40", "200,220,40", "200,220,40"}));
    // Every entry shows, the first new one selected.
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), 5);
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), 3);
}

// A file of every format the table reads comes in through the menu, its own type's filter chosen in the file
// dialog: the formats that keep names give their entries back with palette, name and colours, those of colours
// only give each entry's three colours as one entry ("Je drei Farben ein Eintrag" ticked), and a picture gives
// its colours.
TEST_F(PaletteExchange, EveryFormatImportsThroughTheMenu) {
    // Each format's entries differ from the others' (by name, or by the file's name that becomes the palette),
    // so none is skipped as already there.
    const auto writtenFor = [](const QString& format) {
        return std::vector<core::Entry>{
            entry("Küche", "Herd", "Kupfer " + format, "184,115,51", "200,120,60", "90,50,20"),
            entry("Küche", "Herd", "Emaille " + format, "240,240,230", "20,20,20", "128,0,0"),
        };
    };
    // The same colours as the picture's two halves.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(10, 20, 30));
    picture.setPixel(1, 0, qRgb(200, 100, 50));

    for (const palette::FormatInfo& format : palette::formats()) {
        SCOPED_TRACE(format.name.toStdString());
        const QString file = QStringLiteral("fixture-%1.%2").arg(format.name, format.extensions.first());
        const std::vector<core::Entry> written = writtenFor(format.name);
        if (format.write) {
            QByteArray bytes;
            std::unique_ptr<palette::Writer> writer = format.write([&bytes](QByteArrayView piece) {
                bytes += piece;
                return true;
            });
            palette::WriteOptions options;
            options.entryCount = std::int64_t(written.size());
            writer->begin(options);
            for (const core::Entry& each : written)
                writer->add(each);
            ASSERT_EQ(writer->end(), QString());
            writeFile(file, bytes);
        } else if (format.id == palette::Format::Sbz) {
            // Scribus's zipped sets: a Scribus colour set the program wrote as the archive's one member.
            writeFile(file, palette_cases::zipOf({{"Herd.xml", palette::writeAll(palette::Format::Scribus, written)}}));
        } else {
            ASSERT_TRUE(picture.save(file));
        }
        const std::size_t before = program.folder().storedRows().size();
        QStringList messages;
        script.then(chooseFiles({file}, format.description))
            .then([&format] {
                auto* dialog = activeModalNamed<QDialog>(QStringLiteral("import_dialog"));
                if (!dialog)
                    return false;
                dialog->findChild<QCheckBox*>(QStringLiteral("tripel_box"))->setChecked(!format.keepsNames);
                QTest::qWait(400); // the recount after the change
                dialog->findChild<QPushButton*>(QStringLiteral("ok_button"))->click();
                return true;
            })
            .then(noteMessage(messages));
        run(ids::kCmdImport);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("übernommen"))) << messages[0].toStdString();

        const std::vector<QStringList> rows = program.folder().storedRows();
        const std::vector<QStringList> added(rows.begin() + std::ptrdiff_t(before), rows.end());
        if (format.id == palette::Format::Picture) {
            ASSERT_EQ(added.size(), 2u);
            EXPECT_EQ((QStringList{added[0][3], added[1][3]}), (QStringList{"10,20,30", "200,100,50"}));
            continue;
        }
        // With the proposed category ("Import") left as it is, entries a file carries whole keep their category, as
        // with tessora-db import; a format of colours only gives its entries that category, names them after their
        // first colour and puts them in the palette of the file's name.
        ASSERT_EQ(added.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            const core::Entry& w = written[i];
            const QStringList expected{format.keepsNames ? w.category : palette::kDefaultCategory,
                                       format.keepsNames ? w.palette : QFileInfo(file).completeBaseName(),
                                       format.keepsNames ? w.name : palette::hexName(palette::paintedRgb(w.colours[0])),
                                       w.colours[0],
                                       w.colours[1],
                                       w.colours[2]};
            EXPECT_EQ(added[i], expected);
        }
        QFile::remove(file);
    }
}

// A category the user chooses goes to every entry, also to those a file carries whole (as --kategorie does).
TEST_F(PaletteExchange, AChosenCategoryGoesToEveryEntry) {
    writeFile(QStringLiteral("eigen.json"),
              "[{\"kategorie\": \"Küche\", \"palette\": \"Herd\", \"name\": \"Kupfer\", \"farbe1\": \"1,2,3\", "
              "\"farbe2\": \"4,5,6\", \"farbe3\": \"7,8,9\"}]");
    QString summary;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("eigen.json")}))
        .then(answerImportDialog(summary, QStringLiteral("Natur")))
        .then(noteMessage(messages));
    run(ids::kCmdImport);
    const std::vector<QStringList> rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), kStored.size() + 1);
    EXPECT_EQ(rows.back(), (QStringList{"Natur", "Herd", "Kupfer", "1,2,3", "4,5,6", "7,8,9"}));
}

TEST_F(PaletteExchange, ImportBringsTheFilterListsUpToDateAndKeepsTheirChoice) {
    auto* paletteBox = qobject_cast<QComboBox*>(controlWidget(ids::kPaletteFilter));
    ASSERT_NE(paletteBox, nullptr);
    gui::selectDropDownItem(ids::kPaletteFilter, paletteBox->findText(QStringLiteral("Wald")));
    ASSERT_EQ(gui::controlText(ids::kPaletteFilter), QStringLiteral("Wald"));
    writeFile(QStringLiteral("wiese.gpl"), kMeadowGpl);
    QString summary;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("wiese.gpl")}))
        .then(answerImportDialog(summary))
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    EXPECT_EQ(gui::controlText(ids::kPaletteFilter), QStringLiteral("Wald"));
    EXPECT_EQ(gui::dropDownItemCount(ids::kPaletteFilter), 5);  // the label and Neon, See, Wald, Wiese
    EXPECT_EQ(gui::dropDownItemCount(ids::kCategoryFilter), 4); // the label and Import, Mode, Natur
}

// After an import the list and the filter boxes show exactly what reading the collection afresh gives, whether
// the window took them from the import itself (a plain table) or had to read them (anything unusual).
struct CollectionShape {
    const char* label;
    const char* sql; // run on the started program's collection before the import
};

const CollectionShape kCollectionShapes[] = {
    {"plain, a category starting with U+FEFF and one differing only in case",
     "INSERT INTO colours (kategorie, palette, name, farbe1, farbe2, farbe3) VALUES "
     "(char(65279) || 'Natur', 'Wald', 'Tanne', '0,90,0', '0,90,0', '0,90,0'), "
     "('natur', 'wald', 'Buche', '0,90,0', '0,90,0', '0,90,0')"},
    {"a NULL category", "UPDATE colours SET kategorie = NULL WHERE name = 'Wasser'"},
    {"a text that is not UTF-8", "UPDATE colours SET name = CAST(x'57c3' AS TEXT) WHERE name = 'Wasser'"},
    {"categories without case",
     "CREATE TABLE c (id INTEGER PRIMARY KEY, kategorie TEXT COLLATE NOCASE, palette TEXT, name TEXT, farbe1 TEXT, "
     "farbe2 TEXT, farbe3 TEXT); INSERT INTO c SELECT * FROM colours; INSERT INTO c (kategorie, palette, name) "
     "VALUES ('natur', 'See', 'Kahn'); DROP TABLE colours; ALTER TABLE c RENAME TO colours"},
    {"a trigger", "CREATE TRIGGER t AFTER INSERT ON colours BEGIN UPDATE colours SET name = upper(name) WHERE rowid = "
                  "new.rowid; END"},
    {"rowids used up",
     "INSERT INTO colours VALUES (9223372036854775807, 'Ende', 'Ende', 'Ende', '0,0,0', '0,0,0', '0,0,0')"},
};

class ImportedCollectionShows : public PaletteExchange, public ::testing::WithParamInterface<CollectionShape> {};

// A filter box's items after its label.
QStringList filterItems(gui::ControlId id) {
    auto* box = qobject_cast<QComboBox*>(controlWidget(id));
    QStringList items;
    for (int i = 1; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST_P(ImportedCollectionShows, WhatReadingItAfreshGives) {
    program.folder().execute(QString::fromUtf8(GetParam().sql));
    const qsizetype storedBefore = qsizetype(program.folder().storedRows().size());
    writeFile(QStringLiteral("wald.gpl"), kForestGpl);
    QString summary;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("wald.gpl")}))
        .then(answerImportDialog(summary))
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    ASSERT_EQ(messages.size(), 1);
    ASSERT_TRUE(messages[0].startsWith(QStringLiteral("3 Einträge"))) << messages[0].toStdString();
    ASSERT_EQ(qsizetype(program.folder().storedRows().size()), storedBefore + 3);
    // The row after the stored ones is selected: the first new one wherever rowids still grow.
    EXPECT_EQ(gui::selectedListRow(ids::kEntryList), int(storedBefore));
    const std::vector<QStringList> shown = listRows();
    const QStringList categories = filterItems(ids::kCategoryFilter);
    const QStringList palettes = filterItems(ids::kPaletteFilter);

    // Every entry and both filter lists read afresh, through SQLite, as the window reads them when it must.
    app::showAllEntriesAndNewFilterItems(0);
    program.settle();
    EXPECT_EQ(shown, listRows());
    EXPECT_EQ(categories, filterItems(ids::kCategoryFilter));
    EXPECT_EQ(palettes, filterItems(ids::kPaletteFilter));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImportedCollectionShows, ::testing::ValuesIn(kCollectionShapes),
                         [](const ::testing::TestParamInfo<CollectionShape>& info) {
                             return std::to_string(info.index);
                         });

// Return in the category box takes the typed category and confirms the dialog, as Return does elsewhere in it.
TEST_F(PaletteExchange, ReturnInTheCategoryBoxImportsUnderTheTypedCategory) {
    writeFile(QStringLiteral("wiese.gpl"), kMeadowGpl);
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("wiese.gpl")}))
        .then([] {
            auto* dialog = activeModalNamed<QDialog>(QStringLiteral("import_dialog"));
            if (!dialog)
                return false;
            QLineEdit* field = dialog->findChild<QComboBox*>(QStringLiteral("category_box"))->lineEdit();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("Garten"));
            QTest::keyClick(field, Qt::Key_Return);
            return true;
        })
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    ASSERT_EQ(messages.size(), 1);
    const std::vector<QStringList> rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3][0], QStringLiteral("Garten"));
}

// A refused file among several: the user is asked whether the others should come in; "Nein" leaves the collection
// byte for byte, "Ja" takes the others and names each refused file with its reason.
TEST_F(PaletteExchange, RefusedFileLeavesTheCollectionByteForByteAndNamesTheLine) {
    writeFile(QStringLiteral("gut.gpl"), kMeadowGpl);
    writeFile(QStringLiteral("kaputt.gpl"), kBrokenGpl);
    const QByteArray before = fileBytes(collection());
    QString summary;
    QStringList questions;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("gut.gpl"), QStringLiteral("kaputt.gpl")}))
        .then(answerImportDialog(summary))
        .then(answerQuestion(questions, false))
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    EXPECT_TRUE(summary.contains(QStringLiteral("kaputt.gpl"))) << summary.toStdString();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Zeile 4"))) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("Ohne die fehlerhaften Dateien importieren?")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("kaputt.gpl"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Zeile 4"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Nichts wurde übernommen."))) << messages[0].toStdString();
    EXPECT_EQ(fileBytes(collection()), before);
}

TEST_F(PaletteExchange, WithoutTheRefusedFilesTheOthersComeIn) {
    writeFile(QStringLiteral("gut.gpl"), kMeadowGpl);
    writeFile(QStringLiteral("kaputt.gpl"), kBrokenGpl);
    writeFile(QStringLiteral("wald.gpl"), kForestGpl);
    QString summary;
    QStringList questions;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("gut.gpl"), QStringLiteral("kaputt.gpl"), QStringLiteral("wald.gpl")}))
        .then(answerImportDialog(summary))
        .then(answerQuestion(questions, true))
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    ASSERT_EQ(questions.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("4 Einträge aus 2 Dateien übernommen;")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\n\nNicht übernommen:\n")) &&
                messages[0].contains(QStringLiteral("kaputt.gpl: Zeile 4")))
        << messages[0].toStdString();
    const std::vector<QStringList> rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), kStored.size() + 4);
    EXPECT_EQ(rows[3], (QStringList{"Import", "Wiese", "Butterblume", "255,255,0", "255,255,0", "255,255,0"}));
    EXPECT_EQ(rows[4][2], QStringLiteral("Moos"));
    EXPECT_EQ(gui::listRowCount(ids::kEntryList), int(rows.size()));
}

// A pixel-art palette repeats colours: into an empty collection they are repeats, not "already there"; the dialog's
// check box keeps them in the palette's size and order.
TEST_F(PaletteExchange, RepeatsInAPaletteAreToldApartAndKeptWhenChecked) {
    const QByteArray pixel = "GIMP Palette\nName: Pixel\n1 1 1 Dunkel\n2 2 2 Hell\n1 1 1 Dunkel\n1 1 1 Dunkel\n";
    writeFile(QStringLiteral("pixel.gpl"), pixel);
    struct Case {
        bool keep;
        const char* summary;
        const char* message;
        qsizetype added;
    };
    for (const Case& c :
         {Case{false, "4 Farben aus 1 Datei, 2 doppelt in den Dateien, 0 schon vorhanden; 2 neu.",
               "2 Einträge aus 1 Datei übernommen; 2 doppelt in den Dateien, 0 schon vorhanden und übersprungen.", 2},
          Case{true, "4 Farben aus 1 Datei, 2 doppelt in den Dateien (behalten), 0 schon vorhanden; 4 neu.",
               "4 Einträge aus 1 Datei übernommen; 2 doppelt in den Dateien (behalten), 0 schon vorhanden und "
               "übersprungen.",
               4}}) {
        SCOPED_TRACE(c.keep);
        const std::vector<QStringList> before = program.folder().storedRows();
        QString summary;
        QStringList messages;
        script.then(chooseFiles({QStringLiteral("pixel.gpl")}))
            .then(answerImportDialog(summary, QStringLiteral("Spiel %1").arg(c.keep), c.keep))
            .then(noteMessage(messages));
        run(ids::kCmdImport);
        EXPECT_EQ(summary, QString::fromUtf8(c.summary));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << messages[0].toStdString();
        const std::vector<QStringList> rows = program.folder().storedRows();
        ASSERT_EQ(qsizetype(rows.size()), qsizetype(before.size()) + c.added);
        QStringList names;
        for (std::size_t i = before.size(); i < rows.size(); ++i)
            names << rows[i][2];
        EXPECT_EQ(names,
                  c.keep ? QStringList({"Dunkel", "Hell", "Dunkel", "Dunkel"}) : QStringList({"Dunkel", "Hell"}));
    }
}

// Another program holds the collection: the import says so with its reason after the busy timeout it waits,
// before its dialog asks anything, and writes nothing.
TEST_F(PaletteExchange, ImportIntoALockedCollectionSaysItIsLocked) {
    writeFile(QStringLiteral("wald.gpl"), kForestGpl);
    const std::vector<QStringList> before = program.folder().storedRows();
    QStringList messages;
    script.setDeadline(std::chrono::milliseconds(core::Database::kBusyTimeoutMs) + UiScript::kDefaultDeadline);
    script.then(chooseFiles({QStringLiteral("wald.gpl")})).then(noteMessage(messages));
    {
        LockHolder holder;
        ASSERT_EQ(holder.lockResult(), SQLITE_OK);
        run(ids::kCmdImport);
        holder.rollBack();
    }
    ASSERT_EQ(messages.size(), 1) << "a message, and no import dialog";
    EXPECT_TRUE(messages[0].contains(QStringLiteral("gesperrt"))) << messages[0].toStdString();
    EXPECT_EQ(program.folder().storedRows(), before);
}

// An import is no step of "Rückgängig": the steps before it are forgotten and the user is told, so Strg+Z never
// takes back a delete made before the import while the import stays.
TEST_F(PaletteExchange, AnImportEndsTheStepsBeforeItAndSaysSo) {
    app::clearHistory();
    gui::selectListRow(ids::kEntryList, 1);
    program.settle();
    app::dispatchEvent(gui::commandEvent(ids::kCmdDeleteEntry));
    program.settle();
    writeFile(QStringLiteral("wiese.gpl"), kMeadowGpl);
    QString summary;
    QStringList messages;
    script.then(chooseFiles({QStringLiteral("wiese.gpl")}))
        .then(answerImportDialog(summary))
        .then(noteMessage(messages));
    run(ids::kCmdImport);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("Die Änderungen vor dem Import lassen sich nicht mehr rückgängig "
                                                    "machen.")))
        << messages[0].toStdString();
    const std::vector<QStringList> afterImport = program.folder().storedRows();
    ASSERT_EQ(afterImport.size(), kStored.size());
    app::dispatchEvent(gui::commandEvent(ids::kCmdUndo));
    program.settle();
    EXPECT_EQ(program.folder().storedRows(), afterImport) << "the deleted entry does not come back behind the import";
}

// A large file is counted while the dialog takes input: its line says the count is under way, and "Abbrechen"
// closes the dialog without waiting for the count, writing nothing.
TEST_F(PaletteExchange, TheDialogCountsWhileItTakesInputAndAbbrechenStopsTheCount) {
    QByteArray gpl = "GIMP Palette\nName: Gross\n";
    for (int i = 0; i < 100000; ++i)
        gpl += QByteArray::number(i % 256) + ' ' + QByteArray::number(i / 256 % 256) + ' ' +
               QByteArray::number(i / 65536) + " Farbe " + QByteArray::number(i) + '\n';
    writeFile(QStringLiteral("gross.gpl"), gpl);
    const QByteArray before = fileBytes(collection());
    QString firstLine;
    script.then(chooseFiles({QStringLiteral("gross.gpl")})).then([&firstLine] {
        auto* dialog = activeModalNamed<QDialog>(QStringLiteral("import_dialog"));
        if (!dialog)
            return false;
        firstLine = dialog->findChild<QLabel*>(QStringLiteral("summary_line"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("cancel_button"))->click();
        return true;
    });
    run(ids::kCmdImport);
    EXPECT_TRUE(firstLine.startsWith(QStringLiteral("Zähle … "))) << firstLine.toStdString();
    EXPECT_EQ(fileBytes(collection()), before);
}

TEST_F(PaletteExchange, DroppedFilesAreImportedTogether) {
    writeFile(QStringLiteral("wald.gpl"), kForestGpl);
    writeFile(QStringLiteral("wiese.gpl"), kMeadowGpl);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("wald.gpl"))),
                  QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("wiese.gpl")))});
    QWidget* window = windowWidget(ids::kMainWindow);
    // As a window system delivers a drop: the drag enters the window first.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    EXPECT_TRUE(drop.isAccepted());

    QString summary;
    QStringList messages;
    script.then(answerImportDialog(summary)).then(noteMessage(messages));
    script.start();
    program.settle();
    EXPECT_TRUE(script.finished());

    EXPECT_EQ(summary, QStringLiteral("4 Farben aus 2 Dateien, 0 doppelt in den Dateien, 0 schon vorhanden; 4 neu."));
    const std::vector<QStringList> rows = program.folder().storedRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[3][2], QStringLiteral("Moos"));
    EXPECT_EQ(rows[6], (QStringList{"Import", "Wiese", "Butterblume", "255,255,0", "255,255,0", "255,255,0"}));
}

// A secondary window's loop drops the drop's command with every other event not for its buttons.
TEST_F(PaletteExchange, DropWhileASecondaryWindowIsOpenDoesNothing) {
    writeFile(QStringLiteral("wald.gpl"), kForestGpl);
    bool importStarted = false;
    // Should the import start anyway, its dialog is closed again, so the test fails instead of waiting.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&importStarted] {
        if (auto* dialog = activeModalNamed<QDialog>(QStringLiteral("import_dialog"))) {
            importStarted = true;
            dialog->reject();
        }
    });
    guard.start(50);
    script.then([] { return gui::windowExists(ids::kAboutWindow); })
        .thenDo([] {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("wald.gpl")))});
            QWidget* window = windowWidget(ids::kMainWindow);
            QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &enter);
            QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &drop);
        })
        .thenDo([] { clickControl(ids::kAboutOkButton); });
    run(ids::kCmdAbout);

    EXPECT_FALSE(importStarted);
    EXPECT_EQ(program.folder().storedRows().size(), kStored.size());
}

TEST_F(PaletteExchange, DropOfAnythingButLocalFilesIsRefused) {
    QMimeData data;
    data.setText(QStringLiteral("0 128 0 Moos"));
    QDropEvent text(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(windowWidget(ids::kMainWindow), &text);
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.invalid/a.gpl"))});
    QDropEvent remote(QPointF(100, 100), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(windowWidget(ids::kMainWindow), &remote);
    EXPECT_FALSE(text.isAccepted());
    EXPECT_FALSE(remote.isAccepted());
    EXPECT_EQ(gui::queuedEventCount(), 0);
}

TEST_F(PaletteExchange, ExportOfTheShownEntriesWritesExactlyThose) {
    script.then(answerModal<QDialog>([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Natur"));
        // Queued: QFileDialog::accept() checks the name as OK does and may ask a question of its own, which the
        // script's next step must be free to answer.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }));
    run(ids::kCmdSearch);
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 2);

    QStringList messages;
    script.then(chooseExportEntries(1))
        .then(chooseFiles({QStringLiteral("natur.json")}, QStringLiteral("*.json")))
        .then(noteMessage(messages));
    run(ids::kCmdExport);

    const palette::Collected read = palette::readAll(palette::Format::Json, fileBytes(QStringLiteral("natur.json")));
    ASSERT_TRUE(read.result.ok) << read.result.error.toStdString();
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(textsOf(read.entries[0]), (QStringList{"Natur", "Wald", "Moos", "0,128,0", "0,128,0", "0,128,0"}));
    EXPECT_EQ(textsOf(read.entries[1]), (QStringList{"Natur", "See", "Wasser", "0,0,200", "0,0,200", "0,0,200"}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("2 Einträge als "))) << messages[0].toStdString();
}

TEST_F(PaletteExchange, ExportNamesColourTextsWrittenAsPainted) {
    QStringList messages;
    script.then(chooseExportEntries(0))
        .then(chooseFiles({QStringLiteral("alle.gpl")}, QStringLiteral("*.gpl")))
        .then(noteMessage(messages));
    run(ids::kCmdExport);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("3 Einträge als "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("1 Farbtext war kein sauberes"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("„bunt“ → "))) << messages[0].toStdString();
    EXPECT_FALSE(fileBytes(QStringLiteral("alle.gpl")).isEmpty());
}

// A GIMP palette's "Name:" is the palette the filter shows when the shown entries are exported, and the
// collection file's name (without ".tsdb") for all entries, which have several palettes.
TEST_F(PaletteExchange, ExportedPaletteIsNamedAfterTheFilteredPaletteOrTheCollection) {
    gui::selectDropDownItem(ids::kPaletteFilter, 2);
    app::dispatchEvent(gui::controlEvent(ids::kFilterButton, gui::EventType::Click));
    program.settle();
    ASSERT_EQ(gui::listRowCount(ids::kEntryList), 1);

    QStringList messages;
    script.then(chooseExportEntries(1))
        .then(chooseFiles({QStringLiteral("gefiltert.gpl")}, QStringLiteral("*.gpl")))
        .then(noteMessage(messages));
    run(ids::kCmdExport);
    script.then(chooseExportEntries(0))
        .then(chooseFiles({QStringLiteral("alle.gpl")}, QStringLiteral("*.gpl")))
        .then(noteMessage(messages));
    run(ids::kCmdExport);

    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(fileBytes(QStringLiteral("gefiltert.gpl")).startsWith("GIMP Palette\nName: See\n"));
    EXPECT_TRUE(fileBytes(QStringLiteral("alle.gpl")).startsWith("GIMP Palette\nName: colours\n"));
}

// The proposed name starts as a GIMP palette; a name typed without an extension gets that of the file type chosen
// afterwards, and the file is written in that type.
TEST_F(PaletteExchange, ExportFileNameFollowsTheChosenType) {
    QString proposed;
    QStringList messages;
    script.then(chooseExportEntries(0))
        .then(answerModal<QFileDialog>([&proposed](QFileDialog* dialog) {
            dialog->setDirectory(QDir::currentPath());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(types, nullptr);
            proposed = name->text();
            name->setText(QStringLiteral("meine"));
            const int json = types->findText(QStringLiteral("*.json"), Qt::MatchContains);
            ASSERT_GE(json, 0);
            types->setCurrentIndex(json);
            // A user's choice in the box raises both.
            emit types->activated(json);
            emit types->textActivated(types->itemText(json));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }))
        .then(noteMessage(messages));
    run(ids::kCmdExport);

    EXPECT_EQ(proposed, QStringLiteral("Tessora.gpl"));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("meine.gpl")));
    const palette::Collected read = palette::readAll(palette::Format::Json, fileBytes(QStringLiteral("meine.json")));
    EXPECT_TRUE(read.result.ok) << read.result.error.toStdString();
    EXPECT_EQ(read.entries.size(), kStored.size());
}

// A typed name with a known extension is written in that format, whatever file type is chosen, as the collection
// tool does; a type that shares the extension (RIFF's .pal) keeps the chosen one, and an unknown or missing
// extension the chosen type as well.
TEST_F(PaletteExchange, ExportTakesTheFormatFromATypedExtension) {
    struct Case {
        const char* typed;
        const char* filter;                     // a part of the chosen file type's filter
        std::optional<palette::Format> written; // none: refused with a message
    };
    const std::vector<Case> cases{
        {"gui_export.json", "*.gpl", palette::Format::Json}, {"GROSS.CSV", "*.gpl", palette::Format::Csv},
        {"riff.pal", "RIFF", palette::Format::Riff},         {"jasc.pal", "*.gpl", palette::Format::Jasc},
        {"unbekannt.xyz", "*.json", palette::Format::Json},  {"bild.png", "*.gpl", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        QStringList messages;
        script.then(chooseExportEntries(0))
            .then(chooseFiles({typed}, QString::fromLatin1(c.filter)))
            .then(noteMessage(messages));
        run(ids::kCmdExport);

        ASSERT_EQ(messages.size(), 1);
        if (!c.written) {
            EXPECT_TRUE(messages[0].contains(QStringLiteral("wird nur gelesen"))) << messages[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(typed));
            continue;
        }
        // Told by content alone, as an import without the file's name would tell it.
        const std::optional<palette::Format> read = palette::detectFormat(fileBytes(typed), u"ohne_endung");
        ASSERT_TRUE(read);
        EXPECT_EQ(palette::formatName(*read).toStdString(), palette::formatName(*c.written).toStdString());
        EXPECT_TRUE(messages[0].contains(palette::formatInfo(*c.written).description)) << messages[0].toStdString();
    }
}

TEST_F(PaletteExchange, ExportOntoTheCollectionIsRefused) {
    const QByteArray before = fileBytes(collection());
    QStringList messages;
    script.then(chooseExportEntries(0))
        .then(chooseFiles({QStringLiteral("colours.tsdb")}, QStringLiteral("*.json")))
        .then(noteMessage(messages));
    run(ids::kCmdExport);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("ist die Sammlung"))) << messages[0].toStdString();
    EXPECT_EQ(fileBytes(collection()), before);
}

// The window refuses what the tool refuses, through the same check: another database's -wal, whose rows live
// there alone, and a symlink to the collection's journal that is not there (written through, it would make the
// collection read as write-protected).
TEST_F(PaletteExchange, ExportBesideADatabaseOrThroughALinkToNoFileIsRefused) {
    makeDatabaseWithRowsInWal(QStringLiteral("andere.db"), 1000);
    ASSERT_TRUE(QFile::link(QStringLiteral("colours.tsdb-journal"), QStringLiteral("verweis.json")));
    struct Case {
        const char* chosen;
        const char* reason;
    };
    for (const Case& c :
         {Case{"andere.db-wal", "gehört zur SQLite-Datenbank"}, Case{"verweis.json", "ist ein Verweis auf"}}) {
        SCOPED_TRACE(c.chosen);
        QStringList messages;
        script.then(chooseExportEntries(0))
            .then(chooseFiles({QString::fromLatin1(c.chosen)}, QStringLiteral("*.json")))
            .then(noteMessage(messages));
        run(ids::kCmdExport);

        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
    }
    EXPECT_EQ(rowsInTable(QStringLiteral("andere.db")), 1000);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("colours.tsdb-journal")));
}

TEST_F(PaletteExchange, CancelledImportWritesNothing) {
    // Enough colours that the import runs past the progress window's delay.
    QByteArray big = "GIMP Palette\nName: Gross\n";
    for (int i = 0; i < 300'000; ++i)
        big += QByteArray::number(i % 256) + ' ' + QByteArray::number((i / 256) % 256) + ' ' +
               QByteArray::number(i / 65536) + " F" + QByteArray::number(i) + '\n';
    writeFile(QStringLiteral("gross.gpl"), big);
    const QByteArray before = fileBytes(collection());
    QString summary;
    QStringList messages;
    bool sawProgress = false;
    script.setDeadline(std::chrono::seconds(60));
    script.then(chooseFiles({QStringLiteral("gross.gpl")}))
        .then(answerImportDialog(summary))
        .then([&sawProgress] {
            auto* progress = activeModalNamed<QProgressDialog>(QStringLiteral("progress_dialog"));
            if (!progress)
                return false;
            sawProgress = true;
            progress->cancel();
            return true;
        })
        .then(noteMessage(messages));
    run(ids::kCmdImport);

    EXPECT_TRUE(sawProgress);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Der Import wurde abgebrochen; nichts wurde übernommen."));
    EXPECT_EQ(fileBytes(collection()), before);
}

TEST_F(PaletteExchange, BackupWritesACopyAndNeverOverwrites) {
    const QString proposed =
        QStringLiteral("colours-%1.tsdb").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QString shownName;
    QStringList messages;
    const auto acceptProposed = answerModal<QFileDialog>([&shownName](QFileDialog* dialog) {
        dialog->setDirectory(QDir::currentPath());
        shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->selectFile(QDir::current().filePath(shownName));
        // Queued: QFileDialog::accept() checks the name as OK does and may ask a question of its own, which the
        // script's next step must be free to answer.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    script.then(acceptProposed).then(noteMessage(messages));
    run(ids::kCmdBackup);
    EXPECT_EQ(shownName, proposed);
    EXPECT_EQ(fileBytes(proposed).left(16), QByteArray("SQLite format 3", 16));
    // As the collection tool's backup: whoever may read the collection may read its copy (the partial is 0600).
    EXPECT_EQ(QFile::permissions(proposed), QFile::permissions(QStringLiteral("colours.tsdb")));

    const QByteArray firstCopy = fileBytes(proposed);
    script.then(acceptProposed).then(noteMessage(messages));
    run(ids::kCmdBackup);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("gibt es schon"))) << messages[1].toStdString();
    EXPECT_EQ(fileBytes(proposed), firstCopy);
}

} // namespace
