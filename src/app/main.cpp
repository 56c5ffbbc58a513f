// windlass: opens the window, loads the first scene and runs one frame per display refresh.

#include <SDL.h>

#include <cctype>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/platform/home.h"
#include "engine/platform/log.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/display.h"

namespace {

void ShowFatal(const std::string& message) {
  std::cerr << "windlass: " << message << "\n";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Windlass cannot start", message.c_str(), nullptr);
}

/// SDL's key names, lowered, are the engine's: "Left" is "left", "Left Shift" is "left shift".
std::optional<engine::KeyCode> KeyOf(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (name == "keypad enter") name = "enter";
  return engine::KeyCodeFromName(name);
}

class Window {
 public:
  bool Open(int width, int height) {
    // One pointer seen two ways: the engine makes mouse and touch views itself, so SDL must not.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      ShowFatal(std::string("cannot start the display: ") + SDL_GetError());
      return false;
    }
    // Without a display SDL falls back to drawing nowhere; the game would then run unseen.
    if (const std::string driver = SDL_GetCurrentVideoDriver(); driver == "offscreen" || driver == "dummy") {
      ShowFatal("there is no display to open a window on");
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("Windlass", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      ShowFatal(std::string("cannot open a window: ") + SDL_GetError());
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      ShowFatal(std::string("cannot draw in the window: ") + SDL_GetError());
      return false;
    }
    SDL_GL_SetSwapInterval(1);
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
      engine::Screen::SetDesktopResolution({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
    UpdateSize();
    return true;
  }

  ~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  /// Feeds the events since the last frame; false when the window was closed.
  bool Pump(engine::World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetPaused(true);
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetPaused(false);
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
          break;
        case SDL_KEYDOWN:
          if (!event.key.repeat)
            if (auto key = KeyOf(event.key.keysym.sym)) engine::InputFeed::KeyDown(*key);
          break;
        case SDL_KEYUP:
          if (auto key = KeyOf(event.key.keysym.sym)) engine::InputFeed::KeyUp(*key);
          break;
        case SDL_TEXTINPUT:
          engine::InputFeed::Text(event.text.text);
          break;
        case SDL_MOUSEMOTION: {
          if (SDL_GetRelativeMouseMode()) {
            // A locked cursor stands still, but its motion still moves the mouse axes.
            pointerX_ += float(event.motion.xrel) * scale_;
            pointerY_ -= float(event.motion.yrel) * scale_;
          } else {
            const engine::Vector2 at =
                ToScreen(float(event.motion.x) * scale_, float(height_) - float(event.motion.y) * scale_);
            pointerX_ = at.x;
            pointerY_ = at.y;
          }
          engine::InputFeed::MouseMove(pointerX_, pointerY_);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                       : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : 2;
          engine::InputFeed::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        case SDL_MOUSEWHEEL:
          engine::InputFeed::Scroll(float(event.wheel.x), float(event.wheel.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          const int finger = FingerIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
          if (finger < 0) break;
          const engine::Vector2 at =
              ToScreen(event.tfinger.x * float(width_), (1.0f - event.tfinger.y) * float(height_));
          const float x = at.x, y = at.y;
          if (event.type == SDL_FINGERDOWN)
            engine::InputFeed::TouchDown(finger, x, y);
          else if (event.type == SDL_FINGERMOTION)
            engine::InputFeed::TouchMove(finger, x, y);
          else {
            engine::InputFeed::TouchUp(finger, x, y);
            fingers_[finger] = 0;
          }
          break;
        }
      }
    }
    return true;
  }

  void Present() { SDL_GL_SwapWindow(window_); }

 private:
  void UpdateSize() {
    int logicalWidth = 0, logicalHeight = 0;
    SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    scale_ = logicalWidth > 0 ? float(width_) / float(logicalWidth) : 1.0f;
    engine::Display::WindowResized(width_, height_);
  }

  /// A point of the window as a point of the screen that the game draws, which it shows scaled to fit.
  engine::Vector2 ToScreen(float x, float y) const {
    return engine::Display::WindowToScreen({x, y}, width_, height_);
  }

  /// Touch fingers are numbered from 0 in the order they came down, as the engine numbers them.
  int FingerIndex(SDL_FingerID id, bool down) {
    for (int i = 0; i < kFingers; ++i)
      if (fingers_[i] == id + 1) return i;
    if (!down) return -1;
    for (int i = 0; i < kFingers; ++i)
      if (fingers_[i] == 0) return fingers_[i] = id + 1, i;
    return -1;
  }

  static constexpr int kFingers = 10;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 1280, height_ = 720;
  float scale_ = 1;
  float pointerX_ = 0, pointerY_ = 0;
  SDL_FingerID fingers_[kFingers] = {};
};

}  // namespace

int main() {
  Window window;
  if (!window.Open(1280, 720)) return 1;

  engine::WorldOptions options;
  options.home = engine::Home::DefaultDir();
  options.display = true;
  options.width = engine::Screen::width();
  options.height = engine::Screen::height();
  std::unique_ptr<engine::World> world;
  try {
    world = std::make_unique<engine::World>(options);
  } catch (const std::exception& error) {
    ShowFatal(error.what());
    return 1;
  }
  // The window's context is the one drawing uses; without OpenGL ES 3 in it the game cannot run.
  if (std::string reason; !engine::RenderSystem::Of(*world).EnsureContext(&reason)) {
    ShowFatal("cannot draw: " + reason);
    return 1;
  }
  const std::string& first = world->settings().firstScene;
  if (first.empty() || !world->LoadSceneNow(first, engine::LoadSceneMode::Single)) {
    ShowFatal("the first scene cannot be loaded; the log in " + engine::Home::LogFile().string() +
              " says why");
    return 1;
  }

  uint64_t last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  while (!world->quitRequested() && window.Pump(*world)) {
    const uint64_t now = SDL_GetPerformanceCounter();
    world->RunFrame(double(now - last) / frequency);
    last = now;
    window.Present();
    // Frames follow the display; a frame-rate target below it holds each frame back.
    if (int target = engine::Application::targetFrameRate(); target > 0) {
      const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < 1.0 / target) SDL_Delay(uint32_t((1.0 / target - spent) * 1000));
    }
  }
  world->Quit();
  return 0;
}
