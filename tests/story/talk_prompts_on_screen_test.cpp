// Every talk prompt of every story scene as the player meets it, on a 4:3 screen, a 16:9 one and a wide
// phone's: with the player standing in the zone and the view settled, the prompt lies on the screen and
// clear of the hearts, the pause button, the item bar and the eye button. The scenes are the shipped ones,
// entered as a new game enters them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/script_fields.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/math/rect.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "engine/ui/screen_rect.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "state/progress_store.h"

namespace {

struct Shape {
  int width, height;
};

const Shape kShapes[] = {{1024, 768}, {1280, 720}, {2340, 1080}};
const char* const kScenes[] = {"Landing",  "ReedMarsh", "Mill",      "LockHouse",
                               "KnobRoom", "Rapids",    "LampTower", "Crossing"};
const char* const kHud[] = {"HealthIcon1", "HealthIcon2", "HealthIcon3",
                            "PauseButton", "ItemBar",     "ViewButton"};

std::string Describe(const Rect& rect) {
  return "(" + std::to_string(int(rect.xMin())) + ".." + std::to_string(int(rect.xMax())) + ", " +
         std::to_string(int(rect.yMin())) + ".." + std::to_string(int(rect.yMax())) + ")";
}

class TalkPrompts : public testing::TestWithParam<Shape> {};

/// Opens a zone's progress gates, as the story opens them before the player may talk there.
void OpenGates(player::CameraTakeover& zone, state::ProgressStore& store) {
  if (!zone.gateKey1.empty()) store.SetInt(zone.gateKey1, zone.gateValue1);
  if (!zone.gateKey3.empty()) store.SetInt(zone.gateKey3, zone.gateValue3);
  zone.ApplyProgressGate();
}

/// Reads to its end a page that the way into the zone opened (a checkpoint's, a hint's), as a player
/// would, by the space bar.
void ReadThrough(engine::World& world, player::PlayerController& player) {
  for (int page = 0; page < 30 && player.levelInputBlock; ++page) {
    engine::InputFeed::KeyDown(KeyCode::Space);
    world.RunFor(2.0 / 60);
    engine::InputFeed::KeyUp(KeyCode::Space);
    world.RunFor(1.2);
  }
}

/// Brings the player, half a unit a frame, to the floor of the zone's trigger under its middle, as the
/// follow sees a walk there, and lets the view settle.
void StandIn(engine::World& world, player::CameraTakeover& zone, player::PlayerController& player) {
  const Bounds trigger = zone.GetComponent<Collider>()->bounds();
  const Vector3 from = player.transform()->position();
  const Vector3 to(trigger.center.x, trigger.min().y + 0.05f, 9);
  const int steps = Mathf::CeilToInt(Vector3::Distance(from, to) / 0.5f);
  // A little above the floor, over gaps and water on the way.
  for (int step = 1; step <= steps; ++step) {
    const Vector3 at = Vector3::Lerp(from, to, float(step) / float(steps));
    player.transform()->SetPosition(step < steps ? at + Vector3(0, 1.5f, 0) : at);
    player.GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    world.RunFrame(1.0 / 60);
  }
  world.RunFor(1);
  ReadThrough(world, player);
  world.RunFor(6);
}

TEST_P(TalkPrompts, LieOnScreenClearOfTheHud) {
  const Shape shape = GetParam();
  engine::WorldOptions options;
  options.width = shape.width;
  options.height = shape.height;
  engine::World world(options);
  ASSERT_TRUE(world.LoadSceneNow("FaderRepeatScene", engine::LoadSceneMode::Single));
  world.RunFor(4);
  ASSERT_TRUE(world.Find("Landing", false)) << "a new game reaches the landing";

  Ref<player::PlayerController> player =
      Ref<GameObject>(world.Find("PlayerObject", false))->GetComponent<player::PlayerController>();
  std::vector<std::string> faults;
  int prompts = 0;
  for (const char* scene : kScenes) {
    if (std::string(scene) != "Landing") {
      player->transform()->SetPosition(Vector3(-8, 0.05f, 9));  // where the scenes are entered
      // Entered as an exit enters it: the screen cover's door expects the scene and uncovers it.
      Ref<Component> door = Ref<GameObject>(world.Find("OverlayObject", true))->GetComponent("SceneExitDoor");
      SetScriptField(door, "targetScene", Value(std::string(scene)));
      ASSERT_TRUE(world.LoadSceneNow(scene, engine::LoadSceneMode::Single)) << scene;
      world.RunFor(2);
    }
    // From the way in on the left, from which the zones follow one another.
    player->transform()->SetPosition(Vector3(-8, 0.05f, 9));
    world.RunFor(3);
    for (const Ref<player::CameraTakeover>& zone : world.FindObjectsOfType<player::CameraTakeover>()) {
      if (!zone->companionTarget || !zone->indicator) continue;  // no prompt: a page or a hint
      OpenGates(*zone, *player->store);
      StandIn(world, *zone, *player);
      if (!zone) continue;  // a zone that closes for good once passed (a page read once)
      const std::string where = std::string(scene) + " " + zone->name() + ": ";
      if (!zone->indicatorShown) {
        faults.push_back(where + "no prompt with the player in the zone");
        continue;
      }
      ++prompts;
      Ref<Camera> camera = Camera::main();
      const Bounds bounds = zone->indicator->GetComponent<Renderer>()->bounds();
      const Vector3 low = camera->WorldToScreenPoint(bounds.min());
      const Vector3 high = camera->WorldToScreenPoint(bounds.max());
      const Rect prompt = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
      const Rect screen(0, 0, float(shape.width), float(shape.height));
      if (prompt.xMin() < 0 || prompt.yMin() < 0 || prompt.xMax() > screen.xMax() ||
          prompt.yMax() > screen.yMax())
        faults.push_back(where + "prompt " + Describe(prompt) + " runs off the screen");
      for (const char* part : kHud) {
        Rect rect;
        ASSERT_TRUE(
            engine::UiScreenRect(*world.Find(std::string("PersistentRoot/Hud/") + part, true), &rect));
        if (prompt.Overlaps(rect))
          faults.push_back(where + "prompt " + Describe(prompt) + " under " + part + " " + Describe(rect));
      }
    }
  }
  EXPECT_GE(prompts, 20) << "the scenes' talk zones were reached";
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << shape.width << "x" << shape.height << ":\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, TalkPrompts, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
