#pragma once
// The engine's object calls that scripts make without naming a class: Instantiate, Destroy, Find...

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

/// Destroys an object or component, with its children, after the current phase (or `delay` seconds).
/// Destroying none, or twice, is harmless.
inline void Destroy(const ObjectRef& object, float delay = 0) {
  if (Object* o = object.Get()) World::current().Destroy(o, delay);
}
/// Destroys at once: OnDisable and OnDestroy run inside the call.
inline void DestroyImmediate(const ObjectRef& object) {
  if (Object* o = object.Get()) World::current().DestroyImmediate(o);
}
/// Keeps a root object (and its children) alive across single loads.
inline void DontDestroyOnLoad(const ObjectRef& object) { World::current().DontDestroyOnLoad(object.Get()); }

/// Clones an object, a prefab or a component's object with its children; Awake runs inside the call.
template <class T>
Ref<T> Instantiate(const Ref<T>& original) {
  return Ref<T>(static_cast<T*>(World::current().Instantiate(&*original, nullptr, nullptr, nullptr)));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation) {
  return Ref<T>(static_cast<T*>(World::current().Instantiate(&*original, &position, &rotation, nullptr)));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation,
                   const Ref<Transform>& parent) {
  return Ref<T>(
      static_cast<T*>(World::current().Instantiate(&*original, &position, &rotation, parent.Get())));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldPositionStays = false) {
  return Ref<T>(static_cast<T*>(
      World::current().Instantiate(&*original, nullptr, nullptr, &*parent, worldPositionStays)));
}

template <class T>
Ref<T> FindObjectOfType() {
  List<Ref<T>> all = World::current().FindObjectsOfType<T>();
  return all.empty() ? Ref<T>() : all[0];
}
template <class T>
List<Ref<T>> FindObjectsOfType() {
  return World::current().FindObjectsOfType<T>();
}

/// Prints a line to the log, as Debug.Log does.
void print(const Value& message);

}  // namespace engine
