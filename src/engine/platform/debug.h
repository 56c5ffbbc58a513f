#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/platform/log.h"

namespace engine {

/// What scripts log through: a line each, plain ones to the log file only.
struct Debug {
  static void Log(std::string_view text) { engine::Log::Write(LogType::Log, text); }
  static void LogWarning(std::string_view text) { engine::Log::Write(LogType::Warning, text); }
  static void LogError(std::string_view text) { engine::Log::Write(LogType::Error, text); }
  static void LogException(std::string_view text) { engine::Log::Write(LogType::Exception, text); }
  /// Lines for an editor's view of the scene: the game has none, so they draw nothing.
  static void DrawRay(Vector3, Vector3, Color = Color::white, float = 0) {}
  static void DrawLine(Vector3, Vector3, Color = Color::white, float = 0) {}

  /// Whether this is a development build. The game always runs as a release build, whatever the compiler's
  /// settings (the sanitized test build plays the same game); a test may pose as a development build.
  static inline bool isDebugBuild = false;
};

}  // namespace engine
