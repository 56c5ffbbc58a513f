#pragma once
// The replay tool's interpreter: one command a line, run against a world on a fixed clock.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace replay {

/// A line the tool cannot run: a bad script (exit status 2).
struct ScriptError {
  int line;
  std::string message;
};

class Interpreter {
 public:
  Interpreter(engine::World& world, int fps, std::ostream& out);

  /// Runs one line; throws ScriptError for a bad one.
  void Run(const std::string& line, int lineNumber);
  /// True once an expectation failed.
  bool failed() const { return failed_; }
  /// True when a scene could not be loaded (exit status 2).
  bool badScene() const { return badScene_; }
  /// Errors other than exceptions logged during soak spells, which do not fail the run.
  int soakErrors() const { return soakErrors_; }

  static std::vector<std::string> Split(const std::string& line, int lineNumber);

 private:
  struct Target;
  void Frames(int count);
  void LoadScene(const std::string& name, int lineNumber);
  engine::Value Read(const std::string& object, const std::string& path, bool* found, int lineNumber);
  void Write(const std::string& object, const std::string& path, const std::string& text, int lineNumber);
  engine::Value Call(const std::string& object, const std::string& operation,
                     const std::vector<std::string>& args, int lineNumber);
  bool Compare(const engine::Value& actual, const std::string& op, const std::string& text, int lineNumber);
  engine::GameObject* Object(const std::string& name) const;
  engine::Value Parse(const std::string& text, const engine::Value& like, int lineNumber) const;
  void Tap(const std::string& object, int lineNumber);
  // Commands that need a back-end: the camera for tap, the renderer for screenshots, the input kit for pads.
  bool ScreenPointOf(engine::GameObject* object, engine::Vector3* screen) const;
  void Screenshot(const std::string& file, int lineNumber);
  void RunPad(const std::vector<std::string>& words, int lineNumber);
  void Soak(float seconds, uint32_t seed, int lineNumber);

  engine::World& world_;
  int fps_;
  std::ostream& out_;
  bool failed_ = false;
  bool badScene_ = false;
  int soakErrors_ = 0;
  bool mouseDown_ = false;
  float mouseX_ = 0, mouseY_ = 0;
};

}  // namespace replay
