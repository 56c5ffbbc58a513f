/*
 * Builds two things from the one key list in the header: a constexpr table, searched from the
 * front by name or by number, and an enum registration that runs during static initialisation. A
 * key added to the list reaches both.
 */
#include "engine/input/key_code.h"

#include "engine/core/binding.h"

#include <array>
#include <utility>

namespace engine {
namespace {

#define WINDLASS_KEY_ENTRY(name, number, text) std::pair{KeyCode::name, std::string_view(text)},
constexpr std::array kKeys{WINDLASS_KEY_CODES(WINDLASS_KEY_ENTRY)};
#undef WINDLASS_KEY_ENTRY

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const auto& [key, text] : kKeys) {
    if (text == name) return key;
  }
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  for (const auto& [code, text] : kKeys) {
    if (code == key) return text;
  }
  return {};
}

}  // namespace engine

namespace {
// Scenes and the replay tool name keys the way scripts write them: KeyCode.Space is "Space".
const bool keyCodesDeclared = [] {
  // None is written by hand because the key list leaves it out. The names here are the
  // enumerators, as "LeftShift", not "left shift".
  engine::detail::RegisterEnum("engine::KeyCode", typeid(engine::KeyCode),
                               {{"None", 0}
#define WINDLASS_KEY_ENTRY(name, number, text) \
  , { #name, number }
                                WINDLASS_KEY_CODES(WINDLASS_KEY_ENTRY)
#undef WINDLASS_KEY_ENTRY
                               });
  return true;
}();
}  // namespace
