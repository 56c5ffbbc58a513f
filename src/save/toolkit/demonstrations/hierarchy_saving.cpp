// A hierarchy that changes at random and is saved and restored: objects carry integer ids, a spawner
// makes and removes prefab copies, a driver spawns, rescales and reparents them every second, and
// SaveHierarchyExample saves every object's id, prefab, activity, transform and parent, and rebuilds the
// hierarchy from them.

#include <algorithm>

#include "engine/core/binding.h"
#include "engine/script.h"
#include "save/api/save_store.h"

namespace save {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

/// An object's id in the saved hierarchy, and the prefab it was made from (empty for a scene object).
class ObjectIdTag : public engine::MonoBehaviour {
 public:
  int id = 0;
  std::string prefabName;

  void Awake() {
    id = NextId();
    Tags().push_back(this);
  }
  void OnDestroy() {
    std::vector<Ref<ObjectIdTag>>& tags = Tags();
    tags.erase(std::remove(tags.begin(), tags.end(), Ref<ObjectIdTag>(this)), tags.end());
  }

  /// One more than the id of the tag that woke last: the ids of destroyed tags come round again.
  static int NextId() { return Tags().empty() ? 0 : Tags().back()->id + 1; }
  static Ref<ObjectIdTag> FindByTransform(const Ref<Transform>& transform) {
    for (const Ref<ObjectIdTag>& tag : Tags())
      if (tag && tag->transform() == transform) return tag;
    return {};
  }
  static Ref<Transform> FindTransformById(int wanted) {
    for (const Ref<ObjectIdTag>& tag : Tags())
      if (tag && tag->id == wanted) return tag->transform();
    return {};
  }

 private:
  static std::vector<Ref<ObjectIdTag>>& Tags() {
    static std::vector<Ref<ObjectIdTag>> tags;
    return tags;
  }
};

/// Makes copies of its prefabs by name and destroys them with their children.
class HierarchySpawner : public engine::MonoBehaviour {
 public:
  engine::List<Ref<GameObject>> sceneObjects;
  engine::List<Ref<GameObject>> prefabs;

  void Awake() { InstanceSlot() = this; }

  static Ref<GameObject> Spawn(const std::string& prefabName, engine::Vector3 position,
                               engine::Quaternion rotation) {
    const Ref<GameObject> prefab = FindPrefab(prefabName);
    if (!prefab)
      throw engine::ArgumentException("No prefab named " + prefabName + " is in the spawner's list.");
    if (!prefab->GetComponent<ObjectIdTag>())
      throw engine::ArgumentException("The prefab " + prefabName +
                                      " has no ObjectIdTag, so its copies cannot be saved.");
    Ref<GameObject> copy = engine::Instantiate(prefab, position, rotation);
    Spawned().Add(copy);
    return copy;
  }
  static Ref<GameObject> Spawn(const std::string& prefabName) {
    return Spawn(prefabName, engine::Vector3::zero, engine::Quaternion::identity);
  }
  static void DestroyRecursive(const Ref<GameObject>& object) {
    if (!Spawned().Remove(object))
      throw engine::ArgumentException("The spawner did not make " + object->name() + ".");
    const Ref<Transform> transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
      const Ref<GameObject> child = transform->GetChild(i)->gameObject();
      if (Spawned().Contains(child)) DestroyRecursive(child);
    }
    engine::Destroy(object);
  }
  /// The last prefab of the name in the spawner's list. the object and the spawned objects below it; the
  /// objects a prefab brought die with it.
  static Ref<GameObject> FindPrefab(const std::string& name) {
    Ref<GameObject> found;
    if (const Ref<HierarchySpawner> spawner = Instance())
      for (const Ref<GameObject>& prefab : spawner->prefabs)
        if (prefab && prefab->name() == name) found = prefab;
    return found;
  }
  /// The spawner that woke last.
  static Ref<HierarchySpawner> Instance() { return InstanceSlot(); }
  /// The copies still alive: the list outlives the scene, whose unloading takes them.
  static engine::List<Ref<GameObject>>& Spawned() {
    static engine::List<Ref<GameObject>> spawned;
    std::erase_if(spawned.vector(), [](const Ref<GameObject>& object) { return !object; });
    return spawned;
  }

 private:
  static Ref<HierarchySpawner>& InstanceSlot() {
    static Ref<HierarchySpawner> instance;
    return instance;
  }
};

/// Changes the hierarchy every second, from three seconds on: spawns or destroys, rescales a scene
/// object, and hangs the first spawned object under another.
class RandomHierarchyDriver : public engine::MonoBehaviour {
 public:
  void Start() {
    StartCoroutine(SpawnOrDestroy(3, 1));
    StartCoroutine(Rescale(3, 1));
    StartCoroutine(Reparent(3, 1));
  }

