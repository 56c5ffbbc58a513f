// The story scenes drawn, as the window draws them at 1280x720 on this machine's graphics: a frame of the
// scripts and the drawing together at each quality level. What the image effects of High cost is judged
// against the same scene at Low, drawn in this run: a software renderer on a loaded machine is over a
// 60 Hz frame even at Low, but the effects must not make that more than three times as long.

#include <string>
#include <vector>

#include "bench.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/detail/render_system.h"
#include "names/keys.h"

namespace {

using namespace engine;

constexpr double kFrame60 = 1.0 / 60;

void Run(bench::Report& report) {
  // The night crossing of the start is left out: a new game passes through it at once.
  const std::vector<std::string> scenes = {"Landing", "ReedMarsh", "Mill",     "LockHouse", "KnobRoom",
                                           "Rapids",  "LampTower", "Crossing", "Epilogue"};
  const char* levels[] = {"Low", "Medium", "High"};
  std::vector<double> low(scenes.size());
  double heaviest = 0;
  std::string heaviestScene;
  for (int level = 0; level < 3; ++level) {
    for (size_t index = 0; index < scenes.size(); ++index) {
      const std::string& scene = scenes[index];
      World world{WorldOptions{}};
      std::string reason;
      RenderSystem& drawing = RenderSystem::Of(world);
      if (!drawing.EnsureContext(&reason)) {
        report.Count("drawing without a graphics context (" + reason + ")", 1, 0);
        return;
      }
      // Entered as a new game enters it, by the night crossing and the landing, at the level stored before;
      // the effects switch themselves as the scene starts.
      PlayerPrefs::SetInt(names::QualityLevel, level);
      world.LoadSceneNow("FaderRepeatScene", LoadSceneMode::Single);
      for (int i = 0; i < 300; ++i) world.RunFrame(kFrame60);
      if (scene != "Landing") world.LoadSceneNow(scene, LoadSceneMode::Single);
      for (int i = 0; i < 120; ++i) world.RunFrame(kFrame60);
      const double frame = bench::SecondsPerCall(
          20,
          [&] {
            world.RunFrame(kFrame60);
            world.Draw();
            drawing.ReadScreen();  // waits for the drawing to finish
          },
          3);
      report.Figure(scene + " at " + levels[level] + ": a drawn frame", frame * 1000, "ms");
      if (level == 0) low[index] = frame;
      if (level == 2 && frame / low[index] > heaviest) heaviest = frame / low[index], heaviestScene = scene;
    }
  }
  report.Ratio("drawn frame at High / at Low, the costliest effects (" + heaviestScene + ")", heaviest, 1, 3);
}

const bench::Registration registration("drawn", &Run);

}  // namespace
