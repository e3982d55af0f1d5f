#pragma once

#include "gui/event_queue.h"
#include "gui/id_types.h"

#include <QString>
#include <ostream>

// Readable failure messages (GoogleTest finds these by argument-dependent lookup).

// Texts as text instead of bytes, line breaks and tabs escaped, cut short after 120 characters: some values
// in the tests are a megabyte long.
void PrintTo(const QString& text, std::ostream* out);

namespace gui {
void PrintTo(const Event& event, std::ostream* out);
void PrintTo(WindowId id, std::ostream* out);
void PrintTo(ControlId id, std::ostream* out);
void PrintTo(ImageId id, std::ostream* out);
void PrintTo(MenuId id, std::ostream* out);
void PrintTo(FontId id, std::ostream* out);
void PrintTo(CommandId id, std::ostream* out);
} // namespace gui
