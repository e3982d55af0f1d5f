/*
 * Writes events and typed ids into GoogleTest failure messages, each as a kind word followed by
 * the number idNumber gives.
 */
#include "window_support/event_printing.h"

namespace gui {

void PrintTo(const Event& event, std::ostream* out) {
    // Both tables are indexed by the enum's integer value. Their order must follow the order of
    // the kind and type enumerators, and every value has to be within the table.
    static const char* const kinds[] = {"Control", "Command", "Size", "Close", "Other"};
    static const char* const types[] = {"None", "Change", "Click", "LeftClick", "RightClick", "LeftDoubleClick"};
    *out << kinds[int(event.kind)] << "(window " << idNumber(event.window) << ", control " << idNumber(event.control)
         << ", " << types[int(event.type)] << ", command " << idNumber(event.command) << ")";
}

void PrintTo(WindowId id, std::ostream* out) {
    *out << "window " << idNumber(id);
}
void PrintTo(ControlId id, std::ostream* out) {
    *out << "control " << idNumber(id);
}
void PrintTo(ImageId id, std::ostream* out) {
    *out << "image " << idNumber(id);
}
void PrintTo(MenuId id, std::ostream* out) {
    *out << "menu " << idNumber(id);
}
void PrintTo(FontId id, std::ostream* out) {
    *out << "font " << idNumber(id);
}
void PrintTo(CommandId id, std::ostream* out) {
    *out << "command " << idNumber(id);
}

} // namespace gui
