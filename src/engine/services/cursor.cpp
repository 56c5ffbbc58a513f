// The cursor's lock and visibility, applied to the window once a frame; without a display they are
// only kept, for scripts to read back.

#include "engine/services/cursor.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/core/engine_system.h"
#include "engine/core/static_properties.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Keeps the lock mode that scripts ask for and, once a frame, compares it and Screen's visibility
// with what was last applied, so that SDL is called only on a change.
class CursorSystem final : public EngineSystem {
 public:
  explicit CursorSystem(World& world) : display_(world.options().display) {}

  // Gives the pointer back to the desktop when the world ends, if BeginFrame ever took hold of it.
  ~CursorSystem() override {
    if (display_ && applied_) {
      SDL_SetRelativeMouseMode(SDL_FALSE);
      if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowGrab(window, SDL_FALSE);
      SDL_ShowCursor(SDL_ENABLE);
    }
  }

  void BeginFrame() override {
    if (!display_) return;
    const bool visible = Screen::showCursor();
    // Until the first pass applied_ is false, so the first frame sets the window up even when the
    // wanted values equal the defaults.
    if (applied_ && mode == appliedMode_ && visible == appliedVisible_) return;
    // Relative mode reports motion while the pointer stays put; Confined keeps a moving pointer
    // inside the window by a grab instead.
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    if (SDL_Window* window = SDL_GL_GetCurrentWindow())
      SDL_SetWindowGrab(window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // A locked cursor is hidden whatever the setting says. The setting itself is untouched and
    // counts again after unlocking.
    SDL_ShowCursor(visible && mode != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
    applied_ = true, appliedMode_ = mode, appliedVisible_ = visible;
  }

  CursorLockMode mode = CursorLockMode::None;

 private:
  bool display_;
  bool applied_ = false;
  CursorLockMode appliedMode_ = CursorLockMode::None;
  bool appliedVisible_ = true;
};

const EngineSystemRegistration registration(0, [](World& world) {
  return std::make_unique<CursorSystem>(world);
});

// Null without a current world; then the getter answers None and the setter does nothing.
CursorSystem* System() {
  World* world = World::currentOrNull();
  return world ? world->system<CursorSystem>() : nullptr;
}

// Numbers from outside are clamped before the cast, so 7 becomes Confined and -1 becomes None.
const StaticPropertyRegistration lockState(
    "Cursor.lockState",
    {[] { return Value(int(Cursor::lockState())); },
     [](const Value& v) { Cursor::SetLockState(CursorLockMode(std::clamp(v.AsInt(), 0, 2))); }});
const StaticPropertyRegistration visibleProperty("Cursor.visible",
                                                 {[] { return Value(Cursor::visible()); },
                                                  [](const Value& v) { Cursor::SetVisible(v.AsBool()); }});

}  // namespace

CursorLockMode Cursor::lockState() {
  CursorSystem* system = System();
  return system ? system->mode : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
  if (CursorSystem* system = System()) system->mode = mode;
}

bool Cursor::visible() { return Screen::showCursor(); }
void Cursor::SetVisible(bool visible) { Screen::SetShowCursor(visible); }

}  // namespace engine

ENUM(engine::CursorLockMode, None, Locked, Confined);
