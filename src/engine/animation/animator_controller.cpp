/*
 * Builds an AnimatorController from a parsed data document and registers the loader that does so
 * for asset files. FromData reads the parameters first, because ReadCondition turns parameter
 * names into indices by asking the half-built controller. Layers follow, either as a list or as a
 * single one written at the root. Within a layer the states are read before the transition targets
 * are looked up, so a transition may name a state written further down. A fault is thrown at the
 * node that caused it, and the unfinished controller is released as its unique_ptr unwinds.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/detail/data_values.h"
#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/world.h"
#include "engine/platform/document.h"

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Rejects a node that is not a map or holds a key outside `allowed`, so a misspelt key is reported
// rather than ignored. A key `loop` in a transition gives "unknown key loop (a transition has to,
// when, exitTime)". Missing keys go unnoticed here; callers test for the ones they need.
void CheckKeys(const DataNode& node, std::initializer_list<std::string_view> allowed, const char* what) {
  if (node.kind != DataNode::Kind::Map) throw node.Error(std::string(what) + " is a map");
  for (const auto& [key, item] : node.entries)
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string list;
      for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
      throw item.Error("unknown key " + key + " (" + what + " has " + list + ")");
    }
}

// A key left out and a key with a null value both give null, so callers need not tell them apart.
// The result points into `map` and lives no longer than it.
const DataNode* Sequence(const DataNode& map, std::string_view key) {
  const DataNode* node = map.Find(key);
  if (!node || node->IsNull()) return nullptr;
  if (node->kind != DataNode::Kind::Sequence) throw node->Error(std::string(key) + " is a list");
  return node;
}

AnimatorControllerParameter ReadParameter(const DataNode& node) {
  CheckKeys(node, {"name", "type", "default"}, "a parameter");
  AnimatorControllerParameter parameter;
  const DataNode* name = node.Find("name");
  const DataNode* type = node.Find("type");
  if (!name || !type) throw node.Error("a parameter has a name and a type");
  parameter.name = name->AsString();
  const std::string& typeName = type->AsString();
  if (typeName == "Float")
    parameter.type = ParameterType::Float;
  else if (typeName == "Int")
    parameter.type = ParameterType::Int;
  else if (typeName == "Bool")
    parameter.type = ParameterType::Bool;
  else if (typeName == "Trigger")
    parameter.type = ParameterType::Trigger;
  else
    throw type->Error("unknown parameter type " + typeName + " (Float, Int, Bool or Trigger)");
  // The type has to be settled by now, since it picks which default is filled and how the text is
  // parsed. Without this key the zero or false of the struct stays.
  if (const DataNode* value = node.Find("default")) {
    switch (parameter.type) {
      case ParameterType::Float:
        parameter.defaultFloat = value->AsFloat();
        break;
      case ParameterType::Int:
        parameter.defaultInt = value->AsInt();
        break;
      case ParameterType::Bool:
        parameter.defaultBool = value->AsBool();
        break;
      case ParameterType::Trigger:
        throw value->Error("a trigger has no default");
    }
  }
  return parameter;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

/// "Open", "!Grounded", "Speed > 0.1", "Stage == 2".
AnimatorCondition ReadCondition(const DataNode& node, const AnimatorController& controller) {
  using Mode = AnimatorCondition::Mode;
  const std::string& text = node.AsString();
  AnimatorCondition condition;
  std::string name = Trimmed(text), operand;
  static const std::pair<const char*, Mode> operators[] = {
      {"==", Mode::Equals}, {"!=", Mode::NotEqual}, {">", Mode::Greater}, {"<", Mode::Less}};
  bool compared = false;
  // The order of the table decides, not the position in the text: the first symbol found anywhere
  // splits it. "Stage == 2" gives the name "Stage", the operand "2" and Equals.
  for (const auto& [symbol, mode] : operators)
    if (size_t at = text.find(symbol); at != std::string::npos) {
      name = Trimmed(std::string_view(text).substr(0, at));
      operand = Trimmed(std::string_view(text).substr(at + std::string_view(symbol).size()));
      condition.mode = mode;
      compared = true;
      break;
    }
  // Reached with no operator in the text, so this "!" cannot be half of "!=". "!Grounded" becomes
  // the name "Grounded" with IfNot; a bare name keeps the mode If.
  if (!compared && name.starts_with('!')) {
    name = Trimmed(name.substr(1));
    condition.mode = Mode::IfNot;
  }
  condition.parameter = controller.FindParameter(name);
  if (condition.parameter < 0) throw node.Error("unknown parameter " + name);
  const ParameterType type = controller.parameters()[size_t(condition.parameter)].type;
  // The parameter's type limits the form: Int and Float need a comparison, Bool takes the plain or
  // the negated name, and Trigger takes the plain name alone, so "!Jump" throws when Jump is a
  // trigger.
  if (compared) {
    // A copy of the node carries the operand through the ordinary number parsing. Clearing
    // `quoted` makes the operand a plain scalar even where the whole condition was written in
    // quotes.
    DataNode number = node;
    number.text = operand;
    number.quoted = false;
    const bool numeric = type == ParameterType::Int || type == ParameterType::Float;
    // Int takes all four operators, Float just > and <: "Speed == 0.1" throws for a Float
    // parameter.
    const bool fits =
        type == ParameterType::Int || condition.mode == Mode::Greater || condition.mode == Mode::Less;
    if (!numeric || !fits) throw node.Error("the parameter " + name + " cannot be compared so");
    // An Int operand is parsed as a whole number before it is widened to the float threshold, so
    // the two types do not share a parser.
    condition.threshold = type == ParameterType::Int ? float(number.AsInt()) : number.AsFloat();
  } else if (type != ParameterType::Bool && !(type == ParameterType::Trigger && condition.mode == Mode::If)) {
    throw node.Error("the parameter " + name + " is compared with a number");
  }
  return condition;
}

// Leaves `destination` at 0, because the layer's states are not all known yet; ReadLayer fills it
// in afterwards. The presence of `to` is checked here, which lets ReadLayer use that node without
// a null test.
AnimatorTransition ReadTransition(const DataNode& node, const AnimatorController& controller) {
  CheckKeys(node, {"to", "when", "exitTime"}, "a transition");
  AnimatorTransition transition;
  if (!node.Find("to")) throw node.Error("a transition names the state it goes to");
  if (const DataNode* when = Sequence(node, "when"))
    for (const DataNode& item : when->items) transition.conditions.push_back(ReadCondition(item, controller));
  if (const DataNode* exitTime = node.Find("exitTime")) {
    transition.hasExitTime = true;
    transition.exitTime = exitTime->AsFloat();
    // Written as a negated >= so that NaN fails as well: comparisons with NaN are false, and a
    // plain `< 0` would let it through.
    if (!(transition.exitTime >= 0) || !std::isfinite(transition.exitTime))
      throw exitTime->Error("an exit time is 0 or more");
  }
  if (!transition.hasExitTime && transition.conditions.empty())
    throw node.Error("a transition needs a condition or an exit time");
  return transition;
}

// Makes a template behaviour from a map of exactly one entry, the type's name. The type must be
// registered, derive from StateMachineBehaviour and have a `create`; a null in place of the fields
// leaves them as created.
std::unique_ptr<StateMachineBehaviour> ReadBehaviour(const DataNode& node) {
  if (node.kind != DataNode::Kind::Map || node.entries.size() != 1)
    throw node.Error("a behaviour is written {TypeName: {field: value}}");
  const auto& [typeName, fields] = node.entries.front();
  const TypeInfo* type = TypeRegistry::instance().Find(typeName);
  if (!type || !type->IsA(TypeOf<StateMachineBehaviour>()) || !type->create)
    throw node.Error("unknown state behaviour " + typeName);
  std::unique_ptr<StateMachineBehaviour> behaviour = StateMachineBehaviour::Create(type);
  if (!fields.IsNull() && fields.kind != DataNode::Kind::Map)
    throw fields.Error("a behaviour's fields are a map");
  for (const auto& [name, value] : fields.entries) {
    const FieldInfo* field = type->FindField(name);
    if (!field) throw value.Error(typeName + " has no field " + name);
    // The setter expects a pointer to the type that owns the field, which need not be the type
    // named in the file, hence the cast. The node is read as the field's own type, not by its
    // looks.
    field->set(field->owner->cast(behaviour.get()), detail::ValueOfNodeAs(value, field->valueType));
  }
  return behaviour;
}

AnimatorStateData ReadState(const DataNode& node, const AnimatorController& controller) {
  CheckKeys(node, {"name", "clip", "speed", "transitions", "behaviours"}, "a state");
  AnimatorStateData state;
  const DataNode* name = node.Find("name");
  if (!name) throw node.Error("a state has a name");
  state.name = name->AsString();
  // A clip that is absent or null leaves the Ref unset, which is allowed; a clip that is named but
  // fails to load throws with the loader's message.
  if (const DataNode* clip = node.Find("clip"); clip && !clip->IsNull()) {
    std::string error;
    // Needs a current World. Asking for AnimationClip by type is what the static_cast below relies
    // on.
    Object* asset = World::current().LoadAsset(clip->AsString(), typeid(AnimationClip), &error);
    if (!asset) throw clip->Error(error);
    state.clip = Ref<AnimationClip>(static_cast<AnimationClip*>(asset));
  }
  if (const DataNode* speed = node.Find("speed")) {
    // Zero and negative speeds pass; infinity and NaN are refused.
    state.speed = speed->AsFloat();
    if (!std::isfinite(state.speed)) throw speed->Error("a speed is a finite number");
  }
  // One transition is stored per item, in file order. ReadLayer pairs nodes and transitions by
  // index, so skipping or sorting here would give transitions the wrong targets.
  if (const DataNode* transitions = Sequence(node, "transitions"))
    for (const DataNode& item : transitions->items)
      state.transitions.push_back(ReadTransition(item, controller));
  if (const DataNode* behaviours = Sequence(node, "behaviours"))
    for (const DataNode& item : behaviours->items) state.behaviours.push_back(ReadBehaviour(item));
  return state;
}

int FindState(const AnimatorLayerData& layer, std::string_view name) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return int(i);
  return -1;
}

// Works in two passes over the states: the first reads them, the second resolves their transitions
// by name. Keys are not checked here, since FromData has done that for both forms of a layer.
AnimatorLayerData ReadLayer(const DataNode& node, const AnimatorController& controller, std::string name) {
  AnimatorLayerData layer;
  layer.name = std::move(name);
  const DataNode* states = Sequence(node, "states");
  if (!states || states->items.empty()) throw node.Error("a layer has a list of states");
  for (const DataNode& item : states->items) {
    layer.states.push_back(ReadState(item, controller));
    // FindState returns the first match, so the state just added is found at the last index unless
    // an earlier one has its name. With Idle, Run, Idle the third sits at 2 but is found at 0, and
    // throws.
    if (FindState(layer, layer.states.back().name) != int(layer.states.size()) - 1)
      throw item.Error("a second state named " + layer.states.back().name);
  }
  auto resolve = [&](const DataNode& transitionNode, AnimatorTransition& transition) {
    const DataNode* to = transitionNode.Find("to");
    transition.destination = FindState(layer, to->AsString());
    if (transition.destination < 0)
      throw to->Error("the layer " + layer.name + " has no state " + to->AsString());
  };
  // states->items[s] is the node that layer.states[s] came from, and the transitions line up the
  // same way.
  for (size_t s = 0; s < layer.states.size(); ++s)
    if (const DataNode* transitions = Sequence(states->items[s], "transitions"))
      for (size_t t = 0; t < transitions->items.size(); ++t)
        resolve(transitions->items[t], layer.states[s].transitions[t]);
  if (const DataNode* any = Sequence(node, "anyState"))
    for (const DataNode& item : any->items) {
      layer.anyStateTransitions.push_back(ReadTransition(item, controller));
      resolve(item, layer.anyStateTransitions.back());
    }
  // Without this key defaultState stays 0, the first state, which exists because an empty list was
  // refused above.
  if (const DataNode* initial = node.Find("default")) {
    layer.defaultState = FindState(layer, initial->AsString());
    if (layer.defaultState < 0)
      throw initial->Error("the layer " + layer.name + " has no state " + initial->AsString());
  }
  return layer;
}

}  // namespace

// Defined here because the header merely forward-declares StateMachineBehaviour, and destroying
// the unique_ptrs in the states needs the complete type.
AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

// Gives the first match or -1. The index is what conditions store, so the order of parameters_
// must not change once layers are read.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return int(i);
  return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::FromData(const DataNode& root) {
  CheckKeys(root, {"name", "parameters", "layers", "states", "default", "anyState"}, "a controller");
  auto controller = std::make_unique<AnimatorController>();
  if (const DataNode* name = root.Find("name")) controller->SetName(name->AsString());
  if (const DataNode* parameters = Sequence(root, "parameters"))
    for (const DataNode& item : parameters->items) {
      controller->parameters_.push_back(ReadParameter(item));
      if (controller->FindParameter(controller->parameters_.back().name) !=
          int(controller->parameters_.size()) - 1)
        throw item.Error("a second parameter named " + controller->parameters_.back().name);
    }
  const DataNode* layers = Sequence(root, "layers");
  // The two forms exclude each other. With neither, the controller is returned without layers.
  if (layers && root.Find("states")) throw root.Error("a controller has either layers or the states of one");
  if (layers) {
    for (const DataNode& item : layers->items) {
      CheckKeys(item, {"name", "states", "default", "anyState"}, "a layer");
      const DataNode* name = item.Find("name");
      if (!name) throw item.Error("a layer has a name");
      controller->layers_.push_back(ReadLayer(item, *controller, name->AsString()));
    }
  } else if (root.Find("states")) {
    // The root node itself serves as the layer's node here, so its `states`, `default` and
    // `anyState` are read just as those of a list item would be.
    controller->layers_.push_back(ReadLayer(root, *controller, "Base Layer"));
  }
  return controller;
}

}  // namespace engine

namespace {

const engine::AssetLoaderRegistration controllerLoader(
    typeid(engine::AnimatorController), {".controller.yaml", ".yaml"},
    [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<engine::Object> {
      auto controller = engine::AnimatorController::FromData(engine::ParseDataFile(file, path));
      // A name written in the file wins; otherwise door.controller.yaml is named "door".
      if (controller->name().empty())
        controller->SetName(engine::detail::AssetNameOf(path, ".controller.yaml"));
      return controller;
    });

}  // namespace

COMPONENT(engine::AnimatorController);
COMPONENT(engine::StateMachineBehaviour);
