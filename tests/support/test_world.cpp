/*
 * Sets up an engine world over a fresh temporary folder, steps it frame by frame and tears it down
 * again. Order matters at both ends: files and log listener are in place before the world is made,
 * and the world goes before the listener and the folder do.
 */
#include "support/test_world.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/game_object.h"

namespace test_support {

TestWorld::TestWorld(std::initializer_list<std::pair<std::string, std::string>> files) {
  std::string pattern = (std::filesystem::temp_directory_path() / "windlass-world-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the folder's real name is in `pattern` only after this
  // call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  data_ = root_ / "data";
  std::filesystem::create_directories(data_);
  for (const auto& [path, text] : files) Write(path, text);
  // Errors and exceptions land in both lists. The listener holds `this`, so it must be removed
  // before the object goes.
  listener_ = engine::AddLogListener([this](engine::LogType type, std::string_view line) {
    lines_.emplace_back(line);
    if (type == engine::LogType::Error || type == engine::LogType::Exception) errorLines_.emplace_back(line);
  });
  engine::WorldOptions options;
  options.dataFolders.push_back(data_);
  options.home = root_ / "home";
  world_ = std::make_unique<engine::World>(options);
}

TestWorld::~TestWorld() {
  world_.reset();
  engine::RemoveLogListener(listener_);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void TestWorld::Write(std::string_view path, std::string_view text) {
  // Paths must be relative: an absolute one would replace data_ in the join.
  std::filesystem::path file = data_ / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

bool TestWorld::Load(std::string_view scene) {
  return world_->LoadSceneNow(scene, engine::LoadSceneMode::Single);
}

void TestWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) world_->RunFrame(1.0 / 60.0);
}

void TestWorld::Seconds(double seconds) { world_->RunFor(seconds, 60); }

engine::Ref<engine::GameObject> TestWorld::Find(std::string_view name) const {
  return engine::Ref<engine::GameObject>(world_->Find(name, true));
}

std::vector<std::string> TestWorld::errors() const { return errorLines_; }

bool TestWorld::Logged(std::string_view fragment) const {
  for (const std::string& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace test_support
