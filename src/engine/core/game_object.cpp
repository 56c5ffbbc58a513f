/*
 * Hands an object's creation, activation, renaming, tagging, lookup and messaging to the current
 * World, and answers questions about its components and parent from its own fields. Component
 * types are resolved through the TypeRegistry before the World attaches them. The three message
 * calls differ in the objects they walk: this one, its descendants or its ancestors. Each
 * remembers whether anything received the message and logs at most one error for the whole walk.
 */
#include "engine/core/game_object.h"

#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace engine {

Ref<GameObject> GameObject::Create(std::string_view name) {
  World& world = World::current();
  GameObject* object = world.NewGameObject(name, world.activeScene().handle());
  // The field defaults to true; clearing it makes the SetActive call below a change from false to
  // true.
  object->activeSelf_ = false;
  world.SetActive(object, true);
  return Ref<GameObject>(object);
}

void GameObject::SetTag(std::string_view tag) { World::current().Retag(this, tag); }

void GameObject::SetLayer(int layer) {
  // Checked before the store, so a rejected value such as 32 leaves the old layer in place.
  if (layer < 0 || layer > 31) throw ArgumentException("A layer is a number from 0 to 31");
  layer_ = layer;
}

void GameObject::SetName(std::string_view name) {
  // While a world exists a new name must go through its Rename; the field is written directly only
  // when there is none.
  if (World* world = World::currentOrNull())
    world->Rename(this, name);
  else
    name_ = name;
}

void GameObject::SetActive(bool active) { World::current().SetActive(this, active); }

Scene GameObject::scene() const {
  // Positive handles and the kept scene pass through; other values become 0, so isPrefabAsset has
  // to read the raw handle instead.
  return Scene(sceneHandle_ == World::kKeptScene || sceneHandle_ > 0 ? sceneHandle_ : 0);
}

GameObject* GameObject::ParentObject() const {
  // Uses Get() rather than the arrow, so an unset or destroyed transform gives nullptr instead of
  // raising. The upward walks rely on that nullptr to end.
  const Transform* transform = transform_.Get();
  const Transform* parent = transform ? transform->parentTransform() : nullptr;
  return parent ? parent->object() : nullptr;
}

Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::instance().Find(typeName);
  // An unknown type name gives an unset ref here, whereas AddComponent raises for it.
  if (!wanted) return {};
  for (Component* component : components_)
    if (!component->destroyed() && component->type() && component->type()->IsA(wanted))
      return Ref<Component>(component);
  return {};
}

Ref<Component> GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::instance().Find(typeName);
  if (!type) throw ArgumentException("There is no component type named " + std::string(typeName));
  return Ref<Component>(World::current().AddComponent(this, type));
}

// Reached from the AddComponent<T> template, which passes typeid(T) and casts the result back to
// T.
Ref<Component> GameObject::AddComponent(std::type_index type) {
  const TypeInfo* info = TypeRegistry::instance().Find(type);
  if (!info) throw ArgumentException("This component type is not declared");
  return Ref<Component>(World::current().AddComponent(this, info));
}

void GameObject::SendMessage(std::string_view method, const Value& argument,
                             SendMessageOptions options) const {
  bool received = World::current().SendMessage(const_cast<GameObject*>(this), method, &argument);
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Write(LogType::Error,
               "SendMessage " + std::string(method) + " has no receiver! (object \"" + name() + "\")");
}

void GameObject::BroadcastMessage(std::string_view method, const Value& argument,
                                  SendMessageOptions options) const {
  bool received = false;
  VisitHierarchy(false, [&](const GameObject& object) {
    // The |= evaluates the call for every visited object; a short-circuiting || would stop
    // delivery at the first receiver. Returning true keeps the walk going.
    received |= World::current().SendMessage(const_cast<GameObject*>(&object), method, &argument);
    return true;
  });
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Write(LogType::Error,
               "BroadcastMessage " + std::string(method) + " has no receiver! (object \"" + name() + "\")");
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& argument,
                                    SendMessageOptions options) const {
  bool received = false;
  // Starts with this object and reads the parent after the handlers have run, so a handler that
  // moves the object changes the rest of the walk.
  for (const GameObject* object = this; object; object = object->ParentObject())
    received |= World::current().SendMessage(const_cast<GameObject*>(object), method, &argument);
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Write(LogType::Error,
               "SendMessageUpwards " + std::string(method) + " has no receiver! (object \"" + name() + "\")");
}

Ref<GameObject> GameObject::Find(std::string_view name) {
  // The flag leaves inactive objects out, and a null result turns into an unset ref.
  return Ref<GameObject>(World::current().Find(name, false));
}
Ref<GameObject> GameObject::FindIncludingInactive(std::string_view name) {
  return Ref<GameObject>(World::current().Find(name, true));
}
Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  return Ref<GameObject>(World::current().FindWithTag(tag));
}
List<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  List<Ref<GameObject>> found;
  for (GameObject* object : World::current().FindAllWithTag(tag)) found.Add(Ref<GameObject>(object));
  return found;
}

}  // namespace engine

// Entries name a property, its getter and its setter. Writing layer by name thus still passes the
// range check, and activeInHierarchy has no setter because it is derived state.
COMPONENT(engine::GameObject,
          PROPERTIES((name, name, SetName), (tag, tag, SetTag), (layer, layer, SetLayer),
                     (activeSelf, activeSelf, SetActive), (activeInHierarchy, activeInHierarchy)));
