// The replay commands that need the drawing back-end: tap finds an object's place on the screen,
// screenshot draws the last frame.

#include "replay.h"

namespace replay {

bool Interpreter::ScreenPointOf(engine::GameObject*, engine::Vector3*) const { return false; }

void Interpreter::Screenshot(const std::string&, int lineNumber) {
  throw ScriptError{lineNumber, "screenshot needs the drawing back-end, which this build lacks"};
}

}  // namespace replay
