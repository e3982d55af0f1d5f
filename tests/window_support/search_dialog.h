#pragma once

#include "gui/event_queue.h"

#include <QString>
#include <QStringList>
#include <functional>

// The search dialog (the program's text input dialog), answered the three ways a user can.
namespace testing_support {

enum class DialogAnswer { OkButton, Enter, Escape };

// What the dialog showed.
struct SearchDialogSeen {
    bool answered = false;
    QString title;
    QStringList labels;
};

// A UI script step that waits for the search dialog, types 'term' into its field and answers it. A dialog
// without its field or OK button fails the test and is escaped.
std::function<bool()> answerSearchDialog(const QString& term, DialogAnswer answer, SearchDialogSeen* seen = nullptr);

// Dispatches 'opening' (the search button, its shortcut or menu command) with the dialog answered inside;
// true when the dialog appeared and was answered.
bool searchThroughDialog(const gui::Event& opening, const QString& term, DialogAnswer answer,
                         SearchDialogSeen* seen = nullptr);

} // namespace testing_support
