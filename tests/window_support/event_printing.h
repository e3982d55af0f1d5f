#pragma once

#include "gui/event_queue.h"
#include "gui/id_types.h"
#include "support/printing.h"

#include <ostream>

// Events and ids by kind and number in failure messages (GoogleTest finds these by argument-dependent lookup).
namespace gui {
void PrintTo(const Event& event, std::ostream* out);
void PrintTo(WindowId id, std::ostream* out);
void PrintTo(ControlId id, std::ostream* out);
void PrintTo(ImageId id, std::ostream* out);
void PrintTo(MenuId id, std::ostream* out);
void PrintTo(FontId id, std::ostream* out);
void PrintTo(CommandId id, std::ostream* out);
} // namespace gui
