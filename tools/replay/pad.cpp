// The replay commands that drive a controller through the input kit.

#include "replay.h"

namespace replay {

void Interpreter::RunPad(const std::vector<std::string>&, int lineNumber) {
  throw ScriptError{lineNumber, "pad needs the controller back-end, which this build lacks"};
}

}  // namespace replay
