// The UI's speed: text that does not change is neither laid out nor uploaded again, so a canvas of
// standing labels costs far less a frame than the same labels rewritten every frame.

#include <memory>
#include <string>
#include <vector>

#include "bench.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "engine/ui/detail/ui_system.h"

namespace {

constexpr int kLabels = 300;

struct Hud {
  // Declared before the labels, so it is built first and destroyed last: the label references are
  // dropped while their world still exists.
  std::unique_ptr<World> world = std::make_unique<World>(WorldOptions{});
  std::vector<Ref<Text>> labels;
  Hud() {
    Ref<GameObject> canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kLabels; ++i) {
      Ref<GameObject> label = GameObject::Create("Label");
      label->transform()->SetParent(canvas->transform());
      Ref<RectTransform> rect = label->AddComponent<RectTransform>();
      // With both anchors and the pivot at zero, the position below is an offset from one corner
      // of the canvas.
      rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::zero;
      // Ten columns of 120 by 22, with integer division giving the row: label 37 lands in column
      // 7, row 3, at (840, 66).
      rect->anchoredPosition = Vector2(float(i % 10) * 120, float(i / 10) * 22);
      rect->sizeDelta = Vector2(120, 22);
      Ref<Text> text = label->AddComponent<Text>();
      text->SetText("Счёт " + std::to_string(i));
      labels.push_back(text);
    }
    // The first layout and glyph uploads happen in this frame, before Run takes its starting
    // counts; otherwise they would be charged to the unchanged labels.
    world->RunFrame(1.0 / 60);
  }
  detail::UiSystem& ui() { return *world->system<detail::UiSystem>(); }
};

void Run(bench::Report& report) {
  Hud standing;
  // The counters run on from the world's start, so only their difference across the timed frames
  // is reported.
  const int layouts = standing.ui().texts().layoutsMade();
  const int uploads = standing.ui().atlas().uploads();
  const double still = bench::SecondsPerCall(30, [&] { standing.world->RunFrame(1.0 / 60); });
  report.Count("text layouts in frames of 300 unchanged labels",
               standing.ui().texts().layoutsMade() - layouts, 0);
  report.Count("glyph atlas uploads in those frames", standing.ui().atlas().uploads() - uploads, 0);

  Hud changing;
  int frame = 0;
  const double rewritten = bench::SecondsPerCall(30, [&] {
    ++frame;
    // Label 5 reads 1005 in the first frame and 2005 in the second. As labels stay below 1000, no
    // number comes back in a later frame or on another label.
    for (size_t i = 0; i < changing.labels.size(); ++i)
      changing.labels[i]->SetText("Счёт " + std::to_string(int(i) + frame * 1000));
    changing.world->RunFrame(1.0 / 60);
  });
  report.Ratio("a frame of 300 unchanged labels / the same labels rewritten each frame", still, rewritten,
               0.7);
  report.Figure("that frame", still * 1000, "ms");
}

const bench::Registration registration("ui", &Run);

}  // namespace
