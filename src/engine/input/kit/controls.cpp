#include "engine/input/kit/controls.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct ControlName {
  InputControlType control;
  std::string_view name;
};

constexpr ControlName kControlNames[] = {
    {InputControlType::None, "None"},
    {InputControlType::LeftStickUp, "LeftStickUp"},
    {InputControlType::LeftStickDown, "LeftStickDown"},
    {InputControlType::LeftStickLeft, "LeftStickLeft"},
    {InputControlType::LeftStickRight, "LeftStickRight"},
    {InputControlType::LeftStickButton, "LeftStickButton"},
    {InputControlType::RightStickUp, "RightStickUp"},
    {InputControlType::RightStickDown, "RightStickDown"},
    {InputControlType::RightStickLeft, "RightStickLeft"},
    {InputControlType::RightStickRight, "RightStickRight"},
    {InputControlType::RightStickButton, "RightStickButton"},
    {InputControlType::DPadUp, "DPadUp"},
    {InputControlType::DPadDown, "DPadDown"},
    {InputControlType::DPadLeft, "DPadLeft"},
    {InputControlType::DPadRight, "DPadRight"},
    {InputControlType::LeftTrigger, "LeftTrigger"},
    {InputControlType::RightTrigger, "RightTrigger"},
    {InputControlType::LeftBumper, "LeftBumper"},
    {InputControlType::RightBumper, "RightBumper"},
    {InputControlType::Action1, "Action1"},
    {InputControlType::Action2, "Action2"},
    {InputControlType::Action3, "Action3"},
    {InputControlType::Action4, "Action4"},
    {InputControlType::Back, "Back"},
    {InputControlType::Start, "Start"},
    {InputControlType::System, "System"},
    {InputControlType::Pause, "Pause"},
    {InputControlType::Share, "Share"},
    {InputControlType::Command, "Command"},
};

struct KeyEntry {
  Key key;
  KeyCode code;
  std::string_view display;
};

// clang-format off
constexpr KeyEntry kKeys[] = {
    {Key::Shift, KeyCode::None, "Shift"}, {Key::Alt, KeyCode::None, "Alt"},
    {Key::Control, KeyCode::None, "Control"},
    {Key::LeftShift, KeyCode::LeftShift, "Left Shift"}, {Key::LeftAlt, KeyCode::LeftAlt, "Left Alt"},
    {Key::LeftControl, KeyCode::LeftControl, "Left Control"},
    {Key::RightShift, KeyCode::RightShift, "Right Shift"}, {Key::RightAlt, KeyCode::RightAlt, "Right Alt"},
    {Key::RightControl, KeyCode::RightControl, "Right Control"},
    {Key::Escape, KeyCode::Escape, "Escape"},
    {Key::F1, KeyCode::F1, "F1"}, {Key::F2, KeyCode::F2, "F2"}, {Key::F3, KeyCode::F3, "F3"},
    {Key::F4, KeyCode::F4, "F4"}, {Key::F5, KeyCode::F5, "F5"}, {Key::F6, KeyCode::F6, "F6"},
    {Key::F7, KeyCode::F7, "F7"}, {Key::F8, KeyCode::F8, "F8"}, {Key::F9, KeyCode::F9, "F9"},
    {Key::F10, KeyCode::F10, "F10"}, {Key::F11, KeyCode::F11, "F11"}, {Key::F12, KeyCode::F12, "F12"},
    {Key::Key0, KeyCode::Alpha0, "0"}, {Key::Key1, KeyCode::Alpha1, "1"}, {Key::Key2, KeyCode::Alpha2, "2"},
    {Key::Key3, KeyCode::Alpha3, "3"}, {Key::Key4, KeyCode::Alpha4, "4"}, {Key::Key5, KeyCode::Alpha5, "5"},
    {Key::Key6, KeyCode::Alpha6, "6"}, {Key::Key7, KeyCode::Alpha7, "7"}, {Key::Key8, KeyCode::Alpha8, "8"},
    {Key::Key9, KeyCode::Alpha9, "9"},
    {Key::A, KeyCode::A, "A"}, {Key::B, KeyCode::B, "B"}, {Key::C, KeyCode::C, "C"}, {Key::D, KeyCode::D, "D"},
    {Key::E, KeyCode::E, "E"}, {Key::F, KeyCode::F, "F"}, {Key::G, KeyCode::G, "G"}, {Key::H, KeyCode::H, "H"},
    {Key::I, KeyCode::I, "I"}, {Key::J, KeyCode::J, "J"}, {Key::K, KeyCode::K, "K"}, {Key::L, KeyCode::L, "L"},
    {Key::M, KeyCode::M, "M"}, {Key::N, KeyCode::N, "N"}, {Key::O, KeyCode::O, "O"}, {Key::P, KeyCode::P, "P"},
    {Key::Q, KeyCode::Q, "Q"}, {Key::R, KeyCode::R, "R"}, {Key::S, KeyCode::S, "S"}, {Key::T, KeyCode::T, "T"},
    {Key::U, KeyCode::U, "U"}, {Key::V, KeyCode::V, "V"}, {Key::W, KeyCode::W, "W"}, {Key::X, KeyCode::X, "X"},
    {Key::Y, KeyCode::Y, "Y"}, {Key::Z, KeyCode::Z, "Z"},
    {Key::Return, KeyCode::Return, "Return"}, {Key::Tab, KeyCode::Tab, "Tab"},
    {Key::Backspace, KeyCode::Backspace, "Backspace"}, {Key::Space, KeyCode::Space, "Space"},
    {Key::LeftArrow, KeyCode::LeftArrow, "Left Arrow"}, {Key::RightArrow, KeyCode::RightArrow, "Right Arrow"},
    {Key::UpArrow, KeyCode::UpArrow, "Up Arrow"}, {Key::DownArrow, KeyCode::DownArrow, "Down Arrow"},
    {Key::PadEnter, KeyCode::KeypadEnter, "Pad Enter"},
};
// clang-format on

const KeyEntry* EntryOf(Key key) {
  for (const KeyEntry& entry : kKeys)
    if (entry.key == key) return &entry;
  return nullptr;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view InputControlTypeName(InputControlType control) {
  for (const ControlName& entry : kControlNames)
    if (entry.control == control) return entry.name;
  return {};
}

std::optional<InputControlType> InputControlTypeFromName(std::string_view name) {
  for (const ControlName& entry : kControlNames)
    if (SameLetters(entry.name, name)) return entry.control;
  return std::nullopt;
}

KeyCode KeyCodeOf(Key key) {
  const KeyEntry* entry = EntryOf(key);
  return entry ? entry->code : KeyCode::None;
}

std::string_view KeyDisplayName(Key key) {
  const KeyEntry* entry = EntryOf(key);
  return entry ? entry->display : std::string_view();
}

}  // namespace engine
