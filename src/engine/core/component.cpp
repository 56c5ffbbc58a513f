/*
 * Forwards a component's calls to its game object and a script's coroutine and timer calls to the
 * current World, which holds the state for them. Starting a coroutine by name takes two steps:
 * StartCoroutine leaves a name and an owner in the World and invokes the operation, then
 * StartReturnedCoroutine picks them up and leaves the new handle there for StartCoroutine to
 * return. The registrations at the end expose the three classes to lookup by name.
 */
#include "engine/core/component.h"

#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace engine {

// Tolerates a missing game object, unlike the forwarding methods below, which dereference the ref.
// The empty string is static because the result is a reference and must outlive the call.
const std::string& Component::name() const {
  static const std::string none;
  const GameObject* object = gameObject_.Get();
  return object ? object->name() : none;
}

void Component::SetName(std::string_view name) { gameObject_->SetName(name); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
Ref<Component> Component::GetComponent(std::string_view typeName) const {
  return gameObject_->GetComponent(typeName);
}

void Component::SendMessage(std::string_view method, const Value& argument,
                            SendMessageOptions options) const {
  gameObject_->SendMessage(method, argument, options);
}

void Component::BroadcastMessage(std::string_view method, const Value& argument,
                                 SendMessageOptions options) const {
  gameObject_->BroadcastMessage(method, argument, options);
}

// Without a world only the flag changes; the liveness behind isActiveAndEnabled stays as it was.
void Behaviour::SetEnabled(bool enabled) {
  if (World* world = World::currentOrNull())
    world->SetEnabled(this, enabled);
  else
    enabled_ = enabled;
}

CoroutineHandle MonoBehaviour::StartCoroutine(Coroutine coroutine) {
  return World::current().StartCoroutine(this, std::move(coroutine));
}

CoroutineHandle MonoBehaviour::StartCoroutine(std::string_view method, const Value& argument) {
  return StartCoroutine(Ref<Component>(this), method, argument);
}

CoroutineHandle MonoBehaviour::StartCoroutine(const Ref<Component>& script, std::string_view method,
                                              const Value& argument) {
  Component* target = script.operator->();  // an unset or destroyed script raises the null-reference error
  const OperationInfo* operation = target->type() ? target->type()->FindOperation(method) : nullptr;
  // An unknown name is logged and gives a default handle, not an exception.
  if (!operation || !operation->returnsCoroutine) {
    Log::Write(LogType::Error, "Coroutine '" + std::string(method) + "' couldn't be started: " +
                                   (target->type() ? target->type()->name : std::string("this script")) +
                                   " has no such coroutine");
    return {};
  }
  World& world = World::current();
  world.pendingCoroutineName_ = operation->name;
  world.pendingCoroutineOwner_ = this;
  const Value* args = &argument;
  try {
    // The operation expects a pointer to the class that declares it, hence the cast from
    // Component. A null argument becomes an empty argument list, so an operation can't be handed
    // an explicit null this way.
    operation->invoke(operation->owner->cast(target),
                      std::span<const Value>(args, argument.IsNull() ? 0 : 1));
  } catch (...) {
    // An operation that throws must not leave its name and owner behind for the next coroutine
    // started.
    world.pendingCoroutineName_.clear();
    world.pendingCoroutineOwner_ = nullptr;
    throw;
  }
  world.pendingCoroutineName_.clear();
  world.pendingCoroutineOwner_ = nullptr;
  return world.lastStartedCoroutine_;
}

void MonoBehaviour::StopCoroutine(CoroutineHandle coroutine) { World::current().StopCoroutine(coroutine); }
void MonoBehaviour::StopCoroutine(std::string_view method) { World::current().StopCoroutines(this, method); }
void MonoBehaviour::StopAllCoroutines() { World::current().StopCoroutines(this, {}); }
void MonoBehaviour::Invoke(std::string_view method, float delay) {
  // Passes -1 where InvokeRepeating passes its rate.
  World::current().ScheduleInvoke(this, method, delay, -1);
}
void MonoBehaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  World::current().ScheduleInvoke(this, method, delay, rate);
}
void MonoBehaviour::CancelInvoke() { World::current().CancelInvokes(this, {}); }
void MonoBehaviour::CancelInvoke(std::string_view method) { World::current().CancelInvokes(this, method); }
bool MonoBehaviour::IsInvoking(std::string_view method) const {
  return World::current().IsInvoking(this, method);
}

namespace detail {
// If script A starts a coroutine method of script B by name, `self` is B but the pending owner A
// gets the coroutine; with no pending owner, `self` must itself be a script.
void StartReturnedCoroutine(Object* self, Coroutine&& coroutine) {
  World& world = World::current();
  // A start by name may hand the coroutine to another script than the one whose method it is.
  MonoBehaviour* owner =
      world.pendingCoroutineOwner_ ? world.pendingCoroutineOwner_ : dynamic_cast<MonoBehaviour*>(self);
  // Cleared before the start, because the body runs to its first wait inside it and coroutines
  // begun there must not inherit this owner.
  world.pendingCoroutineOwner_ = nullptr;
  if (!owner) throw InvalidOperationException("Only scripts can run coroutines");
  world.lastStartedCoroutine_ =
      world.StartCoroutine(owner, std::move(coroutine), world.pendingCoroutineName_);
}
}  // namespace detail

}  // namespace engine

COMPONENT(engine::Component);
COMPONENT(engine::Behaviour,
          PROPERTIES((enabled, enabled, SetEnabled), (isActiveAndEnabled, isActiveAndEnabled)),
          OPERATIONS(SetEnabled));
COMPONENT(engine::MonoBehaviour);
