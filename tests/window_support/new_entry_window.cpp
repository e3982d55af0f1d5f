#include "window_support/new_entry_window.h"

#include "gui/controls.h"
#include "gui/windows.h"
#include "window_support/widgets.h"

namespace testing_support {

bool newEntryWindowOpen() {
    return gui::windowExists(ids::kNewEntryWindow);
}

void fillNewEntryInputs(const QStringList& texts) {
    for (std::size_t i = 0; i < kNewEntryInputs.size(); ++i) {
        const QString text = texts.value(qsizetype(i));
        if (i < 3)
            typeInto(kNewEntryInputs[i], text);
        else
            gui::setControlText(kNewEntryInputs[i], text);
    }
}

QStringList newEntryInputTexts() {
    QStringList texts;
    for (gui::ControlId input : kNewEntryInputs)
        texts << gui::controlText(input);
    return texts;
}

} // namespace testing_support
