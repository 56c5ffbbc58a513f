// Scenes and prefabs from their data files: objects first, then fields (so every reference finds its
// object), then OnValidate, then activation. A file that fails changes nothing.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <ranges>
#include <set>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/event.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/document.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
std::vector<AssetLoaderEntry>& LoaderList() {
  // Built on the first call, so AssetLoaderRegistration objects in other source files can add to
  // it during static initialization, whatever the order. The parts and prefetch lists work the
  // same way.
  static std::vector<AssetLoaderEntry> loaders;
  return loaders;
}
std::vector<AssetPartsEntry>& PartsList() {
  static std::vector<AssetPartsEntry> parts;
  return parts;
}
}  // namespace

AssetLoaderRegistration::AssetLoaderRegistration(std::type_index type, std::vector<std::string> extensions,
                                                 AssetLoader load) {
  LoaderList().push_back({type, std::move(extensions), std::move(load)});
}
const std::vector<AssetLoaderEntry>& AssetLoaders() { return LoaderList(); }

AssetPartsRegistration::AssetPartsRegistration(std::type_index container, std::vector<std::type_index> parts,
                                               AssetPartFinder find) {
  PartsList().push_back({container, std::move(parts), std::move(find)});
}
const std::vector<AssetPartsEntry>& AssetParts() { return PartsList(); }

namespace {
std::vector<AssetPrefetchEntry>& PrefetchList() {
  static std::vector<AssetPrefetchEntry> list;
  return list;
}
}  // namespace

AssetPrefetchRegistration::AssetPrefetchRegistration(AssetPrefetchEntry entry) {
  PrefetchList().push_back(std::move(entry));
}

const std::vector<AssetPrefetchEntry>& AssetPrefetchers() { return PrefetchList(); }

namespace {

/// The data paths that a scene or prefab file names, and those of the prefabs it names, each once.
void NamedPaths(const World& world, const std::filesystem::path& file, std::set<std::string>& prefabs,
                std::set<std::string>& paths) {
  // An unreadable file simply adds no paths. Prefetching is a head start; the build parses the
  // scene file itself and reports what is wrong with it.
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return;
  // The text is not parsed as YAML but cut into runs of these characters, and a run with a slash
  // counts as a path. From "sprite: art/lamp.png#bulb" come "sprite", "art/lamp.png" and "bulb",
  // and only the second is kept. Object paths such as Lamp/Bulb get in too, and drop out later for
  // want of a fitting extension or file.
  auto pathCharacter = [](char c) {
    // The cast matters for bytes of non-ASCII text: isalnum is undefined for negative values other
    // than EOF.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/';
  };
  for (size_t at = 0; at < text->size();) {
    if (!pathCharacter((*text)[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text->size() && pathCharacter((*text)[end])) ++end;
    const std::string word = text->substr(at, end - at);
    at = end;
    if (word.find('/') == std::string::npos) continue;
    if (word.starts_with("prefabs/") && word.ends_with(".yaml")) {
      // insert reports false for a prefab seen before, which stops two prefabs that name each
      // other from recursing forever. It also skips the prefabs that PrefetchAssets put in the set
      // beforehand.
      if (prefabs.insert(word).second)
        if (const std::filesystem::path prefab = world.FindData(word); !prefab.empty())
          NamedPaths(world, prefab, prefabs, paths);
    } else {
      paths.insert(word);
    }
  }
}

}  // namespace

void World::PrefetchAssets(const std::filesystem::path& sceneFile) {
  if (AssetPrefetchers().empty()) return;
  std::set<std::string> prefabs, paths;
  for (const std::string& prefab : prefabs_ | std::views::keys) prefabs.insert(prefab);  // built already
  NamedPaths(*this, sceneFile, prefabs, paths);
  for (const AssetPrefetchEntry& entry : AssetPrefetchers()) {
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths) {
      const std::string extension = std::filesystem::path(path).extension().string();
      // Compared exactly and with the dot. A path written without an extension, such as art/lamp,
      // is normally left to ReadAsset, which tries the loader's extensions.
      if (std::find(entry.extensions.begin(), entry.extensions.end(), extension) == entry.extensions.end())
        continue;
      // A picture already loaded, as a texture or as a sprite, is not read again.
      if (std::any_of(assetCache_.begin(), assetCache_.end(),
                      [&](const auto& cached) { return cached.first.starts_with(path + "|"); }))
        continue;
      if (std::filesystem::path file = FindData(path); !file.empty()) files.push_back(std::move(file));
    }
    // Each entry gets its whole batch in one call. LoadSceneNow calls forget on the entries once
    // the build has ended.
    if (!files.empty()) entry.read(files);
  }
}

/// Builds the objects of one scene or prefab file into the staging scene.
class SceneBuilder final : public LoadContext {
 public:
  // prefab changes two rules: Build then demands exactly one root, and WalkPath starts below that
  // root instead of matching a root by name.
  SceneBuilder(World& world, std::string displayName, bool prefab)
      : world_(world), file_(std::move(displayName)), prefab_(prefab) {}

