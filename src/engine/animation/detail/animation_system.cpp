// The animation phase: after the coroutines, every live animated component moves on, in the order it
// came alive.

#include <vector>

#include "engine/animation/detail/animated.h"
#include "engine/core/engine_system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::detail {

namespace {

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}

  void Join(Animated* animated) { live_.push_back(Ref<Animated>(animated)); }
  void Leave(Animated* animated) {
    for (Ref<Animated>& entry : live_)
      if (entry.Get() == animated) entry.Reset();
  }

  void Animate() override {
    const float deltaTime = Time::deltaTime();
    // Handlers called from here may bring others alive; they move from the next frame on.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
      Animated* animated = live_[i].Get();
      if (!animated || !animated->isActiveAndEnabled()) continue;
      world_.Guarded(animated, "animation", [&] { animated->Advance(deltaTime); });
    }
    std::erase_if(live_, [](const Ref<Animated>& entry) { return !entry; });
  }

 private:
  World& world_;
  std::vector<Ref<Animated>> live_;
};

const EngineSystemRegistration registration(500, [](World& world) {
  return std::make_unique<AnimationSystem>(world);
});

AnimationSystem* System() {
  World* world = World::currentOrNull();
  return world ? world->system<AnimationSystem>() : nullptr;
}

}  // namespace

void Animated::JoinAnimation() {
  if (AnimationSystem* system = System()) system->Join(this);
}

void Animated::LeaveAnimation() {
  if (AnimationSystem* system = System()) system->Leave(this);
}

}  // namespace engine::detail
