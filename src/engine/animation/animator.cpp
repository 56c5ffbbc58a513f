/*
 * Moves an animator through the states of its controller. Advance steps the layers' clocks,
 * gathers the clip events and root travel of the step, tries transitions and writes the pose. Only
 * then do root motion, the gathered events and the state callbacks run, in that order, since they
 * call scripts that may change the animator. The runtime lists are built on first need, hold raw
 * pointers into the controller's data and share its indices. Leave and Enter only queue callbacks,
 * so those of a Play also wait for RunStateCallbacks at the end of Advance.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/detail/clip_binding.h"
#include "engine/animation/detail/timeline.h"
#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/platform/debug.h"

namespace engine {

using ParameterType = AnimatorControllerParameterType;

struct Animator::Parameter {
  const AnimatorControllerParameter* data = nullptr;
  // An Int is kept as a float, so whole numbers are exact only up to 16,777,216 either way.
  float number = 0;    ///< a Float's value, or an Int's
  bool flag = false;   ///< a Bool's or a Trigger's
  float velocity = 0;  ///< of the damped approach of a Float
};

struct Animator::StateRuntime {
  // Null until the state is first posed or asked for root travel; then kept until the next Build.
  std::unique_ptr<detail::ClipBinding> binding;
  // This animator's own copies, in the order of the controller's list, so scripts may keep data
  // per animator.
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

struct Animator::Layer {
  const AnimatorLayerData* data = nullptr;
  std::vector<StateRuntime> states;
  // Index into both `states` and `data->states`; below 0 no state plays, and evaluation skips the
  // layer.
  int current = -1;
  double time = 0;    ///< seconds played in the current state, every speed applied; it goes on past the end
  bool fresh = true;  ///< the state's start is still to be played through (its events at 0 to come)
};

struct Animator::StateCallback {
  enum class Kind { Exit, Enter } kind;
  int layer, state;
  // Taken when the callback is queued, so an exit still describes the state that was left after
  // the layer has moved on.
  AnimatorStateInfo info;
};

// Defined here, as is the destructor, because the vectors' element types are incomplete in the
// header.
Animator::Animator() = default;

Animator::~Animator() = default;

// Drops everything that points into the old controller; the next EnsureBuilt builds anew. Setting
// the same controller again therefore also restarts it, with no exit callbacks for the states that
// played.
void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> controller) {
  controller_ = controller;
  built_ = false;
  layers_.clear();
  parameters_.clear();
}

int Animator::layerCount() const {
  EnsureBuilt();
  return int(layers_.size());
}

void Animator::EnsureBuilt() const {
  // The cast lets const getters build on first use.
  if (!built_) const_cast<Animator*>(this)->Build();
}

void Animator::Build() {
  // Set before the check for a controller, so that an animator without one is not built again at
  // each call.
  built_ = true;
  layers_.clear();
  parameters_.clear();
  const AnimatorController* controller = controller_.Get();
  if (!controller) return;
  // The order must stay that of the controller, as conditions name their parameter by index.
  for (const AnimatorControllerParameter& data : controller->parameters()) parameters_.push_back({&data});
  for (const AnimatorLayerData& data : controller->layers()) {
    Layer& layer = layers_.emplace_back();
    layer.data = &data;
    for (const AnimatorStateData& state : data.states) {
      StateRuntime& runtime = layer.states.emplace_back();
      for (const auto& source : state.behaviours)
        runtime.behaviours.push_back(StateMachineBehaviour::Create(source->type(), source.get()));
    }
  }
  // Needs the complete lists: it fills in the default values and enters each layer's default
  // state.
  Reset();
}

// Returns to the defaults without Leave: callbacks still waiting are dropped and no exits are
// queued, only the enters of the default states.
void Animator::Reset() {
  callbacks_.clear();
  deltaPosition_ = Vector3::zero;
  for (Parameter& parameter : parameters_) {
    parameter.number = parameter.data->type == ParameterType::Int ? float(parameter.data->defaultInt)
                                                                  : parameter.data->defaultFloat;
    parameter.flag = parameter.data->type == ParameterType::Bool && parameter.data->defaultBool;
    parameter.velocity = 0;
  }
  for (size_t i = 0; i < layers_.size(); ++i) {
    layers_[i].current = -1;
    Enter(int(i), layers_[i].data->defaultState, 0);
  }
}

// InfoOf and Advance divide by the result, so it must not be 0. A one-pose clip at 60 frames a
// second gives 1/60 s. `state` must be a valid index.
float Animator::LengthOf(const Layer& layer, int state) const {
  const AnimationClip* clip = layer.data->states[size_t(state)].clip.Get();
  if (!clip) return 1.0f;  // a state without a clip counts a second a round
  // A clip of one pose lasts a frame, so that exit times still pass.
  return clip->length() > 0 ? clip->length() : 1.0f / clip->frameRate();
}

AnimatorStateInfo Animator::InfoOf(int index) const {
  AnimatorStateInfo info;
  const Layer& layer = layers_[size_t(index)];
  // The default info has an empty name, so its IsName is false for any argument.
  if (layer.current < 0) return info;
  const AnimatorStateData& state = layer.data->states[size_t(layer.current)];
  info.name = state.name;
  info.fullPath = layer.data->name + "." + state.name;
  info.length = LengthOf(layer, layer.current);
  // Not wrapped: 3 s played of a 2 s clip give 1.5, in the second round.
  info.normalizedTime = float(layer.time / info.length);
  info.speed = state.speed;
  info.loop = state.clip && state.clip->isLooping();
  return info;
}

// Must come before Enter, while `current` and `time` still belong to the state being left.
void Animator::Leave(int index) {
  Layer& layer = layers_[size_t(index)];
  if (layer.current >= 0)
    callbacks_.push_back({StateCallback::Kind::Exit, index, layer.current, InfoOf(index)});
}

void Animator::Enter(int index, int state, double time) {
  Layer& layer = layers_[size_t(index)];
  layer.current = state;
  layer.time = time;
  // Only a start at exactly 0 counts as fresh; a state entered midway has its beginning behind it.
  layer.fresh = time == 0;
  // Queued after the fields are set, so that the info describes the new state.
  callbacks_.push_back({StateCallback::Kind::Enter, index, state, InfoOf(index)});
}

bool Animator::Locate(std::string_view stateName, int layer, int* foundLayer, int* foundState) const {
  // "Layer.State" names a state of that layer; a bare name is looked for in the given layer, or in all.
  std::string_view layerName, name = stateName;
  // Splits at the first dot: "Base.Run" asks for Run in layer Base, "A.B.C" for "B.C" in A. The
  // comparison with the whole `stateName` below still finds a state whose own name has a dot.
  if (size_t dot = stateName.find('.'); dot != std::string_view::npos) {
    layerName = stateName.substr(0, dot);
    name = stateName.substr(dot + 1);
  }
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (layer >= 0 && int(l) != layer) continue;
    const AnimatorLayerData& data = *layers_[l].data;
    for (size_t s = 0; s < data.states.size(); ++s)
      if ((data.states[s].name == name && (layerName.empty() || layerName == data.name)) ||
          data.states[s].name == stateName) {
        *foundLayer = int(l);
        *foundState = int(s);
        return true;
      }
  }
  // The local `name` hides the method, hence `this->`. The two results are left untouched on
  // failure.
  Debug::LogWarning("The Animator of \"" + this->name() + "\" has no state " + std::string(stateName) +
                    (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
  return false;
}

void Animator::Play(std::string_view stateName, int layer) {
  EnsureBuilt();
  int l = 0, s = 0;
  if (!Locate(stateName, layer, &l, &s)) return;
  // Makes it harmless to call this every frame: no restart and no callbacks while the state
  // already plays.
  if (layers_[size_t(l)].current == s) return;
  Leave(l);
  Enter(l, s, 0);
  // Poses the object now rather than at the next Advance; the queued callbacks still wait for
  // that.
  ShowPose();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureBuilt();
  int l = 0, s = 0;
  if (!Locate(stateName, layer, &l, &s)) return;
  Leave(l);
  // The share is of the target state's length: 0.5 of a 2 s clip starts at 1 s. Replaying the
  // current state queues both its exit and its enter.
  Enter(l, s, double(normalizedTime) * LengthOf(layers_[size_t(l)], s));
  ShowPose();
}

// ---- Parameters --------------------------------------------------------------------------------------

const Animator::Parameter* Animator::FindParameter(std::string_view name, ParameterType type,
                                                   bool orTrigger) const {
  EnsureBuilt();
  if (!controller_) {
    Debug::LogWarning("The Animator of \"" + this->name() + "\" has no controller, so no parameter " +
                      std::string(name));
    return nullptr;
  }
  for (const Parameter& parameter : parameters_)
    if (parameter.data->name == name) {
      const ParameterType found = parameter.data->type;
      if (found == type || (orTrigger && found == ParameterType::Trigger)) return &parameter;
      // A parameter of the right name but another type gets the same warning as a missing one.
      break;
    }
  Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.");
  return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, ParameterType type) {
  // Leaves `orTrigger` false, so SetBool cannot set a trigger although GetBool can read one.
  return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* parameter = FindParameter(name, ParameterType::Bool)) parameter->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = FindParameter(name, ParameterType::Bool, true);
  return parameter && parameter->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* parameter = FindParameter(name, ParameterType::Int)) parameter->number = float(value);
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = FindParameter(name, ParameterType::Int);
  return parameter ? Mathf::ToInt(parameter->number) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* parameter = FindParameter(name, ParameterType::Float)) {
    parameter->number = value;
    // Otherwise a later damped SetFloat would start with the speed of an approach that this value
    // has cut short.
    parameter->velocity = 0;
  }
}

// Each call makes one step of `deltaTime`, and the speed is kept in `velocity` between calls, so
// it has to be called every frame until the value arrives.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (Parameter* parameter = FindParameter(name, ParameterType::Float))
    parameter->number = Mathf::SmoothDamp(parameter->number, value, parameter->velocity, dampTime,
                                          Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = FindParameter(name, ParameterType::Float);
  return parameter ? parameter->number : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* parameter = FindParameter(name, ParameterType::Trigger)) parameter->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* parameter = FindParameter(name, ParameterType::Trigger)) parameter->flag = false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureBuilt();
  if (layer < 0 || layer >= int(layers_.size())) {
    // Without a controller there are no layers to name, so the default info is returned silently.
    if (controller_)
      Debug::LogWarning("The Animator of \"" + name() + "\" has no layer " + std::to_string(layer));
    return {};
  }
  return InfoOf(layer);
}

// ---- Evaluation --------------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  using Mode = AnimatorCondition::Mode;
  // All conditions must hold; an empty list holds, which leaves the decision to the exit time.
  for (const AnimatorCondition& condition : transition.conditions) {
    const Parameter& parameter = parameters_[size_t(condition.parameter)];
    bool holds = false;
    switch (condition.mode) {
      case Mode::If:
        // Bools and triggers share `flag`, so this mode serves both.
        holds = parameter.flag;
        break;
      case Mode::IfNot:
        holds = !parameter.flag;
        break;
      case Mode::Greater:
        holds = parameter.number > condition.threshold;
        break;
      case Mode::Less:
        holds = parameter.number < condition.threshold;
        break;
      case Mode::Equals:
        holds = parameter.number == condition.threshold;
        break;
      case Mode::NotEqual:
        holds = parameter.number != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes at most one transition and returns whether it did. `from` and `to` are in rounds of the
// current state, not seconds, to compare with exit times.
bool Animator::TryTransition(int index, double from, double to, bool fresh) {
  Layer& layer = layers_[size_t(index)];
  const AnimatorStateData& state = layer.data->states[size_t(layer.current)];
  const bool looping = state.clip && state.clip->isLooping();
  auto exitReached = [&](const AnimatorTransition& transition) {
    if (!transition.hasExitTime) return true;
    const double exit = transition.exitTime;
    // A loop passes an exit time below 1 once a round; otherwise the time is reached once and stays so.
    if (!looping || exit >= 1) return to >= exit;
    // Played backward, a loop does not pass exit times below 1.
    if (to < from) return false;
    // The latest passing of the exit time at or before `to`. With exit 0.75, a step from 1.6 to
    // 1.8 gives 1.75, which lies inside the step; from 1.8 to 1.9 it is 1.75 again, already
    // behind. `from` itself counts only for a fresh state, so an exit time of 0 is met on the
    // first step.
    const double round = std::floor(to - exit) + exit;
    return round <= to && (round > from || (fresh && round == from));
  };
  auto tryOne = [&](const AnimatorTransition& transition, bool fromAny) {
    // Without this, a condition that stays true would restart its destination every frame. A
    // state's own transitions may lead back to itself.
    if (fromAny && transition.destination == layer.current) return false;
    if (!exitReached(transition) || !ConditionsHold(transition)) return false;
    // Triggers are used up only once the transition is certain. Layers run in order, so a trigger
    // taken by one layer is already unset for those after it.
    for (const AnimatorCondition& condition : transition.conditions) {
      Parameter& parameter = parameters_[size_t(condition.parameter)];
      if (parameter.data->type == ParameterType::Trigger) parameter.flag = false;
    }
    Leave(index);
    // Time beyond the exit is not carried over: leaving a 1 s clip at 1.01 s starts the next state
    // at 0, not 0.01.
    Enter(index, transition.destination, 0);
    return true;
  };
  // Transitions from any state go before the state's own; within a list the first that passes
  // wins.
  for (const AnimatorTransition& transition : layer.data->anyStateTransitions)
    if (tryOne(transition, true)) return true;
  for (const AnimatorTransition& transition : state.transitions)
    if (tryOne(transition, false)) return true;
  return false;
}

// True if a component of this object handles OnAnimatorMove; the handler then decides how the
// object moves.
bool Animator::RootMotionHandled() const {
  for (Component* component : gameObject()->components())
    if (component->type() && component->type()->HasHandler(Handler::OnAnimatorMove)) return true;
  return false;
}

void Animator::ShowPose() {
  // The root's keyed position is left out of the pose when root motion or a handler uses it as
  // travel instead.
  const bool skipRoot = applyRootMotion_ || RootMotionHandled();
  for (Layer& layer : layers_) {
    if (layer.current < 0) continue;
    const AnimatorStateData& state = layer.data->states[size_t(layer.current)];
    if (!state.clip) continue;
    StateRuntime& runtime = layer.states[size_t(layer.current)];
    if (!runtime.binding)
      runtime.binding = std::make_unique<detail::ClipBinding>(state.clip.Get(), gameObject().Get());
    // `layer.time` is never wrapped, so LocalTime needs the length and the wrap mode to place it
    // in the clip.
    const float length = LengthOf(layer, layer.current);
    runtime.binding->Sample(detail::LocalTime(layer.time, length, detail::PlaybackOf(state.clip->wrapMode())),
                            skipRoot);
  }
}

void Animator::Advance(float deltaTime) {
  EnsureBuilt();
  // With a deltaTime of 0.1, an animator speed of 2 and a state speed of 0.5, the state moves on
  // by 0.1 s.
  const double step = double(deltaTime) * speed_;
  // Events are noted here and sent after the loop, because a receiver may call Play or change the
  // controller while `layers_` is being walked. The Ref and index do not depend on the layer's
  // state afterwards.
  struct Crossed {
    Ref<AnimationClip> clip;
    size_t index;
  };
  std::vector<Crossed> crossed;
  Vector3 travel = Vector3::zero;
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& layer = layers_[i];
    if (layer.current < 0) continue;
    const AnimatorStateData& state = layer.data->states[size_t(layer.current)];
    const float length = LengthOf(layer, layer.current);
    const double from = layer.time;
    const double to = from + step * state.speed;
    const bool fresh = layer.fresh;
    // Both fields are written before TryTransition: its exit info shows the time reached, and its
    // Enter may set them again for the new state.
    layer.time = to;
    layer.fresh = false;
    if (const AnimationClip* clip = state.clip.Get()) {
      const detail::Playback playback = detail::PlaybackOf(clip->wrapMode());
      detail::ForEachCrossing(clip->eventTimes(), length, playback, from, to, fresh, [&](size_t e) {
        crossed.push_back({state.clip, e});
      });
      // The highest layer that keys the root's position moves it.
      if (clip->keysRootPosition()) {
        StateRuntime& runtime = layer.states[size_t(layer.current)];
        if (!runtime.binding)
          runtime.binding = std::make_unique<detail::ClipBinding>(clip, gameObject().Get());
        // Assigned, not added, so a higher layer replaces the travel of a lower one. It is taken
        // before the transition and so belongs to the state that played during this step.
        travel = runtime.binding->RootTravel(to, length, playback) -
                 runtime.binding->RootTravel(from, length, playback);
      }
    }
    TryTransition(int(i), from / length, to / length, fresh);
  }
  ShowPose();

  Ref<Transform> transform = this->transform();
  // Set before OnAnimatorMove is called, so that the handler can read it. When neither a handler
  // nor applyRootMotion is there, the pose has written the root position itself and the travel is
  // only reported.
  deltaPosition_ = transform->TransformVector(travel);
  if (RootMotionHandled())
    World::current().CallOnObject(gameObject().Get(), Handler::OnAnimatorMove);
  else if (applyRootMotion_ && deltaPosition_ != Vector3::zero)
    transform->SetPosition(transform->position() + deltaPosition_);

  GameObject* object = gameObject().Get();
  for (const Crossed& event : crossed) {
    // Asked before each event, as a receiver may disable the animator; the events left are then
    // dropped.
    if (!object || !isActiveAndEnabled()) break;
    const ClipEvent& data = event.clip->events()[event.index];
    if (!World::current().SendMessage(object, data.functionName, &data.argument))
      Debug::LogError("The event " + data.functionName + " of the clip " + event.clip->name() + " on \"" +
                      name() + "\" has no receiver");
  }
  RunStateCallbacks();
}

void Animator::RunStateCallbacks() {
  // Tells the loops below whether a callback has destroyed this animator.
  Ref<Animator> self(this);
  // Callbacks may play states and queue more; those wait for the next frame.
  std::vector<StateCallback> callbacks;
  callbacks.swap(callbacks_);
  // A callback may give the animator another controller: each behaviour is looked up afresh.
  auto behaviourAt = [this](int layer, int state, size_t index) -> StateMachineBehaviour* {
    // A state of -1 becomes a huge size_t and fails this check too.
    if (size_t(layer) >= layers_.size() || size_t(state) >= layers_[size_t(layer)].states.size())
      return nullptr;
    auto& behaviours = layers_[size_t(layer)].states[size_t(state)].behaviours;
    return index < behaviours.size() ? behaviours[index].get() : nullptr;
  };
  for (const StateCallback& callback : callbacks) {
    const bool enter = callback.kind == StateCallback::Kind::Enter;
    // Goes on until `behaviourAt` returns null, since the list may change during a call.
    for (size_t b = 0; self; ++b) {
      StateMachineBehaviour* behaviour = behaviourAt(callback.layer, callback.state, b);
      if (!behaviour) break;
      World::current().Guarded(this, enter ? "OnStateEnter" : "OnStateExit", [&] {
        if (enter)
          behaviour->OnStateEnter(self, callback.info, callback.layer);
        else
          behaviour->OnStateExit(self, callback.info, callback.layer);
      });
    }
  }
  // Updates follow the queued callbacks, so a state entered by a transition in this Advance gets
  // OnStateEnter first, then OnStateUpdate in the same frame.
  for (size_t i = 0; i < layers_.size() && self; ++i)
    for (size_t b = 0; self && i < layers_.size(); ++b) {
      StateMachineBehaviour* behaviour = behaviourAt(int(i), layers_[i].current, b);
      if (!behaviour) break;
      World::current().Guarded(this, "OnStateUpdate",
                               [&] { behaviour->OnStateUpdate(self, InfoOf(int(i)), int(i)); });
    }
}

void Animator::OnEnable() {
  // A first enable queues the enter callbacks of the default states; enabling again after a pause
  // finds everything built and plays on.
  EnsureBuilt();
  JoinAnimation();
}

void Animator::OnDisable() {
  LeaveAnimation();
  if (!gameObject()->activeInHierarchy()) Reset();  // hiding resets; disabling only pauses
}

// `type` must be the registered type of a StateMachineBehaviour.
std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const TypeInfo* type,
                                                                     const StateMachineBehaviour* source) {
  std::unique_ptr<StateMachineBehaviour> behaviour(dynamic_cast<StateMachineBehaviour*>(type->create()));
  // type() returns this field, so it has to be set by hand for each new behaviour.
  behaviour->type_ = type;
  if (source)
    for (const FieldInfo* field : type->AllFields())
      field->copy(field->owner->cast(behaviour.get()),
                  field->owner->cast(const_cast<StateMachineBehaviour*>(source)), RefRemap());
  return behaviour;
}

// The three defaults do nothing, so a script overrides only those it needs.
void StateMachineBehaviour::OnStateEnter(Ref<Animator>, AnimatorStateInfo, int) {}
void StateMachineBehaviour::OnStateUpdate(Ref<Animator>, AnimatorStateInfo, int) {}
void StateMachineBehaviour::OnStateExit(Ref<Animator>, AnimatorStateInfo, int) {}

}  // namespace engine

// Makes these members reachable by name. `deltaPosition` and `layerCount` have no setter, so they
// are read-only; the overloaded SetFloat and Play are not among the operations.
COMPONENT(engine::Animator,
          PROPERTIES((controller, runtimeAnimatorController, SetRuntimeAnimatorController),
                     (speed, speed, SetSpeed), (applyRootMotion, applyRootMotion, SetApplyRootMotion),
                     (deltaPosition, deltaPosition), (layerCount, layerCount)),
          OPERATIONS(SetBool, GetBool, SetInteger, GetInteger, GetFloat, SetTrigger, ResetTrigger));