  /// Builds every object of `root`; returns the roots made, in order.
  std::vector<GameObject*> Build(const DataNode& root) {
    if (root.kind != DataNode::Kind::Map) throw root.Error("a scene file is a map with an objects list");
    const DataNode* objects = nullptr;
    for (const auto& [key, node] : root.entries) {
      if (key == "objects")
        objects = &node;
      else
        throw node.Error("unknown key " + key + " (a scene file holds objects)");
    }
    std::vector<GameObject*> roots;
    if (objects && !objects->IsNull()) {
      if (objects->kind != DataNode::Kind::Sequence) throw objects->Error("objects is a list");
      for (const DataNode& item : objects->items) roots.push_back(BuildObject(item, nullptr));
    }
    if (prefab_ && roots.size() != 1) throw root.Error("a prefab has exactly one root object");
    // Must be set before any field loads, because ResolvePath searches for objects from these
    // roots.
    roots_ = roots;
    // Fields wait until all objects exist, so a reference may name an object written further down
    // in the file. Overrides come last and so win over a value given under components for the same
    // field. A prefab loaded on the way has a SceneBuilder of its own, so these lists do not grow
    // while they are walked.
    for (auto& [component, node] : pendingFields_) LoadFields(component, *node);
    for (auto& pending : pendingSets_) ApplySet(pending.first, *pending.second);
    return roots;
  }

  /// Every component this build made, in order.
  const std::vector<Component*>& components() const { return made_; }
  const std::vector<GameObject*>& objects() const { return madeObjects_; }

