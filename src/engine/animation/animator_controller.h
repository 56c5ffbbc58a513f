#pragma once
// AnimatorController: the states an Animator moves between, layer by layer, and the parameters its
// transitions test. A controller is a data file under data/animation/ (NAME.controller.yaml).

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/platform/document_fwd.h"

namespace engine {

class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// One test of a transition, on one parameter.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = 0;  ///< index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int destination = 0;  ///< index of a state of the same layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  ///< normalised time of the source state
};

struct AnimatorStateData {
  std::string name;
  Ref<AnimationClip> clip;  ///< unset for a state that only waits
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
  /// Templates: every Animator gets copies of its own.
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorLayerData {
  std::string name;
  std::vector<AnimatorStateData> states;
  int defaultState = 0;
  /// Transitions from any state, tested before the current state's own.
  std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController : public Object {
 public:
  AnimatorController();
  ~AnimatorController() override;

  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayerData>& layers() const { return layers_; }
  int FindParameter(std::string_view name) const;

  /// Reads a controller from its data file; clips load as assets. A fault throws a DataError.
  static std::unique_ptr<AnimatorController> FromData(const DataNode& root);

 private:
  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<AnimatorLayerData> layers_;
};

}  // namespace engine
