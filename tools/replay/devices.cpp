// The commands that reach a back-end of the engine.

#include "replay.h"

namespace replay {

bool Interpreter::ScreenPointOf(engine::GameObject*, engine::Vector3*) const { return false; }

void Interpreter::Screenshot(const std::string&, int lineNumber) {
  throw ScriptError{lineNumber, "screenshot needs the drawing back-end, which this build lacks"};
}

void Interpreter::RunPad(const std::vector<std::string>&, int lineNumber) {
  throw ScriptError{lineNumber, "pad needs the controller back-end, which this build lacks"};
}

}  // namespace replay
