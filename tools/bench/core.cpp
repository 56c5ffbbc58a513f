// The core's speed: scripts that run every frame, scripts that do not, and the lookups scripts make
// every frame.

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench.h"
#include "engine/script.h"

namespace {

class BenchMover : public MonoBehaviour {
 public:
  void Update() { transform()->SetPosition(transform()->position() + Vector3(0.001f, 0, 0)); }
};

// Has no Update, so it shows what a script costs by merely existing; `value` gives the
// GetComponent measurement something to read.
class BenchIdle : public MonoBehaviour {
 public:
  int value = 0;
};

/// The same work as BenchMover, as a plain virtual call on a plain object.
struct PlainBase {
  // Needed because the movers are deleted through pointers to this base.
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainMover : PlainBase {
  Vector3 position;
  void Update() override { position = position + Vector3(0.001f, 0, 0); }
};

// GameObject::Create names no world, so the measurements keep just one alive at a time.
std::unique_ptr<World> MakeWorld() {
  WorldOptions options;
  return std::make_unique<World>(options);
}

void Run(bench::Report& report) {
  constexpr int kScripts = 10000;
  {
    auto world = MakeWorld();
    for (int i = 0; i < kScripts; ++i) GameObject::Create("Mover")->AddComponent<BenchMover>();
    // An untimed first frame, so that the scripts' start-up stays out of the figures.
    world->RunFrame(1.0 / 60);
    std::vector<std::unique_ptr<PlainBase>> plain;
    for (int i = 0; i < kScripts; ++i) plain.push_back(std::make_unique<PlainMover>());
    // Alternate the two, so that a busy machine slows both alike; keep each one's best.
    double frame = 1e9, loop = 1e9;
    // Each round times ten calls of either side with a single inner round; the best of the ten
    // rounds is picked here instead of in SecondsPerCall.
    for (int round = 0; round < 10; ++round) {
      frame = std::min(frame, bench::SecondsPerCall(
                                  10, [&] { world->RunFrame(1.0 / 60); }, 1));
      loop = std::min(loop, bench::SecondsPerCall(
                                10,
                                [&] {
                                  for (auto& p : plain) p->Update();
                                },
                                1));
    }
    report.Ratio("a frame of 10,000 scripts moving their transforms / plain virtual loop", frame, loop, 10);
    report.Figure("that frame", frame * 1000, "ms");
  }
  {
    auto empty = MakeWorld();
    empty->RunFrame(1.0 / 60);
    const double bare = bench::SecondsPerCall(200, [&] { empty->RunFrame(1.0 / 60); });
    // The empty world goes before the full one is made.
    empty.reset();
    auto world = MakeWorld();
    for (int i = 0; i < kScripts; ++i) GameObject::Create("Idle")->AddComponent<BenchIdle>();
    world->RunFrame(1.0 / 60);
    const double idle = bench::SecondsPerCall(200, [&] { world->RunFrame(1.0 / 60); });
    // The limit lets 10,000 idle scripts add at most half an empty frame: if that takes 2
    // microseconds, 3 still pass.
    report.Ratio("a frame with 10,000 scripts without frame handlers / an empty frame", idle, bare, 1.5);
  }
  // Fills a world with `objects` objects and times both lookups in it. The one searched for is
  // created last, so a search in creation order would have to pass all the others.
  auto lookups = [](int objects, double* find, double* get) {
    auto world = MakeWorld();
    for (int i = 0; i < objects; ++i) {
      Ref<GameObject> object = GameObject::Create("Object" + std::to_string(i));
      object->AddComponent<BenchIdle>();
    }
    Ref<GameObject> player = GameObject::Create("PlayerObject");
    player->AddComponent<BenchIdle>();
    world->RunFrame(1.0 / 60);
    // Using the results keeps the compiler from dropping the lookups. Each adds 0 or 1, so the sum
    // never goes negative and nothing is printed.
    int sink = 0;
    *find = bench::SecondsPerCall(100000, [&] { sink += bool(GameObject::Find("PlayerObject")); });
    *get = bench::SecondsPerCall(100000, [&] { sink += player->GetComponent<BenchIdle>()->value; });
    if (sink < 0) std::printf("%d", sink);
  };
  double findSmall, getSmall, findLarge, getLarge;
  lookups(100, &findSmall, &getSmall);
  lookups(10000, &findLarge, &getLarge);
  // Lookups that do not depend on the number of objects give a ratio near 1; a search through them
  // all would tend towards 100, far over the limit of 2.
  report.Ratio("Find at 10,000 objects / at 100", findLarge, findSmall, 2);
  report.Ratio("GetComponent at 10,000 objects / at 100", getLarge, getSmall, 2);
}

// Constructed before main starts, so the group is already listed when main sorts the groups and
// runs them.
const bench::Registration registration("core", &Run);

}  // namespace

COMPONENT(BenchMover);
COMPONENT(BenchIdle, FIELDS(value));
