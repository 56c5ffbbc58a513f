// windlass-replay: runs the real engine without a display, on a fixed clock, from a script of commands.
// Equal input gives equal output: values go to standard output, the log to standard error.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "replay.h"

namespace {

int Usage() {
  std::cerr << "usage: windlass-replay [--data DIR] [--home DIR] [--size 1280x720] [--fps 60] [--seed 1]\n"
               "                       [--no-screenshots] [--web-route HOST:PORT:TO-HOST:TO-PORT] SCRIPT|-\n"
               "       windlass-replay --list-components\n"
               "A script may also say `soak SECONDS SEED`: random input, whose logged errors other than "
               "exceptions\ndo not fail the run, and `include FILE`: the lines of another script, named from "
               "the including script's folder.\n";
  return 2;
}

/// One line of a script, with the file it came from, after every `include` has been put in its place.
struct ScriptLine {
  std::string file;
  int number = 0;
  std::string text;
};

/// Reads `input` (named `name`, its includes found from `folder`) into `lines`. Returns false, having said
/// why, when an included file cannot be read or includes nest deeper than a script could mean.
bool ReadScript(std::istream& input, const std::string& name, const std::filesystem::path& folder, int depth,
                std::vector<ScriptLine>* lines) {
  std::string text;
  for (int number = 1; std::getline(input, text); ++number) {
    std::vector<std::string> words;
    try {
      words = replay::Interpreter::Split(text, number);
    } catch (const replay::ScriptError&) {
      words.clear();  // the interpreter reports the bad line when it reaches it
    }
    if (words.empty() || words[0] != "include") {
      lines->push_back({name, number, text});
      continue;
    }
    if (words.size() != 2) {
      std::cerr << name << ":" << number << ": usage: include FILE\n";
      return false;
    }
    if (depth >= 8) {
      std::cerr << name << ":" << number << ": includes nest deeper than 8\n";
      return false;
    }
    const std::filesystem::path path = folder / words[1];
    std::ifstream included(path);
    if (!included) {
      std::cerr << name << ":" << number << ": cannot read " << path.string() << "\n";
      return false;
    }
    if (!ReadScript(included, path.string(), path.parent_path(), depth + 1, lines)) return false;
  }
  return true;
}

bool ParseInt(const std::string& text, int* value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  engine::WorldOptions options;
  options.webAnswersWithinFrame = true;  // on a fixed clock, an answer must come at the same frame each run
  int fps = 60;
  bool screenshots = true;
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
    } else if (arg == "--web-route") {
      // Web requests to HOST:PORT are sent to TO-HOST:TO-PORT, as to a test server.
      const std::string route = next();
      if (std::count(route.begin(), route.end(), ':') != 3) return Usage();
      options.webRoutes.push_back(route);
    } else if (arg == "--no-screenshots") {
      screenshots = false;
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

  std::vector<ScriptLine> lines;
  if (scriptPath == "-") {
    if (!ReadScript(std::cin, "script", std::filesystem::current_path(), 0, &lines)) return 2;
  } else {
    std::ifstream file(scriptPath);
    if (!file) {
      std::cerr << "windlass-replay: cannot read " << scriptPath << "\n";
      return 2;
    }
    if (!ReadScript(file, scriptPath, std::filesystem::path(scriptPath).parent_path(), 0, &lines)) return 2;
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
  for (const ScriptLine& line : lines) {
    if (!screenshots && line.text.rfind("screenshot", 0) == 0) continue;
    try {
      interpreter.Run(line.text, line.number);
    } catch (const replay::ScriptError& error) {
      std::cerr << line.file << ":" << error.line << ": " << error.message << "\n";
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
