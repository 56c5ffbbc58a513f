// windlass-replay: runs the real engine without a display, on a fixed clock, from a script of commands.
// Equal input gives equal output: values go to standard output, the log to standard error.

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "replay.h"

namespace {

int Usage() {
  std::cerr
      << "usage: windlass-replay [--data DIR] [--home DIR] [--size 1280x720] [--fps 60] [--seed 1] SCRIPT|-\n"
         "       windlass-replay --list-components\n"
         "A script may also say `soak SECONDS SEED`: random input, whose logged errors do not fail the "
         "run.\n";
  return 2;
}

bool ParseInt(const std::string& text, int* value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  engine::WorldOptions options;
  int fps = 60;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (arg == "--list-components") {
      std::vector<std::string> names;
      for (const engine::TypeInfo* type : engine::TypeRegistry::instance().types())
        if (type->kind == engine::TypeInfo::Kind::Component) names.push_back(type->name);
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) std::cout << name << "\n";
      return 0;
    } else if (arg == "--data") {
      options.dataFolders.push_back(next());
    } else if (arg == "--home") {
      options.home = next();
      if (options.home.empty()) return Usage();
    } else if (arg == "--size") {
      std::string size = next();
      size_t x = size.find('x');
      if (x == std::string::npos || !ParseInt(size.substr(0, x), &options.width) ||
          !ParseInt(size.substr(x + 1), &options.height) || options.width <= 0 || options.height <= 0)
        return Usage();
    } else if (arg == "--fps") {
      if (!ParseInt(next(), &fps) || fps <= 0) return Usage();
    } else if (arg == "--seed") {
      int seed = 0;
      if (!ParseInt(next(), &seed)) return Usage();
      options.seed = uint32_t(seed);
    } else if (!arg.empty() && (arg == "-" || arg[0] != '-') && scriptPath.empty()) {
      scriptPath = arg;
    } else {
      return Usage();
    }
  }
  if (scriptPath.empty()) return Usage();

  std::unique_ptr<std::ifstream> file;
  std::istream* input = &std::cin;
  if (scriptPath != "-") {
    file = std::make_unique<std::ifstream>(scriptPath);
    if (!*file) {
      std::cerr << "windlass-replay: cannot read " << scriptPath << "\n";
      return 2;
    }
    input = file.get();
  }

  engine::Log::SetTerminalEchoesAll(true);
  std::unique_ptr<engine::World> world;
  try {
    world = std::make_unique<engine::World>(options);
  } catch (const std::exception& error) {
    std::cerr << "windlass-replay: " << error.what() << "\n";
    return 2;
  }
  replay::Interpreter interpreter(*world, fps, std::cout);
  int status = 0;
  std::string line;
  int lineNumber = 0;
  while (std::getline(*input, line)) {
    ++lineNumber;
    try {
      interpreter.Run(line, lineNumber);
    } catch (const replay::ScriptError& error) {
      std::cerr << (scriptPath == "-" ? "script" : scriptPath) << ":" << error.line << ": " << error.message
                << "\n";
      status = 2;
      break;
    }
    if (world->quitRequested()) break;
  }
  std::cout.flush();
  world->Quit();
  const bool errors = engine::Log::ErrorCount() > interpreter.soakErrors();
  world.reset();
  if (status == 0 && (interpreter.failed() || errors)) status = 1;
  return status;
}
