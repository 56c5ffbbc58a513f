#pragma once
// A small world for a test: its own data folder (scenes and prefabs written by the test), its own home,
// and the log captured. Nothing of it survives the test.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace test_support {

class TestWorld {
 public:
  /// `files` are (path under data/, text) pairs written before the world starts.
  explicit TestWorld(std::initializer_list<std::pair<std::string, std::string>> files = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::World& world() { return *world_; }
  const std::filesystem::path& data() const { return data_; }
  /// Writes a data file, for scenes and prefabs added during the test.
  void Write(std::string_view path, std::string_view text);

  /// Loads a scene at once; false when it failed (the error is in the log).
  bool Load(std::string_view scene);
  /// Runs frames of 1/60 s.
  void Frames(int count = 1);
  /// Runs frames of 1/60 s for about `seconds`.
  void Seconds(double seconds);

  engine::Ref<engine::GameObject> Find(std::string_view name) const;

  /// Every line logged since the start or the last ClearLog, and the errors among them.
  const std::vector<std::string>& log() const { return lines_; }
  std::vector<std::string> errors() const;
  void ClearLog() { lines_.clear(), errorLines_.clear(); }
  bool Logged(std::string_view fragment) const;

 private:
  std::filesystem::path root_, data_;
  std::unique_ptr<engine::World> world_;
  int listener_ = 0;
  std::vector<std::string> lines_, errorLines_;
};

}  // namespace test_support
