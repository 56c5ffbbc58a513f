// The shipped scenes' speed and memory: the heaviest scene's undrawn frame against a tenth of a 60 Hz
// frame, the slowest load against thirty 60 Hz frames, and the memory held over 200 scene changes.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/source_tree.h"

namespace {

using namespace engine;

constexpr double kFrame60 = 1.0 / 60;

/// The shipped scenes by the names a load takes ("Title", "workshop/characters"), in a fixed order.
std::vector<std::string> ShippedScenes() {
  const std::filesystem::path root = engine::SourceTree() / "data" / "scenes";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".yaml")
      names.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

/// Resident and peak memory of this process, in MB, as the kernel counts them.
double MemoryMB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024;
  return 0;
}

/// Bytes the program holds on its heap, small blocks and mapped ones, as the allocator counts them.
double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks) + double(info.hblkhd);
}

double Seconds(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(bench::Report& report) {
  const std::vector<std::string> scenes = ShippedScenes();
  {
    // The game's start: the heaviest scene loaded first in a fresh world, libraries and caches cold.
    World world{WorldOptions{}};
    const double start = Seconds([&] {
      world.LoadSceneNow("PlayerYard", LoadSceneMode::Single);
      world.RunFrame(kFrame60);
    });
    report.Figure("PlayerYard loaded first of all in this process", start * 1000, "ms");
  }
  double heaviestFrame = 0, slowestLoad = 0;
  std::string heaviest, slowest;
  for (const std::string& scene : scenes) {
    World world{WorldOptions{}};
    // A load as the player meets it: the scene's objects made and woken, and its first frame run. The
    // first is the one that counts, its assets read for the first time. The game is running by then, so
    // the world has already loaded the title, as every game does first.
    auto load = [&] {
      return Seconds([&] {
        world.LoadSceneNow(scene, LoadSceneMode::Single);
        world.RunFrame(kFrame60);
      });
    };
    if (scene != "Title") world.LoadSceneNow("Title", LoadSceneMode::Single);
    const double first = load();
    const double again = std::min(load(), load());
    for (int i = 0; i < 120; ++i) world.RunFrame(kFrame60);
    // The mean of two seconds of frames: fixed steps fall in some frames and not in others.
    constexpr int kFrames = 120;
    double frame = 1e9;
    for (int round = 0; round < 3; ++round)
      frame = std::min(frame, bench::SecondsPerCall(
                                  kFrames, [&] { world.RunFrame(kFrame60); }, 1));
    report.Figure(scene + ": first load", first * 1000, "ms");
    report.Figure(scene + ": load again", again * 1000, "ms");
    report.Figure(scene + ": undrawn frame", frame * 1000, "ms");
    if (frame > heaviestFrame) heaviestFrame = frame, heaviest = scene;
    if (first > slowestLoad) slowestLoad = first, slowest = scene;
  }
  report.Ratio("heaviest scene's undrawn frame (" + heaviest + ") / a tenth of a 60 Hz frame", heaviestFrame,
               kFrame60 / 10, 1);
  report.Ratio("slowest first scene load (" + slowest + ") / thirty 60 Hz frames", slowestLoad, kFrame60 * 30,
               1);

  // Memory over 200 changes of scene, each run for a few frames; the first twenty fill the caches. Growth
  // is counted in the bytes the program holds on its heap, which do not move with the allocator's pages.
  World world{WorldOptions{}};
  constexpr int kChanges = 200, kWarm = 20;
  double warm = 0, halfway = 0, warmHeap = 0;
  for (int change = 1; change <= kChanges; ++change) {
    world.LoadSceneNow(scenes[size_t(change) % scenes.size()], LoadSceneMode::Single);
    for (int i = 0; i < 5; ++i) world.RunFrame(kFrame60);
    if (change == kWarm) warm = MemoryMB("VmRSS:"), warmHeap = HeapBytes();
    if (change == (kWarm + kChanges) / 2) halfway = MemoryMB("VmRSS:");
  }
  const double after = MemoryMB("VmRSS:"), afterHeap = HeapBytes();
  report.Count("peak memory of this process over the loads and the 200 scene changes, MB",
               (long long)MemoryMB("VmHWM:"), 300);
  report.Figure("resident after 20 changes", warm, "MB");
  report.Figure("resident after 110 changes", halfway, "MB");
  report.Figure("resident after 200 changes", after, "MB");
  // Logs and caches keep a little as they go; a copy of what a scene brings that is never freed (a
  // player of a few hundred kilobytes a visit) is far more.
  const double grown = (afterHeap - warmHeap) / 1024;
  report.Figure("heap held after 20 changes", warmHeap / (1024 * 1024), "MB");
  report.Figure("heap held after 200 changes", afterHeap / (1024 * 1024), "MB");
  report.Count("heap growth from the 20th change to the 200th, KB", (long long)std::max(0.0, grown), 64);
}

const bench::Registration registration("scenes", &Run);

}  // namespace
