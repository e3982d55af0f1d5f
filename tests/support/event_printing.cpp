/*
 * Lets GoogleTest print gui::Event values in failure messages, naming the kind and type from
 * tables indexed by their enum values.
 */
#include "support/event_printing.h"

namespace gui {

void PrintTo(const Event& event, std::ostream* out) {
    // Both tables must list names in the enums' value order.
    static const char* const kinds[] = {"Control", "Command", "Size", "Close", "Other"};
    static const char* const types[] = {"None", "Change", "Click", "LeftClick", "RightClick", "LeftDoubleClick"};
    *out << kinds[int(event.kind)] << "(window " << gui::idNumber(event.window) << ", control " << gui::idNumber(event.control) << ", "
         << types[int(event.type)] << ", command " << gui::idNumber(event.command) << ")";
}

} // namespace gui
