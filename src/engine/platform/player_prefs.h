#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The player's preferences: one key space of ints, floats and strings, kept in the home folder.
///
/// A key holds one value of one type, and setting another type replaces it. Reading a key as another
/// type gives the default, with one exception: an int reads as a float of the same value, as a slider
/// that was stored whole would expect. A float never reads as an int, to not cut it silently.
///
/// Writing is cheap enough for every frame: a value equal to the one held changes nothing and
/// allocates nothing. Changes reach the disk atomically, at most about once a second through `Tick`,
/// and at once through `Flush` or `Save`. Without an open home folder, preferences live in memory only.
struct PlayerPrefs {
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes now if anything changed.
  static void Save();

  /// Called by the frame loop every frame with the real (unscaled) seconds it took; writes pending
  /// changes when a second has passed since the last write.
  static void Tick(double realSeconds);

  /// Writes now if anything changed; on losing focus and on quit.
  static void Flush();

  static constexpr double kWriteInterval = 1.0;  ///< seconds
};

}  // namespace engine
