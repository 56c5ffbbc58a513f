// windlass: opens the window, loads the first scene and runs one frame per display refresh.

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "app/window_manager.h"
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

/// The text in lines of at most `width` characters, broken between words; a longer word (a folder's
/// path) keeps a line of its own.
std::string Wrap(const std::string& text, size_t width) {
  std::istringstream words(text);
  std::string wrapped, line, word;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return wrapped + line;
}

/// SDL shows its message box from a child process that it waits for. A request to end the game while
/// the box is up ends that child too, which would otherwise leave the box on the screen, and then the
/// game; only calls that are safe in a signal handler are made.
void EndWithTheBox(int signal) {
  char path[64] = "/proc/self/task/";
  size_t at = sizeof "/proc/self/task/" - 1;
  char digits[16];
  size_t count = 0;
  for (pid_t pid = getpid(); pid > 0 && count < sizeof digits; pid /= 10)
    digits[count++] = char('0' + pid % 10);
  while (count > 0) path[at++] = digits[--count];
  for (const char c : std::string_view("/children")) path[at++] = c;
  path[at] = 0;
  if (const int fd = open(path, O_RDONLY | O_CLOEXEC); fd >= 0) {
    char children[256];
    const ssize_t got = read(fd, children, sizeof children);
    close(fd);
    pid_t child = 0;
    for (ssize_t i = 0; i < got; ++i) {
      if (children[i] >= '0' && children[i] <= '9') {
        child = child * 10 + (children[i] - '0');
      } else if (child > 0) {
        kill(child, SIGKILL);
        child = 0;
      }
    }
  }
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void ShowFatal(const std::string& message) {
  std::cerr << "windlass: " << message << "\n";
  // The box waits for its button in a loop of its own, which holds back the display's quit event: a
  // request to end the process ends it at once.
  for (const int signal : {SIGTERM, SIGINT}) {
    struct sigaction current = {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      std::signal(signal, EndWithTheBox);
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Windlass cannot start", Wrap(message, 64).c_str(), nullptr);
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
    engine::Screen::AttachWindow();
    FindDesktop();
    UpdateSize();
    return true;
  }

  /// The display's own refresh rate, in frames a second.
  int refreshRate() const { return engine::Screen::currentResolution().refreshRate; }

  /// Carries out what a script asked of the window: a size that fits the desktop's usable area, or the
  /// whole desktop. The screen follows when the window reports its new size.
  void ApplyRequest() {
    const std::optional<engine::Screen::WindowRequest> request = engine::Screen::TakeWindowRequest();
    if (!request) return;
    FindDesktop();
    const engine::Resolution desktop = engine::Screen::currentResolution();
    const bool full =
        request->fullScreen && request->width >= desktop.width && request->height >= desktop.height;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (coveringDesktop_ && !full) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      coveringDesktop_ = false;
    }
    if (full && WindowManagerDoesFullScreen(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (full) {
      // With no window manager to ask, the window covers the desktop itself, without a frame.
      SDL_SetWindowFullscreen(window_, 0);
      SDL_Rect bounds{0, 0, desktop.width, desktop.height};
      SDL_GetDisplayBounds(display, &bounds);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      coveringDesktop_ = true;
    } else {
      SDL_SetWindowFullscreen(window_, 0);
      // The usable area leaves out the desktop's panels, and the window's frame must fit in it too.
      SDL_Rect usable{0, 0, desktop.width, desktop.height};
      SDL_GetDisplayUsableBounds(display, &usable);
      int top = 0, left = 0, bottom = 0, right = 0;
      SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
      const float fit = std::min({1.0f, float(usable.w - left - right) / float(request->width),
                                  float(usable.h - top - bottom) / float(request->height)});
      SDL_SetWindowSize(window_, std::max(1, int(float(request->width) * fit)),
                        std::max(1, int(float(request->height) * fit)));
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    UpdateSize();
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
          if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) FindDesktop();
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
  void FindDesktop() {
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
      engine::Screen::SetDesktopResolution({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
  }

  void UpdateSize() {
    int logicalWidth = 0, logicalHeight = 0;
    SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    scale_ = logicalWidth > 0 ? float(width_) / float(logicalWidth) : 1.0f;
    engine::Display::WindowResized(width_, height_);
    engine::Screen::SetFullScreenState(coveringDesktop_ ||
                                       (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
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
  bool coveringDesktop_ = false;  ///< full screen made by hand, where no window manager does it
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

  // One frame per display refresh, capped by the frame-rate target. Where the display does not hold back
  // the swap (no vertical sync), the loop waits out the rest of the frame itself.
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now(), due = last;
  while (!world->quitRequested() && window.Pump(*world)) {
    window.ApplyRequest();
    const Clock::time_point now = Clock::now();
    world->RunFrame(std::chrono::duration<double>(now - last).count());
    last = now;
    window.Present();
    const int target = engine::Application::targetFrameRate();
    const int rate = target > 0 ? std::min(target, window.refreshRate()) : window.refreshRate();
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (const Clock::time_point after = Clock::now(); due > after)
      std::this_thread::sleep_until(due);
    else
      due = after;  // a late frame starts the count again rather than hurry the next ones
  }
  world->Quit();
  return 0;
}
