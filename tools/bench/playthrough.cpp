// The simulation's speed over the whole game: the keys playthrough, from the title's new game to the
// ending and back, run by windlass-replay beside this program, against the game time it covers.
// Screenshots are left out, as drawing is no part of the simulation.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench.h"
#include "engine/platform/source_tree.h"

namespace {

namespace fs = std::filesystem;

struct Replay {
  fs::path script;
  double gameSeconds = 0;  ///< frames run, at the tool's 60 a second
  double wallSeconds = 0;
  bool ran = false;
};

/// Runs `script` without its screenshots; the frame count is printed last.
Replay Play(const fs::path& tool, const fs::path& data, const fs::path& script) {
  Replay replay{script};
  // A wrapper runs the script whole and prints the frame count after its last line.
  std::ostringstream body;
  body << "include " << fs::absolute(script).string() << "\n";
  body << "print - Time.frameCount\n";
  const fs::path copy =
      fs::temp_directory_path() / ("windlass-bench-" + std::to_string(getpid()) + ".replay");
  std::ofstream(copy) << body.str();
  const std::string command = "'" + tool.string() + "' --no-screenshots --data '" + data.string() + "' '" +
                              copy.string() + "' 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (pipe) {
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
  }
  replay.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove(copy);
  // The last line is the frame count, unless the script quit the game before it.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  const std::string last = out.substr(out.find_last_of('\n') + 1);
  if (!last.empty() && std::all_of(last.begin(), last.end(), ::isdigit)) {
    replay.gameSeconds = std::stod(last) / 60;
    replay.ran = true;
  }
  return replay;
}

void Run(bench::Report& report) {
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "windlass-replay";
  const fs::path folder = engine::SourceTree() / "tests" / "replay";
  if (!fs::exists(tool)) {
    report.Count("windlass-replay missing beside windlass-bench", 1, 0);
    return;
  }
  const fs::path script = folder / "playthrough_keys.replay";
  Replay best = Play(tool, folder / "data", script);
  if (!best.ran) {
    report.Count("playthrough runs that stopped before its end", 1, 0);
    return;
  }
  // Best of three runs, so that a busy machine's moment does not count.
  for (int round = 0; round < 2; ++round)
    best.wallSeconds = std::min(best.wallSeconds, Play(tool, folder / "data", script).wallSeconds);
  report.Figure("playthrough (" + script.filename().string() + "), game time", best.gameSeconds, "s");
  report.Figure("its run, start-up included", best.wallSeconds, "s");
  report.AtLeast("game time / run time of the playthrough", best.gameSeconds / best.wallSeconds, 30);
}

const bench::Registration registration("playthrough", &Run);

}  // namespace