  engine::Coroutine SpawnOrDestroy(float firstDelay, float repeatDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    for (;;) {
      engine::List<Ref<GameObject>>& spawned = HierarchySpawner::Spawned();
      if (spawned.Count() > 9) {
        HierarchySpawner::DestroyRecursive(spawned[engine::Random::Range(0, spawned.Count())]);
      } else {
        const engine::List<Ref<GameObject>>& prefabs = HierarchySpawner::Instance()->prefabs;
        HierarchySpawner::Spawn(prefabs[engine::Random::Range(0, prefabs.Count())]->name(),
                                engine::Random::insideUnitSphere() * 10, engine::Random::rotation());
      }
      co_await engine::WaitForSeconds(repeatDelay);
    }
  }
  engine::Coroutine Rescale(float firstDelay, float repeatDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    for (;;) {
      const engine::List<Ref<GameObject>>& objects = HierarchySpawner::Instance()->sceneObjects;
      objects[engine::Random::Range(0, objects.Count())]->transform()->SetLocalScale(
          engine::Random::insideUnitSphere());
      co_await engine::WaitForSeconds(repeatDelay);
    }
  }
  engine::Coroutine Reparent(float firstDelay, float repeatDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    for (;;) {
      const engine::List<Ref<GameObject>>& spawned = HierarchySpawner::Spawned();
      if (spawned.Count() > 4)
        spawned[0]->transform()->SetParent(spawned[engine::Random::Range(1, spawned.Count())]->transform());
      co_await engine::WaitForSeconds(repeatDelay);
    }
  }
};

/// Saves the scene's objects and the spawned ones as five entries each, and rebuilds them at start.
class SaveHierarchyExample : public engine::MonoBehaviour {
 public:
  std::string sceneFile = "hierarchy-scene.sav";
  std::string spawnedFile = "hierarchy-spawned.sav";

  void Start() { LoadAll(); }
  void OnApplicationPause(bool paused) {
    if (paused) SaveAll();
  }
  void OnApplicationQuit() { SaveAll(); }

  void SaveAll() {
    const engine::List<Ref<GameObject>>& sceneObjects = HierarchySpawner::Instance()->sceneObjects;
    SaveStore::Save(sceneObjects.Count(), sceneFile + "?tag=sceneCount");
    for (int i = 0; i < sceneObjects.Count(); ++i) SaveObject(sceneObjects[i], i, sceneFile);
    const engine::List<Ref<GameObject>> spawned = HierarchySpawner::Spawned();
    SaveStore::Save(spawned.Count(), spawnedFile + "?tag=spawnedCount");
    for (int i = 0; i < spawned.Count(); ++i) SaveObject(spawned[i], i, spawnedFile);
  }

  /// Every object first, then the parents: a parent may be loaded after its child, and each child keeps
  /// its saved local pose under it.
  void LoadAll() {
    std::vector<std::pair<Ref<Transform>, int>> parents;
    for (const auto& [file, count] : {std::pair{sceneFile, "sceneCount"}, {spawnedFile, "spawnedCount"}}) {
      if (!SaveStore::Exists(file)) continue;
      const int objects = SaveStore::Load<int>(file + "?tag=" + count);
      for (int i = 0; i < objects; ++i) parents.push_back(LoadObject(i, file));
    }
    for (const auto& [child, parentId] : parents)
      if (const Ref<Transform> parent = ObjectIdTag::FindTransformById(parentId))
        child->SetParent(parent, false);
  }

  void SaveObject(const Ref<GameObject>& object, int index, const std::string& file) {
    const Ref<ObjectIdTag> tag = object->GetComponent<ObjectIdTag>();
    const std::string item = file + "?tag=";
    const std::string number = std::to_string(index);
    SaveStore::Save(tag->id, item + "id" + number);
    SaveStore::Save(tag->prefabName, item + "prefab" + number);
    SaveStore::Save(object->activeSelf(), item + "active" + number);
    SaveStore::Save(object->transform(), item + "transform" + number);
    const Ref<Transform> parent = object->transform()->parent();
    const Ref<ObjectIdTag> parentTag = parent ? parent->GetComponent<ObjectIdTag>() : Ref<ObjectIdTag>();
    SaveStore::Save(parentTag ? parentTag->id : -1, item + "parent" + number);
  }

  /// The object and the id of the parent it is to hang under.
  std::pair<Ref<Transform>, int> LoadObject(int index, const std::string& file) {
    const std::string item = file + "?tag=";
    const std::string number = std::to_string(index);
    const int id = SaveStore::Load<int>(item + "id" + number);
    const std::string prefabName = SaveStore::Load<std::string>(item + "prefab" + number);
    Ref<Transform> transform;
    if (prefabName.empty()) {
      transform = ObjectIdTag::FindTransformById(id);
    } else {
      transform = HierarchySpawner::Spawn(prefabName)->transform();
      transform->GetComponent<ObjectIdTag>()->id = id;  // a spawned copy is the object that was saved
    }
    transform->gameObject()->SetActive(SaveStore::Load<bool>(item + "active" + number));
    SaveStore::LoadInto(item + "transform" + number, transform);
    return {transform, SaveStore::Load<int>(item + "parent" + number)};
  }
};

}  // namespace save

COMPONENT(save::ObjectIdTag, FIELDS(id, prefabName));
COMPONENT(save::HierarchySpawner, FIELDS(sceneObjects, prefabs));
COMPONENT(save::RandomHierarchyDriver);
COMPONENT(save::SaveHierarchyExample, FIELDS(sceneFile, spawnedFile), OPERATIONS(SaveAll, LoadAll));
