// SavePrefabsExample: spawns copies of a prefab at random with one button, deletes them and their save
// with the other, saves them when the game pauses and spawns them again when the scene starts.

#include "engine/core/binding.h"
#include "engine/script.h"
#include "engine/ui/gui.h"
#include "save/api/save_store.h"

namespace save {

// `spawned` is the one record of which copies exist: spawning and loading add to it, saving walks
// it and deleting empties it. In the save, a count entry goes with one transform per copy under
// its list index, so three copies give the tags count, 0, 1 and 2.
class SavePrefabsExample : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> prefab;
  std::string fileName = "prefabs.sav";
  int buttonColumn = 0;  ///< the buttons' x position, pixels
  engine::List<engine::Ref<engine::GameObject>> spawned;

  void Start() {
    if (SaveStore::Exists(fileName)) LoadAll();
  }
  void OnApplicationPause(bool paused) {
    if (paused) SaveAll();
  }
  void OnGUI() {
    const float x = float(buttonColumn);
    if (engine::GUI::Button(engine::Rect(x, 0, 250, 100), "Spawn " + prefab->name())) SpawnRandom();
    if (engine::GUI::Button(engine::Rect(x, 100, 250, 100), "Delete " + prefab->name())) DeleteAll();
  }

  void LoadAll() {
    // The count bounds the loop, so only the tags 0 to count - 1 are read; a count of 0, saved by
    // a pause after everything was deleted, spawns nothing.
    const int count = SaveStore::Load<int>(CountId());
    for (int i = 0; i < count; ++i) LoadOne(i);
  }
  void LoadOne(int index) {
    engine::Ref<engine::Transform> copy = engine::Instantiate(prefab)->transform();
    // The saved transform is read into the one the new copy already has, so the copy must be
    // instantiated first.
    SaveStore::LoadInto(ItemId(index), copy);
    spawned.Add(copy->gameObject());
  }
  void SpawnRandom() {
    spawned.Add(
        engine::Instantiate(prefab, engine::Random::insideUnitSphere() * 5, engine::Random::rotation()));
  }
  void SaveAll() {
    SaveStore::Save(spawned.Count(), CountId());
    for (int i = 0; i < spawned.Count(); ++i) SaveOne(spawned[i], i);
  }
  void SaveOne(const engine::Ref<engine::GameObject>& object, int index) {
    SaveStore::Save(object->transform(), ItemId(index));
  }
  void DeleteAll() {
    SaveStore::Delete(fileName);
    for (const engine::Ref<engine::GameObject>& object : spawned) engine::Destroy(object);
    // Without this the next pause would save references to destroyed objects.
    spawned.Clear();
  }

 private:
  std::string CountId() const { return fileName + "?tag=count"; }
  std::string ItemId(int index) const { return fileName + "?tag=" + std::to_string(index); }
};

}  // namespace save

COMPONENT(save::SavePrefabsExample, FIELDS(prefab, fileName, buttonColumn, spawned),
          OPERATIONS(LoadAll, SpawnRandom, SaveAll, DeleteAll));
