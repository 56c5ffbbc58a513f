#pragma once
// EngineSystem: how a back-end (physics, drawing, sound, animation, UI) plugs into the frame.
// Each back-end registers a factory once; every world makes its own instance, so that nothing of
// one world's physics or sound survives into the next.

#include <functional>
#include <memory>

namespace engine {

class Component;
class GameObject;
class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  /// At the start of every frame, before the input fed since the last one is latched: devices that feed
  /// InputFeed do it here, so that Input sees them in this frame.
  virtual void BeginFrame() {}
  /// After FixedUpdate: advance the simulation by `step` seconds and send its contacts.
  virtual void FixedStep(float /*step*/) {}
  /// The input phase: devices and kits that read the state the window fed.
  virtual void Input() {}
  /// Pointer and navigation events of the UI.
  virtual void UiEvents() {}
  /// After the coroutines: advance animators, clips and skeletons.
  virtual void Animate() {}
  /// After LateUpdate.
  virtual void Cameras() {}
  /// Around each of the two OnGUI passes; only the second one draws.
  virtual void BeginGuiPass(bool /*drawing*/) {}
  virtual void EndGuiPass(bool /*drawing*/) {}
  /// Draws the frame; only with a display or for a screenshot.
  virtual void Draw() {}
  /// Every frame after drawing, also without a display (sound is mixed here).
  virtual void EndFrame() {}
  /// A component is about to be freed; drop anything that points at it.
  virtual void ComponentDestroyed(Component* /*component*/) {}
};

/// Registers a back-end; `order` sorts systems within a phase.
struct EngineSystemRegistration {
  EngineSystemRegistration(int order, std::function<std::unique_ptr<EngineSystem>(World&)> make);
};

}  // namespace engine
