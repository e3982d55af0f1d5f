#pragma once

// The toolkit layer names everything by a small fixed number. Each kind of thing has its own number type, so a
// command can never be passed where a control is meant: gui::setFocus(ids::kCmdQuit) does not compile.
// The enums have no enumerators of their own; the numbers live in ids/ids.h.
namespace gui {

enum class WindowId : int {};
enum class ControlId : int {};
enum class ImageId : int {};
enum class MenuId : int {};
enum class FontId : int {};
enum class CommandId : int {};

// "None" for the fields of an event that do not apply, and for "no control has the focus".
inline constexpr WindowId kNoWindow{-1};
inline constexpr ControlId kNoControl{-1};
inline constexpr CommandId kNoCommand{-1};
// A menu item without an icon.
inline constexpr ImageId kNoImage{-1};

// The plain number, for object names, printing and arithmetic over a range of ids.
template <typename Id> constexpr int idNumber(Id id) {
    return static_cast<int>(id);
}

} // namespace gui
