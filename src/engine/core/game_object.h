#pragma once
// GameObject: a named thing in a scene, made of components, with a transform.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

class GameObject final : public Object {
 public:
  /// Makes an empty object with a transform in the active scene, as `new GameObject(name)` would.
  static Ref<GameObject> Create(std::string_view name = "New Game Object");

  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  void SetName(std::string_view name) override;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Ref<Transform> transform() const { return transform_; }
  Scene scene() const;

  template <class T>
  Ref<T> GetComponent() const {
    for (Component* component : components_)
      if (auto* match = dynamic_cast<T*>(component); match && !component->destroyed()) return Ref<T>(match);
    return {};
  }
  /// By script name, also a base's.
  Ref<Component> GetComponent(std::string_view typeName) const;
  template <class T>
  List<Ref<T>> GetComponents() const {
    List<Ref<T>> found;
    for (Component* component : components_)
      if (auto* match = dynamic_cast<T*>(component)) found.Add(Ref<T>(match));
    return found;
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    Ref<T> found;
    VisitHierarchy(includeInactive, [&](const GameObject& object) {
      found = object.GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  List<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    List<Ref<T>> found;
    VisitHierarchy(includeInactive, [&](const GameObject& object) {
      for (Component* component : object.components_)
        if (auto* match = dynamic_cast<T*>(component)) found.Add(Ref<T>(match));
      return true;
    });
    return found;
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->ParentObject())
      if (object->activeInHierarchy_)
        if (Ref<T> found = object->GetComponent<T>()) return found;
    return {};
  }

  template <class T>
  Ref<T> AddComponent() {
    return Ref<Component>(AddComponent(typeid(T))).template As<T>();
  }
  Ref<Component> AddComponent(std::string_view typeName);

  /// Calls `method` on every script of this object that has it, with the argument if it takes one.
  /// With no receiver it logs an error (unless told not to) and the sender goes on.
  void SendMessage(std::string_view method, const Value& argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessage(std::string_view method, SendMessageOptions options) const {
    SendMessage(method, {}, options);
  }
  /// The same for this object and all its descendants.
  void BroadcastMessage(std::string_view method, const Value& argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessageUpwards(std::string_view method, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  /// The oldest active object of that name in any loaded scene or among the kept ones; a path
  /// ("Gate/Lamp") searches below roots of that name.
  static Ref<GameObject> Find(std::string_view name);
  /// As Find, also inactive objects.
  static Ref<GameObject> FindIncludingInactive(std::string_view name);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static List<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  // For the engine.
  const std::vector<Component*>& components() const { return components_; }
  int64_t sequence() const { return sequence_; }
  GameObject* ParentObject() const;
  bool dontDestroyOnLoad() const { return keepMark_; }
  /// Destroy has been asked for and takes effect at the end of the phase; until then Find still sees it.
  bool destroyRequested() const { return destroyQueued_; }
  bool isPrefabAsset() const { return sceneHandle_ == kPrefabScene; }
  int sceneHandle() const { return sceneHandle_; }

  static constexpr int kPrefabScene = -2;

 private:
  friend class World;
  friend class SceneBuilder;
  friend class Transform;
  GameObject() = default;
  template <class Visit>
  bool VisitHierarchy(bool includeInactive, Visit&& visit) const;
  Ref<Component> AddComponent(std::type_index type);

  std::vector<Component*> components_;  // owned: the world deletes them; components_[0] is the transform
  Ref<Transform> transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneHandle_ = 0;
  int64_t sequence_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  /// Part of a scene that is being loaded and will be active: found by name before its own Awake.
  bool activating_ = false;
  bool keepMark_ = false;  ///< DontDestroyOnLoad; counts whenever the object is a root.
  bool destroyQueued_ = false;
};

}  // namespace engine
