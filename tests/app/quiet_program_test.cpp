#include "app/dispatch.h"
#include "app/ids.h"
#include "gui/windows.h"
#include "window_support/event_printing.h"
#include "window_support/program.h"
#include "window_support/ui_script.h"
#include "window_support/widgets.h"

#include <QColorDialog>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Everything Qt would print on stderr while the test runs.
QStringList& loggedMessages() {
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    // The headless test platform's own complaints about what it cannot do; a real display has no such gaps.
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    loggedMessages() << message;
}

class MessageRecorder {
public:
    MessageRecorder() : previous_(qInstallMessageHandler(recordMessage)) { loggedMessages().clear(); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
};

QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The chooser's own button that keeps the current colour among the custom colours, which Qt would save.
QPushButton* addToCustomColoursButton(const QColorDialog* chooser) {
    const QString label = QColorDialog::tr("&Add to Custom Colors");
    for (QPushButton* button : chooser->findChildren<QPushButton*>())
        if (button->text() == label)
            return button;
    return nullptr;
}

// The user's config folder is a fresh one, set before the first settings are read in this process.
TEST(QuietProgram, KeepsNoSettingsAndLogsNothingInNormalUse) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const MessageRecorder recorder;

    Program program{{entry("Natur", "Ostsee", "Welle", "1,1,1", "2,2,2", "3,3,3")}};
    program.settle();
    // A missing help file is normal use too: the help window shows an empty page.
    ASSERT_TRUE(QFile::remove(QStringLiteral("help/index.html")));

    UiScript script;
    script.then([] { return gui::windowExists(ids::kNewEntryWindow); }).thenDo([] {
        clickControl(ids::kColour1Button);
    });
    script.then(answerModal<QColorDialog>([](QColorDialog* chooser) {
        chooser->setCurrentColor(QColor(12, 34, 56));
        QPushButton* add = addToCustomColoursButton(chooser);
        EXPECT_NE(add, nullptr) << "the chooser lacks its custom colours button";
        if (add)
            add->click();
        chooser->accept();
    }));
    script.thenDo([] { clickControl(ids::kNewEntryCancel); });
    script.then([] { return gui::windowExists(ids::kHelpWindow); }).thenDo([] { clickControl(ids::kHelpCloseButton); });
    script.then([] { return gui::windowExists(ids::kAboutWindow); }).thenDo([] { clickControl(ids::kAboutOkButton); });
    script.start();
    for (gui::CommandId command : {ids::kCmdNewEntry, ids::kCmdHelp, ids::kCmdAbout})
        app::dispatchEvent(gui::commandEvent(command));
    EXPECT_TRUE(script.finished());
    program.settle();

    EXPECT_EQ(filesBelow(config.path()), QStringList{});
    EXPECT_EQ(loggedMessages(), QStringList{});
}

} // namespace
