#pragma once
// Component, Behaviour and MonoBehaviour: what scripts are made of.

#include <string>
#include <string_view>

#include "engine/core/coroutine.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

/// What SendMessage does when no script of the object has the method.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A part of a game object. Components are made by the engine (scenes, AddComponent, Instantiate),
/// never with `new`, and live until destroyed.
class Component : public Object {
 public:
  Ref<GameObject> gameObject() const { return gameObject_; }
  Ref<Transform> transform() const { return transform_; }
  const std::string& name() const override;
  void SetName(std::string_view name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  const TypeInfo* type() const override { return type_; }

  template <class T>
  Ref<T> GetComponent() const;
  Ref<Component> GetComponent(std::string_view typeName) const;
  template <class T>
  List<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  List<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

  /// Calls `method` on every script of this object that has it; see GameObject::SendMessage.
  void SendMessage(std::string_view method, const Value& argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessage(std::string_view method, SendMessageOptions options) const {
    SendMessage(method, {}, options);
  }
  void BroadcastMessage(std::string_view method, const Value& argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  /// True once Awake has run (or would have, for a component without one).
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  /// Active in the hierarchy and, for a behaviour, enabled: the state that OnEnable and OnDisable follow.
  bool liveness() const { return live_; }

 protected:
  Component() = default;

 private:
  friend class World;
  friend class SceneBuilder;
  friend class GameObject;
  Ref<GameObject> gameObject_;
  Ref<Transform> transform_;
  const TypeInfo* type_ = nullptr;
  int64_t sequence_ = 0;  ///< Creation order, for a fixed order among scripts.
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;
  bool destroyQueued_ = false;
};

/// A component that can be switched off. `enabled = false` stops only Start and the per-frame handlers.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return liveness(); }

 private:
  friend class World;
  friend class SceneBuilder;
  bool enabled_ = true;
};

/// The base of the game's scripts.
class MonoBehaviour : public Behaviour {
 public:
  /// Runs `coroutine` to its first wait, then from frame to frame; it belongs to this script.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  /// Starts the operation `method` (which returns a Coroutine) by name.
  CoroutineHandle StartCoroutine(std::string_view method, const Value& argument = {});
  /// Starts the coroutine operation `method` of `script`, a script of any type, as a coroutine of this
  /// one: it runs in the memory of `script` and stops when this script's object is hidden or destroyed.
  CoroutineHandle StartCoroutine(const Ref<Component>& script, std::string_view method,
                                 const Value& argument = {});
  void StopCoroutine(CoroutineHandle coroutine);
  /// Stops the coroutines this script started by name.
  void StopCoroutine(std::string_view method);
  void StopAllCoroutines();

  /// Calls the operation `method` after `delay` scaled seconds.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
};

}  // namespace engine
