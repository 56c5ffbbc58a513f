#pragma once
// Animator: plays the states of an AnimatorController on its object, moved along by parameters,
// triggers and exit times, layer over layer; with root motion it reports the keyed travel as
// `deltaPosition` and lets OnAnimatorMove use it.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/detail/animated.h"
#include "engine/math/vector.h"

namespace engine {

namespace detail {
class ClipBinding;
}

/// What a layer plays now.
struct AnimatorStateInfo {
  std::string name;      ///< the state's own name
  std::string fullPath;  ///< "Layer.State"
  /// Seconds played over the state's length; it counts on past 1 (a loop's whole part counts loops).
  float normalizedTime = 0;
  float length = 0;  ///< seconds of the state's clip
  float speed = 1;
  bool loop = false;

  /// True when `name` is the state's name or its full path.
  bool IsName(std::string_view stateName) const {
    return !name.empty() && (stateName == name || stateName == fullPath);
  }
};

class Animator : public detail::Animated {
 public:
  Animator();
  ~Animator() override;

  Ref<AnimatorController> runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(Ref<AnimatorController> controller);
  /// Multiplies every state's speed; 0 holds, below 0 plays backward.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  /// With root motion the root-position keys move the object by `deltaPosition` instead of being written.
  bool applyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  /// The world-space travel of the last evaluation's root motion.
  Vector3 deltaPosition() const { return deltaPosition_; }
  int layerCount() const;

  /// Goes to the state at once; what already plays goes on. Layer -1 is the first layer that has it.
  void Play(std::string_view stateName, int layer = -1);
  /// Goes to the state at `normalizedTime` (1 shows its end), restarting what already plays, and shows
  /// it at once.
  void Play(std::string_view stateName, int layer, float normalizedTime);

  // By name also for messages, scene events and the replay tool.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  /// Moves the parameter toward `value` as a critically damped spring of about `dampTime` seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  /// A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  void OnEnable();
  void OnDisable();
  void Advance(float deltaTime) override;

 private:
  struct StateRuntime;
  struct Layer;
  struct Parameter;
  struct StateCallback;

  void Build();
  void EnsureBuilt() const;
  void Reset();
  /// The parameter of that name and type (a read of a bool also takes a trigger); a warning when none.
  Parameter* FindParameter(std::string_view name, AnimatorControllerParameterType type);
  const Parameter* FindParameter(std::string_view name, AnimatorControllerParameterType type,
                                 bool orTrigger = false) const;
  void Enter(int layer, int state, double time);
  void Leave(int layer);
  AnimatorStateInfo InfoOf(int layer) const;
  bool TryTransition(int layer, double fromNormalized, double toNormalized, bool fresh);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void ShowPose();
  bool RootMotionHandled() const;
  void RunStateCallbacks();
  float LengthOf(const Layer& layer, int state) const;
  bool Locate(std::string_view stateName, int layer, int* foundLayer, int* foundState) const;

  Ref<AnimatorController> controller_;
  float speed_ = 1;
  bool applyRootMotion_ = false;
  Vector3 deltaPosition_ = Vector3::zero;

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  /// Exits and enters waiting for the animation phase, which runs them after the frame's pose.
  std::vector<StateCallback> callbacks_;
  bool built_ = false;
};

/// A script attached to animator states in a controller file. The engine calls it as its state is entered,
/// evaluated and left; each Animator has its own copy.
class StateMachineBehaviour : public Object {
 public:
  virtual void OnStateEnter(Ref<Animator> animator, AnimatorStateInfo stateInfo, int layerIndex);
  virtual void OnStateUpdate(Ref<Animator> animator, AnimatorStateInfo stateInfo, int layerIndex);
  virtual void OnStateExit(Ref<Animator> animator, AnimatorStateInfo stateInfo, int layerIndex);

  const TypeInfo* type() const override { return type_; }
  /// A fresh behaviour of a registered type (for the engine); a copy of `source`'s fields when given.
  static std::unique_ptr<StateMachineBehaviour> Create(const TypeInfo* type,
                                                       const StateMachineBehaviour* source = nullptr);

 private:
  const TypeInfo* type_ = nullptr;
};

}  // namespace engine
