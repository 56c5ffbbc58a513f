#pragma once
// Application and Screen: the process, its folders and its window.

#include <optional>
#include <string>
#include <utility>

namespace engine {

/// The engine's platform numbers, which scripts compare as integers; this build is always LinuxPlayer.
enum class RuntimePlatform {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
};
enum class SystemLanguage { English, German, French, Spanish, Italian, Japanese, Chinese, Russian, Unknown };

class Application {
 public:
  /// The player's save folder: a wipe deletes it whole.
  static std::string persistentDataPath();
  /// A writable data folder beside the saves.
  static std::string dataPath();
  static std::string temporaryCachePath();
  static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
  static bool isMobilePlatform() { return false; }
  static bool isEditor() { return false; }
  static bool isPlaying() { return true; }
  static SystemLanguage systemLanguage();
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static bool runInBackground() { return runInBackground_; }
  static void SetRunInBackground(bool run) { runInBackground_ = run; }
  static std::string version() { return "1.0"; }
  static std::string productName() { return "Windlass"; }
  /// Ends the game after this frame.
  static void Quit();
  /// Opens an address in the desktop's browser, with no shell in between; only logged without a display.
  static void OpenURL(const std::string& url);
  static bool isFocused() { return focused_; }

 private:
  friend class World;
  static inline int targetFrameRate_ = -1;
  static inline bool runInBackground_ = false;
  static inline bool focused_ = true;
};

/// A display mode.
struct Resolution {
  int width = 0, height = 0, refreshRate = 60;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The screen that frames are drawn at. Where a window shows the game, it is the window's drawable
/// area, whatever size the window is given or dragged to; without one (the replay tool, tests) it is the
/// size the world was made with, or the last one asked for.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static bool fullScreen() { return fullScreen_; }
  static void SetFullScreen(bool full);
  /// Asks for a screen of this size. A window takes it as its own size, no larger than the desktop, and
  /// full screen covers the desktop, without changing its display mode, when asked for at the desktop's
  /// own size or more; the screen follows once the window has changed. Without a window the screen takes
  /// the size at once.
  static void SetResolution(int width, int height, bool fullScreen);
  /// The display's own mode, as the window found it; the screen's size where there is no display.
  static Resolution currentResolution() {
    return desktop_.width > 0 ? desktop_ : Resolution{width_, height_, 60};
  }
  static ScreenOrientation orientation() { return orientation_; }
  static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
  static int sleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int t) { sleepTimeout_ = t; }
  static bool showCursor() { return showCursor_; }
  static void SetShowCursor(bool show) { showCursor_ = show; }

  /// What a script asked of the window: a size and whether to cover the desktop.
  struct WindowRequest {
    int width = 0, height = 0;
    bool fullScreen = false;
  };
  /// The window that shows the game says so once, before the world is made; from then on resolution
  /// requests wait for it rather than set the screen's size.
  static void AttachWindow() { windowAttached_ = true; }
  /// The request the window has yet to carry out, handed over once.
  static std::optional<WindowRequest> TakeWindowRequest() {
    return std::exchange(windowRequest_, std::nullopt);
  }
  /// The window reports the display's mode here.
  static void SetDesktopResolution(Resolution mode) { desktop_ = mode; }
  /// The window reports its drawable size and whether it covers the desktop here.
  static void SetSize(int width, int height) { width_ = width, height_ = height; }
  static void SetFullScreenState(bool full) { fullScreen_ = full; }
  /// A new world's screen: its size, not full screen, nothing asked of the window.
  static void Reset(int width, int height) {
    SetSize(width, height);
    fullScreen_ = false;
    windowRequest_.reset();
  }

 private:
  static inline int width_ = 1280, height_ = 720;
  static inline float dpi_ = 96;
  static inline bool fullScreen_ = false, showCursor_ = true, windowAttached_ = false;
  static inline std::optional<WindowRequest> windowRequest_;
  static inline int sleepTimeout_ = -1;
  static inline Resolution desktop_;
  static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