  // ---- LoadContext ----
  bool ReadBool(const DataNode& node) override { return node.AsBool(); }
  long long ReadInteger(const DataNode& node) override { return node.AsInt(); }
  double ReadNumber(const DataNode& node) override { return node.AsFloat(); }
  std::string ReadString(const DataNode& node) override {
    return node.IsNull() ? std::string() : node.AsString();
  }
  // out needs room for maxCount floats. Only the numbers given are written: with 2 to 4 allowed
  // and three in the file, out[3] keeps what the caller put there.
  void ReadNumbers(const DataNode& node, float* out, int minCount, int maxCount) override {
    if (node.kind != DataNode::Kind::Sequence || int(node.items.size()) < minCount ||
        int(node.items.size()) > maxCount)
      Fail(node, "expected a list of " + std::to_string(minCount) +
                     (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    for (size_t i = 0; i < node.items.size(); ++i) out[i] = node.items[i].AsFloat();
  }
  int ReadEnum(const DataNode& node, std::type_index enumType) override {
    const EnumInfo* info = TypeRegistry::instance().FindEnum(enumType);
    if (!info) Fail(node, "this enum is not declared");
    // An unquoted number is taken as the raw value, even if no name has it; quotes force a lookup
    // by name.
    if (!node.quoted) {
      int number = 0;
      const std::string& text = node.AsString();
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      // The number must fill the whole text: 2 is accepted here, whereas 2D stops at the D and
      // goes on to the name lookup.
      if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    int value = 0;
    if (!info->ValueOf(node.AsString(), &value))
      Fail(node, "unknown " + info->name + " value " + node.AsString());
    return value;
  }
  void ReadSequence(const DataNode& node, const std::function<void(const DataNode&)>& item) override {
    // An empty value counts as an empty list. item is not called, so whatever the target holds
    // stays unless the caller cleared it first, as LoadEvent does.
    if (node.IsNull()) return;
    if (node.kind != DataNode::Kind::Sequence) Fail(node, "expected a list");
    for (const DataNode& entry : node.items) item(entry);
  }
  void ReadRecord(const DataNode& node, void* record, const TypeInfo& type) override {
    if (node.IsNull()) return;
    if (node.kind != DataNode::Kind::Map) Fail(node, "expected a map of " + type.name + " fields");
    // Fields that the map leaves out keep what the record already holds, while a name the type
    // does not have fails the file, so a misspelling cannot pass unnoticed.
    for (const auto& [key, value] : node.entries) {
      const FieldInfo* field = type.FindField(key);
      if (!field) Fail(value, "unknown field " + key + " of " + type.name);
      field->load(record, value, *this);
    }
  }
  Value ReadAny(const DataNode& node) override {
    switch (node.kind) {
      case DataNode::Kind::Null:
        return Value();
      case DataNode::Kind::Scalar: {
        // Tries the narrow kinds first: quoted text stays text, then come bool, int, float and, as
        // the last resort, text. So 3 gives an int, 3.5 stops the integer parse at the dot and
        // gives a float, and lamp stays text. A whole number too large for int also goes on to
        // AsFloat.
        if (node.quoted) return node.text;
        if (node.text == "true" || node.text == "false") return node.text == "true";
        int number = 0;
        auto [end, error] = std::from_chars(node.text.data(), node.text.data() + node.text.size(), number);
        if (error == std::errc() && end == node.text.data() + node.text.size()) return number;
        try {
          return node.AsFloat();
        } catch (const DataError&) {
          return node.text;
        }
      }
      case DataNode::Kind::Sequence: {
        // A list of two to four unquoted numbers becomes a vector: [1, 2] is a Vector2 and [1, 2,
        // 3] a Vector3. [5] passes this test but fails the minimum of two in ReadNumbers, and [a,
        // b] fails as its items are read; the error is caught and both become ordinary lists
        // below.
        bool numbers = !node.items.empty() && node.items.size() <= 4;
        for (const DataNode& item : node.items)
          numbers = numbers && item.kind == DataNode::Kind::Scalar && !item.quoted;
        if (numbers) {
          float f[4] = {0, 0, 0, 0};
          try {
            ReadNumbers(node, f, 2, 4);
            if (node.items.size() == 2) return Vector2(f[0], f[1]);
            if (node.items.size() == 3) return Vector3(f[0], f[1], f[2]);
            return Vector4(f[0], f[1], f[2], f[3]);
          } catch (const DataError&) {
          }
        }
        ValueList items;
        for (const DataNode& item : node.items) items.push_back(ReadAny(item));
        return items;
      }
      case DataNode::Kind::Map: {
        ValueMap entries;
        for (const auto& [key, item] : node.entries) entries.emplace_back(key, ReadAny(item));
        return entries;
      }
    }
    return Value();
  }
  ObjectRef ReadObject(const DataNode& node, std::type_index wanted) override {
    if (node.IsNull()) return {};
    const std::string& text = node.AsString();
    const TypeInfo* type = TypeRegistry::instance().Find(wanted);
    // Sorts references into three groups. Text for an object or component is a path or id in this
    // file, such as Lamp/Bulb, unless it ends in ".yaml", which names a prefab. Any other wanted
    // type is an asset under data.
    const bool sceneObject = wanted == typeid(GameObject) || wanted == typeid(Object) ||
                             (type && type->kind == TypeInfo::Kind::Component);
    if (sceneObject && !text.ends_with(".yaml")) return ResolvePath(node, text, type);
    if (sceneObject) {
      std::string error;
      GameObject* prefab = world_.LoadPrefab(text, &error);
      if (!prefab) Fail(node, error);
      if (wanted == typeid(GameObject) || wanted == typeid(Object)) return Ref<GameObject>(prefab);
      // type is not null here: past the GameObject and Object cases, sceneObject holds only for a
      // registered component type. The first fitting component on the prefab's root object is
      // taken; its children are not searched.
      for (Component* component : prefab->components())
        if (component->type() && component->type()->IsA(type)) return Ref<Component>(component);
      Fail(node, "the prefab " + text + " has no " + type->name);
    }
    std::string error;
    Object* asset = world_.LoadAsset(text, wanted, &error);
    if (!asset) Fail(node, error);
    return ObjectRef(asset);
  }
  [[noreturn]] void Fail(const DataNode& node, const std::string& message) override {
    // The exception ends the whole Build. LoadSceneNow and LoadPrefab catch it and discard
    // everything staged so far.
    throw node.Error(message);
  }

 private:
  GameObject* BuildObject(const DataNode& node, Transform* parent) {
    if (node.kind != DataNode::Kind::Map) Fail(node, "an object is a map");
    const DataNode* prefabNode = node.Find("prefab");
    GameObject* object = nullptr;
    if (prefabNode) {
      std::string error;
      const std::string& path = prefabNode->AsString();
      GameObject* prefab = world_.LoadPrefab(path, &error);
      if (!prefab) Fail(*prefabNode, error);
      // remap and pairs start empty and pass through CloneHierarchy before CopyFields uses them,
      // so the two calls cannot change places.
      RefRemap remap;
      std::vector<std::pair<Component*, Component*>> pairs;
      object = world_.CloneHierarchy(prefab, remap, World::kStagingScene, pairs);
      world_.CopyFields(pairs, remap);
      // The clone's objects and components did not come through ReadComponents. Without this step
      // a failed load would not discard them, and their OnValidate would not be called.
      CollectMade(object);
    } else {
      object = world_.NewGameObject("GameObject", World::kStagingScene);
      madeObjects_.push_back(object);
    }
    // Done even when there is no parent: the roots of a build are returned by Build and enter a
    // scene's record only in LoadSceneNow.
    world_.RemoveRoot(object);
    if (parent) {
      object->transform_.Get()->parent_ = parent;
      parent->children_.push_back(object->transform_.Get());
    }
    Transform* transform = object->transform_.Get();
    // Keys apply in file order, on top of what a prefab's clone brought, so an instance can be
    // renamed or moved. Position, rotation and scale are local values. "active" sets only the
    // object's own flag; nothing wakes before LoadSceneNow calls Activate.
    for (const auto& [key, value] : node.entries) {
      if (key == "prefab") continue;
      if (key == "name")
        world_.Rename(object, value.AsString());
      else if (key == "id")
        RegisterId(value, object);
      else if (key == "position")
        Codec<Vector3>::Load(value, transform->localPosition_, *this);
      else if (key == "rotation")
        Codec<Quaternion>::Load(value, transform->localRotation_, *this);
      else if (key == "scale")
        Codec<Vector3>::Load(value, transform->localScale_, *this);
      else if (key == "tag")
        world_.Retag(object, value.AsString());
      else if (key == "layer")
        object->layer_ = ReadLayer(value);
      else if (key == "active")
        object->activeSelf_ = value.AsBool();
      else if (key == "components")
        ReadComponents(value, object);
      else if (key == "children") {
        if (value.kind != DataNode::Kind::Sequence) Fail(value, "children is a list");
        // Each child is appended to the transform's list, so the order in the file is kept, and
        // children written under a prefab instance come after those it brought.
        for (const DataNode& child : value.items) BuildObject(child, transform);
      } else if (key == "set") {
        if (!prefabNode) Fail(value, "only a prefab instance has overrides (set)");
        // Put off until every object exists, because an override may refer to objects that are not
        // built yet.
        pendingSets_.emplace_back(object, &value);
      } else {
        Fail(value, "unknown key " + key + " of an object");
      }
    }
    return object;
  }

  void CollectMade(GameObject* object) {
    madeObjects_.push_back(object);
    // The transform at index 0 is left out of made_, just as for objects built from scratch.
    // DiscardStaged reaches it through its object instead.
    for (Component* component : object->components_)
      if (component != object->components_[0]) made_.push_back(component);
    for (Transform* child : object->transform_.Get()->children_) CollectMade(child->owner_);
  }

  int ReadLayer(const DataNode& node) {
    // A name is tried before a number, so a layer that is named "3" wins over layer number 3. A
    // negative result means that no layer has the name.
    int layer = world_.settings().LayerByName(node.AsString());
    if (layer >= 0) return layer;
    layer = node.AsInt();
    if (layer < 0 || layer > 31) Fail(node, "a layer is a number from 0 to 31 or a layer's name");
    return layer;
  }

  void RegisterId(const DataNode& node, GameObject* object) {
    // The ids belong to one builder, and each prefab is built by its own. The same id may
    // therefore occur in a scene and in a prefab it uses, and a scene cannot reach an id from
    // inside a prefab.
    if (!ids_.emplace(node.AsString(), object).second)
      Fail(node, "the id " + node.AsString() + " is used twice");
  }

  void ReadComponents(const DataNode& list, GameObject* object) {
    if (list.kind != DataNode::Kind::Sequence) Fail(list, "components is a list");
    for (const DataNode& item : list.items) {
      if (item.kind != DataNode::Kind::Map || item.entries.size() != 1)
        Fail(item, "a component is written {Type: {field: value}}");
      const auto& [typeName, fields] = item.entries[0];
      const TypeInfo* type = TypeRegistry::instance().Find(typeName);
      // A type registered without a create function cannot be made from a file and is reported
      // like an unknown one.
      if (!type || type->kind != TypeInfo::Kind::Component || !type->create)
        Fail(item, "unknown component " + typeName);
      if (type->cppType == typeid(Transform))
        Fail(item, "the transform is written as position, rotation and scale");
      Component* component = static_cast<Component*>(type->create());
      // Type, owner and transform are filled in before Register sees the component. Its fields
      // still have their defaults then, since they load only after all objects are built.
      component->type_ = type;
      component->gameObject_ = Ref<GameObject>(object);
      component->transform_ = object->transform_;
      component->sequence_ = ++world_.sequence_;
      object->components_.push_back(component);
      world_.Register(component);
      // Recorded before the fields are checked, so that a failure on the next lines still discards
      // this component.
      made_.push_back(component);
      if (!fields.IsNull()) {
        if (fields.kind != DataNode::Kind::Map) Fail(fields, "the fields of " + typeName + " are a map");
        pendingFields_.emplace_back(component, &fields);
      }
    }
  }

  void LoadFields(Component* component, const DataNode& fields) {
    const TypeInfo* type = component->type_;
    for (const auto& [key, value] : fields.entries) {
      const TypeInfo* owner = nullptr;
      const FieldInfo* field = nullptr;
      // Searches like FindField but also needs the type that declares the field, because load
      // expects a pointer to that type. For a field that a base declares, owner is the base, and
      // owner->cast turns the component into the pointer that fits.
      for (const TypeInfo* t = type; t && !field; t = t->base)
        for (const FieldInfo& f : t->fields)
          if (f.name == key) {
            field = &f;
            owner = t;
            break;
          }
      if (!field) Fail(value, "unknown field " + key + " of " + type->name);
      if (field->readOnly) Fail(value, "the field " + key + " of " + type->name + " cannot be written");
      field->load(owner->cast(component), value, *this);
    }
  }

  void ApplySet(GameObject* instance, const DataNode& overrides) {
    if (overrides.kind != DataNode::Kind::Map) Fail(overrides, "set is a map of paths");
    for (const auto& [path, byType] : overrides.entries) {
      // In set: {Bulb: {Light: {range: 3}}} the path is Bulb, the type key Light and the fields
      // {range: 3}. The path "." means the root of the instance itself.
      Transform* at = path == "." ? instance->transform_.Get() : instance->transform_.Get()->Find(path).Get();
      if (!at) Fail(byType, "the instance has no object " + path);
      if (byType.kind != DataNode::Kind::Map) Fail(byType, "overrides of " + path + " are a map of types");
      for (const auto& [typeKey, fields] : byType.entries) {
        Component* component = PickComponent(byType, at->owner_, typeKey);
        if (fields.kind != DataNode::Kind::Map) Fail(fields, "the fields of " + typeKey + " are a map");
        if (component->type_->cppType == typeid(Transform))
          ApplyTransform(static_cast<Transform*>(component), fields);
        else
          LoadFields(component, fields);
      }
    }
  }

  // The short and the long key mean the same: position and localPosition both write the value
  // relative to the parent.
  void ApplyTransform(Transform* transform, const DataNode& fields) {
    for (const auto& [key, value] : fields.entries) {
      if (key == "position" || key == "localPosition")
        Codec<Vector3>::Load(value, transform->localPosition_, *this);
      else if (key == "rotation" || key == "localRotation")
        Codec<Quaternion>::Load(value, transform->localRotation_, *this);
      else if (key == "scale" || key == "localScale")
        Codec<Vector3>::Load(value, transform->localScale_, *this);
      else
        Fail(value, "unknown field " + key + " of Transform");
    }
  }

  /// "Type" or "Type[1]" on an object.
  Component* PickComponent(const DataNode& node, GameObject* object, std::string_view key) {
    std::string typeName(key);
    int index = 0;
    // For "Light[1]" the name becomes Light and the index 1; without brackets the index stays 0
    // and the first match is taken.
    if (size_t open = typeName.find('['); open != std::string::npos && typeName.back() == ']') {
      auto [end, error] =
          std::from_chars(typeName.data() + open + 1, typeName.data() + typeName.size() - 1, index);
      // The number must fill the brackets, so "Light[]" and "Light[1x]" are refused.
      if (error != std::errc() || end != typeName.data() + typeName.size() - 1)
        Fail(node, "bad index in " + typeName);
      typeName.resize(open);
    }
    const TypeInfo* type = TypeRegistry::instance().Find(typeName);
    if (!type) Fail(node, "unknown component " + typeName);
    // The index counts only components that are of the type or derive from it, since index-- is
    // reached only after IsA has held. With index 1, the first match lowers it to 0 and the second
    // is returned.
    for (Component* component : object->components_)
      if (component->type_ && component->type_->IsA(type) && index-- == 0) return component;
    Fail(node, "the object " + object->name() + " has no " + std::string(key));
  }

  ObjectRef ResolvePath(const DataNode& node, const std::string& text, const TypeInfo* wanted) {
    std::string path = text, typeKey;
    // "Lamp/Bulb:Light[1]" splits into the path Lamp/Bulb and the type key Light[1]. The part
    // before the colon may also be an id, as in "@bulb:Light".
    if (size_t colon = text.find(':'); colon != std::string::npos) {
      path = text.substr(0, colon);
      typeKey = text.substr(colon + 1);
    }
    GameObject* object = nullptr;
    if (path.starts_with("@")) {
      auto it = ids_.find(path.substr(1));
      if (it == ids_.end()) Fail(node, "no object has the id " + path.substr(1));
      object = it->second;
    } else {
      object = WalkPath(node, path);
    }
    if (!typeKey.empty()) {
      Component* component = PickComponent(node, object, typeKey);
      if (wanted && !component->type_->IsA(wanted)) Fail(node, text + " is no " + wanted->name);
      return Ref<Component>(component);
    }
    // Without a type key the wanted type decides: a component type takes the first fitting
    // component on the object, and otherwise the object itself is the result.
    if (!wanted || wanted->kind != TypeInfo::Kind::Component) return Ref<GameObject>(object);
    for (Component* component : object->components_)
      if (component->type_ && component->type_->IsA(wanted)) return Ref<Component>(component);
    Fail(node, "the object " + path + " has no " + wanted->name);
  }

  GameObject* WalkPath(const DataNode& node, const std::string& path) {
    std::vector<std::string> steps;
    size_t start = 0;
    // The <= lets the last step through: "Lamp/Bulb" has 9 characters and gives Lamp at 0 and Bulb
    // at 5, then start is 10 and the loop ends. An empty path gives one empty step, so steps[0]
    // exists in every case.
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      if (slash == std::string::npos) slash = path.size();
      steps.push_back(path.substr(start, slash - start));
      start = slash + 1;
    }
    std::vector<GameObject*> candidates;
    size_t first = 0;
    // In a prefab a path starts below the single root: "Bulb" is a child of the root and "." the
    // root itself. In a scene the first step names a root, as in "Lamp/Bulb".
    if (prefab_) {
      candidates = roots_;
      if (steps[0] == ".") first = 1;
    } else {
      for (GameObject* root : roots_)
        if (root->name_ == steps[0]) candidates.push_back(root);
      first = 1;
    }
    // All objects that fit so far are carried along, and only the end result must be unique. With
    // two roots named Lamp, "Lamp/Bulb" is still clear if just one of them has a child Bulb.
    for (size_t i = first; i < steps.size(); ++i) {
      std::vector<GameObject*> next;
      for (GameObject* at : candidates)
        for (Transform* child : at->transform_.Get()->children_)
          if (child->owner_->name_ == steps[i]) next.push_back(child->owner_);
      candidates = std::move(next);
    }
    if (candidates.empty()) Fail(node, "unknown object " + path);
    if (candidates.size() > 1)
      Fail(node, "the path " + path + " fits " + std::to_string(candidates.size()) +
                     " objects; give one an id and write \"@id\"");
    return candidates[0];
  }

  World& world_;
  std::string file_;
  bool prefab_;
  // Empty until Build has made all objects.
  std::vector<GameObject*> roots_;
  std::vector<Component*> made_;
  std::vector<GameObject*> madeObjects_;
  // These point into the document passed to Build, as do the ones in pendingSets_, so that
  // document must stay alive and unmoved until Build returns.
  std::vector<std::pair<Component*, const DataNode*>> pendingFields_;
  std::vector<std::pair<GameObject*, const DataNode*>> pendingSets_;
  std::unordered_map<std::string, GameObject*> ids_;
};

namespace detail {
void LoadEvent(const DataNode& node, Event& event, LoadContext& context) {
  // The file's list replaces the calls already there, such as those copied from a prefab. An
  // override with an empty value therefore clears the event.
  event.calls.Clear();
  context.ReadSequence(node, [&](const DataNode& item) {
    EventCall call;
    const DataNode* target = item.Find("target");
    const DataNode* what = item.Find("call");
    if (item.kind != DataNode::Kind::Map || !target || !what)
      context.Fail(item, "an event call is {target: Path, call: Type.Operation, arg: value}");
    for (const auto& [key, value] : item.entries)
      if (key != "target" && key != "call" && key != "arg")
        context.Fail(value, "unknown key " + key + " of an event call");
    call.target = context.ReadObject(*target, typeid(GameObject));
    const std::string& text = what->AsString();
    // Splits at the last dot: "LampDoor.Open" gives the type LampDoor and the operation Open.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) context.Fail(*what, "a call is written Type.Operation");
    call.typeName = text.substr(0, dot);
    call.operation = text.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::instance().Find(call.typeName);
    if (!type) context.Fail(*what, "unknown component " + call.typeName);
    // Checked while loading because Invoke skips an operation it cannot find without a message.
    // Whether the target has such a component is found out only in Invoke, which logs an error if
    // not.
    if (!type->FindOperation(call.operation))
      context.Fail(*what, call.typeName + " has no operation " + call.operation);
    if (const DataNode* arg = item.Find("arg")) call.argument = context.ReadAny(*arg);
    event.calls.Add(std::move(call));
  });
}
}  // namespace detail

void Event::Invoke() const {
  World& world = World::current();
  for (const EventCall& call : calls) {
    auto* object = dynamic_cast<GameObject*>(call.target.Get());
    if (!object) continue;
    const TypeInfo* type = TypeRegistry::instance().Find(call.typeName);
    Ref<Component> component = object->GetComponent(call.typeName);
    if (!type || !component) {
      Log::Write(LogType::Error, "Event target \"" + object->name() + "\" has no " + call.typeName);
      continue;
    }
    // Looked up from the component's actual type, so an operation that a derived type declares
    // again is the one that runs.
    const OperationInfo* operation = component->type()->FindOperation(call.operation);
    if (!operation) continue;
    // Without an arg the operation gets no arguments at all, not a single null one. Otherwise the
    // span covers the one value in the call, without a copy.
    std::span<const Value> args =
        call.argument.IsNull() ? std::span<const Value>() : std::span(&call.argument, 1);
    world.Guarded(component.Get(), operation->name.c_str(),
                  [&] { operation->invoke(operation->owner->cast(component.Get()), args); });
  }
  // Works on a copy, since a listener may add or remove listeners while it runs, which would upset
  // a loop over listeners_ itself. Such changes count from the next Invoke.
  std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners) {
    try {
      listener();
    } catch (const std::exception& error) {
      // Reported per listener, so one that throws does not keep the later ones from running.
      world.ReportError(nullptr, "event listener", error);
    }
  }
}

// ---- World: loading ---------------------------------------------------------------------------------

bool World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  const std::string displayName = "scenes/" + std::string(name) + ".yaml";
  const std::filesystem::path file = FindData(displayName);
  if (file.empty() || name.empty()) {
    Log::Write(LogType::Error, "Scene '" + std::string(name) +
                                   "' couldn't be loaded: there is no such scene under data/scenes");
    return false;
  }
  PrefetchAssets(file);
  SceneBuilder builder(*this, displayName, false);
  std::vector<GameObject*> roots;
  try {
    roots = builder.Build(ParseDataFile(file, displayName));
    // Called here and in the handler below, so the prefetch entries are told to forget whether the
    // build succeeds or fails.
    for (const AssetPrefetchEntry& entry : AssetPrefetchers()) entry.forget();
  } catch (const std::exception& error) {
    for (const AssetPrefetchEntry& entry : AssetPrefetchers()) entry.forget();
    Log::Write(LogType::Error,
               std::string("Scene '") + std::string(name) + "' couldn't be loaded: " + error.what());
    DiscardStaged(builder.objects(), builder.components());
    return false;
  }
  // The old scenes go only after the new one has been built, so a broken file leaves the running
  // scenes in place. The handles are gathered first so that the loop over scenes_ is over before
  // UnloadScenes runs.
  if (mode == LoadSceneMode::Single) {
    std::vector<int> old;
    for (const SceneRecord& scene : scenes_)
      if (scene.loaded) old.push_back(scene.handle);
    UnloadScenes(old);
    // Comes after the build, so assets shared by the old and the new scene were still in the cache
    // when the new one asked for them.
    ReleaseUnusedAssets();
  }
  SceneRecord record;
  record.handle = nextSceneHandle_++;
  record.name = name;
  record.path = displayName;
  // The index is the scene's position in the settings' list; a scene that is not listed keeps the
  // record's default.
  for (size_t i = 0; i < settings_->scenes.size(); ++i)
    if (settings_->scenes[i] == name) record.buildIndex = int(i);
  record.loaded = true;
  record.roots = roots;
  scenes_.push_back(record);
  for (GameObject* root : roots) SetSceneOfHierarchy(root, record.handle);
  // An additive load becomes the active scene only when there is no valid one.
  if (mode == LoadSceneMode::Single || !sceneRecord(activeScene_)) activeScene_ = record.handle;
  if (mode == LoadSceneMode::Single) Time::levelLoadTime_ = Time::time_;
  for (Component* component : builder.components()) Call(component, Handler::OnValidate);
  // Every object of the scene that will be active is found by name from the first Awake on, whichever
  // root or child it is and whenever its own Awake comes.
  for (GameObject* root : roots) MarkActivating(root, true);
  for (GameObject* root : roots) {
    // Each root starts as inactive, so Activate switches it on afresh whatever the build left in
    // the flag.
    root->activeInHierarchy_ = false;
    Activate(root, true);
  }
  // A loop of its own, because unmarking a root right after its activation would hide it again
  // from the Awake of later roots if it is itself inactive.
  for (GameObject* root : roots) MarkActivating(root, false);
  return true;
}

void World::DiscardStaged(const std::vector<GameObject*>& objects,
                          const std::vector<Component*>& components) {
  for (Component* component : components) {
    component->destroyed_ = true;
    detail::ObjectTable::instance().Remove(component->slot_, component);
    graveyard_.emplace_back(component);
  }
  for (GameObject* object : objects) {
    // Only the transform at index 0 is left to bury. The other components arrived in the
    // components list, and handing them over again would put the same pointer into the graveyard
    // twice.
    for (Component* component : object->components_)
      if (component == object->components_[0]) {
        component->destroyed_ = true;
        detail::ObjectTable::instance().Remove(component->slot_, component);
        graveyard_.emplace_back(component);
      }
    UnindexName(object);
    UnindexTag(object);
    object->destroyed_ = true;
    object->components_.clear();
    detail::ObjectTable::instance().Remove(object->slot_, object);
    std::erase(objects_, object);
    graveyard_.emplace_back(object);
  }
  // Lists may still point at the discarded scripts; drop those entries before the memory goes.
  CompactHandlerLists(true);
}

GameObject* World::LoadPrefab(std::string_view path, std::string* error) {
  std::string key(path);
  // A prefab has three states here: no entry means not loaded, null means being built further up
  // the call stack, and a pointer means ready. If a.yaml uses b.yaml and that uses a.yaml, the
  // second request for a.yaml finds the null and fails.
  if (auto it = prefabs_.find(key); it != prefabs_.end()) {
    if (it->second) return it->second;
    *error = "the prefab " + key + " includes itself";
    return nullptr;
  }
  const std::filesystem::path file = FindData(path);
  if (file.empty() || !key.starts_with("prefabs/")) {
    *error = "unknown prefab " + key;
    return nullptr;
  }
  prefabs_[key] = nullptr;  // marks it as loading, to catch a prefab that includes itself
  SceneBuilder builder(*this, key, true);
  try {
    std::vector<GameObject*> roots = builder.Build(ParseDataFile(file, key));
    // The objects leave the staging scene only once the whole file has been built. They are
    // neither validated nor activated here and serve as the source that CloneHierarchy copies.
    for (GameObject* object : builder.objects()) object->sceneHandle_ = GameObject::kPrefabScene;
    prefabs_[key] = roots[0];
    return roots[0];
  } catch (const std::exception& failure) {
    // Without this the null would stay behind, and the next request would wrongly report that the
    // prefab includes itself.
    prefabs_.erase(key);
    DiscardStaged(builder.objects(), builder.components());
    *error = failure.what();
    return nullptr;
  }
}

Object* World::LoadAsset(std::string_view path, std::type_index type, std::string* error) {
  if (type == typeid(GameObject)) return LoadPrefab(path, error);
  // The dependency is noted here rather than in ReadAsset so that cache hits count as well: an
  // asset already loaded for one parent is also linked to the next parent that asks for it.
  Object* asset = ReadAsset(path, type, error);
  // An asset read while another is being read is part of what that one needs.
  if (asset && !assetsReading_.empty() && assetsReading_.back() != asset)
    assetDependencies_[assetsReading_.back()].push_back(asset);
  return asset;
}

Object* World::ReadAsset(std::string_view path, std::type_index type, std::string* error) {
  const TypeInfo* wanted = TypeRegistry::instance().Find(type);
  // The type is part of the key because one file can be loaded as several types, each a separate
  // object with its own entry.
  const std::string key = std::string(path) + "|" + (wanted ? wanted->name : type.name());
  if (auto it = assetCache_.find(key); it != assetCache_.end()) return it->second;
  // "art/lamps.png#bulb" asks for the part bulb of art/lamps.png. The container is loaded, or
  // found in the cache, under its own path, and the part is then looked up in it.
  if (const size_t hash = path.find('#'); hash != std::string_view::npos) {
    const std::string_view file = path.substr(0, hash), part = path.substr(hash + 1);
    for (const AssetPartsEntry& entry : AssetParts())
      for (std::type_index partType : entry.parts) {
        const TypeInfo* made = TypeRegistry::instance().Find(partType);
        // An entry fits if it offers exactly the wanted type or one derived from it. The first
        // that fits decides; if it lacks the part, no other entry is tried.
        if (partType != type && !(made && wanted && made->IsA(wanted))) continue;
        Object* container = LoadAsset(file, entry.container, error);
        if (!container) return nullptr;
        if (Object* found = entry.find(*container, part, type)) {
          assetDependencies_[found] = {container};
          return assetCache_[key] = found;
        }
        *error = std::string(file) + " has no " + (wanted ? wanted->name : std::string(type.name())) +
                 " named " + std::string(part);
        return nullptr;
      }
    *error = "assets of type " + (wanted ? wanted->name : std::string(type.name())) + " have no parts (" +
             std::string(path) + ")";
    return nullptr;
  }
  // A loader for exactly this type comes first, and the last one registered counts. Failing that,
  // a request for a base type takes the first loader whose type derives from it, which needs both
  // types in the registry.
  const AssetLoaderEntry* loader = nullptr;
  for (const AssetLoaderEntry& entry : AssetLoaders())
    if (entry.type == type) loader = &entry;
  if (!loader && wanted)
    for (const AssetLoaderEntry& entry : AssetLoaders()) {
      const TypeInfo* made = TypeRegistry::instance().Find(entry.type);
      if (made && made->IsA(wanted)) {
        loader = &entry;
        break;
      }
    }
  if (!loader) {
    *error = "no loader for assets of type " + (wanted ? wanted->name : std::string(type.name())) + " (" +
             std::string(path) + ")";
    return nullptr;
  }
  std::filesystem::path file = FindData(path);
  std::string found(path);
  // Extensions are tried only for a path that has none and is not a file itself. For "art/lamp"
  // the loader's extensions are added in their order, and the first file that exists is used.
  if (file.empty() && std::filesystem::path(path).extension().empty())
    for (const std::string& extension : loader->extensions)
      if (file = FindData(std::string(path) + extension); !file.empty()) {
        found = std::string(path) + extension;
        break;
      }
  if (file.empty()) {
    *error = "unknown asset " + std::string(path);
    return nullptr;
  }
  // "art/lamp" and "art/lamp.png" are one asset.
  const std::string foundKey = found + "|" + (wanted ? wanted->name : type.name());
  // Storing the result under the short key too lets the next request for it end at the first
  // lookup.
  if (auto it = assetCache_.find(foundKey); it != assetCache_.end()) return assetCache_[key] = it->second;
  try {
    // The dependencies are recorded against a placeholder until the asset exists.
    Object reading;
    // Works as a stack, since a loader may ask LoadAsset for further assets while it reads; the
    // last entry is the innermost asset being read.
    assetsReading_.push_back(&reading);
    std::unique_ptr<Object> asset;
    try {
      asset = loader->load(file, found);
    } catch (...) {
      // The placeholder ends with this scope, so its address must leave both the stack and the
      // map. Otherwise a later object at the same address would inherit its dependencies.
      assetsReading_.pop_back();
      assetDependencies_.erase(&reading);
      throw;
    }
    assetsReading_.pop_back();
    if (auto it = assetDependencies_.find(&reading); it != assetDependencies_.end()) {
      assetDependencies_[asset.get()] = std::move(it->second);
      assetDependencies_.erase(&reading);
    }
    // A name given by the loader stays; otherwise "art/lamp.png" is named lamp.
    if (asset->name().empty()) asset->SetName(std::filesystem::path(found).stem().string());
    Object* raw = Adopt(std::move(asset));
    // Reached only on success. A failed read is not cached, so a later request tries the file
    // again.
    assetCache_[key] = assetCache_[foundKey] = raw;
    return raw;
  } catch (const std::exception& failure) {
    *error = "cannot read " + found + ": " + failure.what();
    return nullptr;
  }
}

}  // namespace engine
