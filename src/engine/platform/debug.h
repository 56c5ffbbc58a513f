#pragma once

#include <string_view>

#include "engine/platform/log.h"

namespace engine {

/// What scripts log through: a line each, plain ones to the log file only.
struct Debug {
  static void Log(std::string_view text) { engine::Log::Write(LogType::Log, text); }
  static void LogWarning(std::string_view text) { engine::Log::Write(LogType::Warning, text); }
  static void LogError(std::string_view text) { engine::Log::Write(LogType::Error, text); }
  static void LogException(std::string_view text) { engine::Log::Write(LogType::Exception, text); }

#ifdef NDEBUG
  static constexpr bool isDebugBuild = false;
#else
  static constexpr bool isDebugBuild = true;
#endif
};

}  // namespace engine
