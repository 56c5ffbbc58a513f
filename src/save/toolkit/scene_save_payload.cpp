// The scene save's payload and the two walks that write and read it.
//
//   payload        object block ..., the end marker
//   object block   id, length, prefab flag [prefab name], parent id, active, name, tag, layer,
//                  [child prefab names, child object blocks]   (prefab instances only)
//                  member block ...                             (up to the block's end)
//   member block   entry id, length, kind, type hash [second hash], content marker,
//                  member block ... | value
//
// A block's int32 length counts its own four bytes. Reading checks every length against the block that
// holds it, walks while it is inside, and goes to the end of every block it has read, so that a damaged
// or partly understood block can neither loop nor derail what follows.

#include "engine/core/object_api.h"
#include "save/format/save_reader.h"
#include "save/format/save_writer.h"
#include "save/toolkit/scene_members.h"
#include "save/toolkit/scene_save.h"
#include "save/toolkit/scene_save_serializer.h"
#include "save/types/object_serializer.h"

namespace save {

using engine::Ref;
using engine::Value;

namespace {

std::string TextOfActive(bool active) {
  return std::string(active ? SceneAutoSave::kTrueText : SceneAutoSave::kFalseText);
}

/// A block's length, checked: at least its own four bytes and inside the block that holds it.
std::int64_t ReadBlockEnd(SaveReader& reader, std::int64_t limit) {
  // The position is taken before the length is read, because the length counts its own four bytes.
  // With the length field at 100 and a length of 20, the block ends at 120, which leaves 16 bytes
  // of content.
  const std::int64_t start = reader.storage().Position();
  const std::int32_t length = reader.input().ReadInt32();
  if (length < 4 || start + length > limit)
    throw SaveFormatException::Damaged("a block of the scene save runs outside the block that holds it");
  return start + length;
}

/// The elements of a list value, each as the serializer's type.
std::vector<SaveValue> ElementsOf(const Value& value, const SaveTypeSerializer& serializer) {
  // A null list comes out as an empty vector, so a saved null collection reads back as an empty
  // one.
  std::vector<SaveValue> elements;
  if (value.IsNull()) return elements;
  for (const Value& item : value.AsList()) elements.push_back(serializer.FromScriptValue(item));
  return elements;
}

Value ListOf(const std::vector<SaveValue>& items, const SaveTypeSerializer& serializer) {
  engine::ValueList list;
  for (const SaveValue& item : items)
    list.push_back(item.IsNull() ? Value() : serializer.ToScriptValue(item));
  return list;
}

/// The serializer class whose members are never written: a scene inside a scene means nothing.
bool IsExcluded(const SaveTypeSerializer* serializer) {
  // A null serializer is allowed here: dynamic_cast of a null pointer gives null, so it counts as
  // not excluded. ReadComponent relies on this when a hash names no serializer.
  return dynamic_cast<const SceneSaveSerializer*>(serializer) != nullptr;
}

}  // namespace

// ---- Writing ------------------------------------------------------------------------------------------

void SceneAutoSave::WritePayload(SaveWriter& writer) {
  // A copy: writing never changes the registry, but it must not see one that changes under it.
  const std::vector<std::pair<Ref<engine::Transform>, Ref<SceneSaveMarker>>> registered(
      markersByTransform.begin(), markersByTransform.end());
  // Only transforms without a parent start a tree; the registered ones below them are reached by
  // WriteTree. Starting at a child as well would write its block twice.
  for (const auto& [transform, marker] : registered)
    if (marker && transform && !transform->parent()) WriteTree(transform, marker, writer);
  writer.output().WriteString(kEndAndRoot);
}

// Writes one object and then its registered children, depth first. Parents go out before their
// children, because reading looks a parent up by its id, and an object that does not exist yet
// would not be found.
void SceneAutoSave::WriteTree(const Ref<engine::Transform>& transform, const Ref<SceneSaveMarker>& marker,
                              SaveWriter& writer) {
  std::vector<std::pair<Ref<engine::Transform>, Ref<SceneSaveMarker>>> children;
  bool childSaves = false;
  for (int i = 0; i < transform->childCount(); ++i) {
    const Ref<engine::Transform> child = transform->GetChild(i);
    if (const Ref<SceneSaveMarker>* found = markersByTransform.Find(child); found && *found) {
      children.emplace_back(child, *found);
      childSaves = childSaves || (*found)->saveObject;
    }
  }
  // An object that is not saved itself still gets a block when a direct child is saved, so that
  // the child's parent id has something to refer to. Its descendants are visited either way.
  if (marker->saveObject || childSaves) WriteObject(*marker, transform, writer);
  for (const auto& [child, childMarker] : children) WriteTree(child, childMarker, writer);
}

void SceneAutoSave::WriteObject(SceneSaveMarker& marker, const Ref<engine::Transform>& transform,
                                SaveWriter& writer) {
  BinaryWriter& out = writer.output();
  out.WriteString(marker.id);
  const std::int64_t length = writer.BeginLength();
  out.WriteBool(marker.IsPrefabInstance());
  if (marker.IsPrefabInstance()) out.WriteString(marker.prefabName);

  // Without any selection the object counts as saved whole, and all five properties below are
  // written. With a selection, a property whose entry is missing or unselected is replaced by a
  // placeholder, so the number of fields stays the same.
  const bool anySelected = marker.AnySelected();
  auto saved = [&](const std::string& entryId) {
    if (!anySelected) return true;
    const SceneSaveEntry* entry = marker.FindEntryById(entryId);
    return entry && entry->selected;
  };
  // Three outcomes: kDefaultId leaves the parent alone on reading, kEndAndRoot means that the
  // object has no parent, and otherwise this is the id of the parent's marker. A parent that is
  // not registered keeps kDefaultId, since there is no id to name it by.
  std::string parentId(kDefaultId);
  if (saved(marker.parentEntry)) {
    const Ref<engine::Transform> parent = transform->parent();
    if (!parent) {
      parentId = kEndAndRoot;
    } else if (const Ref<SceneSaveMarker>* held = markersByTransform.Find(parent); held && *held) {
      parentId = (*held)->id;
    }
  }
  out.WriteString(parentId);
  const Ref<engine::GameObject> object = transform->gameObject();
  out.WriteString(saved(marker.activeEntry) ? TextOfActive(object->activeSelf()) : std::string(kDefaultId));
  out.WriteString(saved(marker.nameEntry) ? object->name() : std::string(kDefaultId));
  out.WriteString(saved(marker.tagEntry) ? object->tag() : std::string(kDefaultId));
  out.WriteInt32(saved(marker.layerEntry) ? object->layer() : -1);

  if (marker.IsPrefabInstance()) {
    std::vector<Ref<SceneSaveMarker>> children;
    for (int i = 0; i < transform->childCount(); ++i)
      if (Ref<SceneSaveMarker> child = transform->GetChild(i)->GetComponent<SceneSaveMarker>())
        children.push_back(child);
    std::vector<std::string> names;
    for (const Ref<SceneSaveMarker>& child : children) names.push_back(child->prefabName);
    // The names go first as one list and the blocks follow in the same order, so the reader can
    // pair the n-th name with the n-th block. A child left out of one must be left out of the
    // other.
    writer.WriteList(names);
    for (const Ref<SceneSaveMarker>& child : children) WriteObject(*child, child->transform(), writer);
  }

  // By id: writing a member may add nothing, but the entries are looked up afresh each time.
  const engine::List<std::string> components = marker.componentEntries;
  for (const std::string& entryId : components) {
    const SceneSaveEntry* entry = marker.FindEntryById(entryId);
    if (entry && entry->selected) {
      const SceneSaveEntry copy = *entry;
      WriteMember(marker, copy, Value(copy.component), writer);
    }
  }
  // Nothing selected and the object itself saved means all components. An object written only for
  // a child's sake gets no member blocks.
  if (!anySelected && marker.saveObject) WriteAllComponents(marker, writer);
  writer.EndLength(length);
}

void SceneAutoSave::WriteAllComponents(SceneSaveMarker& marker, SaveWriter& writer) {
  for (engine::Component* component : marker.gameObject()->components()) {
    if (!component || component->destroyed() || !SaveTypeManager::GetSerializerForObject(*component))
      continue;
    const Ref<engine::Component> held(component);
    const SceneSaveEntry* known = marker.FindEntryByComponent(held);
    // A component the marker has no entry for is written under an entry made here, which this
    // method does not add to the marker. On reading, its id may be unknown, and ReadComponent then
    // looks for the component by its class.
    const SceneSaveEntry entry = known ? *known : SceneSaveEntry(held, Ref<SceneSaveMarker>(&marker));
    WriteMember(marker, entry, Value(held), writer);
  }
}

void SceneAutoSave::WriteMember(SceneSaveMarker& marker, const SceneSaveEntry& entry, const Value& value,
                                SaveWriter& writer) {
  const SaveMemberType type = entry.GetMemberType();
  const bool collection = type.kind != SaveKind::kSingle && type.kind != SaveKind::kArray;
  // The reasons to skip are tested before the first byte goes out, so a skipped member leaves no
  // trace in the data.
  if (!type.first || IsExcluded(type.first)) return;
  if (collection && (type.genericArguments == 0 || (type.genericArguments >= 2 && !type.second))) return;

  BinaryWriter& out = writer.output();
  out.WriteString(entry.id);
  const std::int64_t length = writer.BeginLength();
  out.WriteByte(type.kind);
  out.WriteInt32(type.first->hash());
  // ReadMember takes a second hash only for a dictionary, so GetMemberType must give a second
  // serializer for that kind alone; otherwise the bytes after it are read out of step.
  if (type.second) out.WriteInt32(type.second->hash());

  bool nested = false;
  for (const std::string& childId : entry.childIds) {
    const SceneSaveEntry* child = marker.FindEntryById(childId);
    if (!child || !child->selected) continue;
    if (!nested) out.WriteString(kMembersMarker);
    nested = true;
    const SceneSaveEntry copy = *child;
    WriteMember(marker, copy, GetMemberValue(value, copy.name, copy.isProperty).value_or(Value()), writer);
  }
  if (!nested) {
    out.WriteString(kValueMarker);
    switch (type.kind) {
      case SaveKind::kSingle:
        writer.Write(type.first->FromScriptValue(value), type.first);
        break;
      case SaveKind::kArray: {
        const std::vector<SaveValue> elements = ElementsOf(value, *type.first);
        // The span holds the length of each dimension. Here there is one, so an array of 5
        // elements passes {5}.
        const int count = int(elements.size());
        writer.WriteUntypedArray(std::span(&count, 1), elements, type.first);
        break;
      }
      case SaveKind::kDictionary: {
        std::vector<std::pair<SaveValue, SaveValue>> pairs;
        if (!value.IsNull())
          for (const auto& [key, item] : value.AsMap())
            pairs.emplace_back(type.first->FromScriptValue(Value(key)), type.second->FromScriptValue(item));
        writer.WriteUntypedDictionary(pairs, type.first, type.second);
        break;
      }
      default:
        writer.WriteUntypedCollection(ElementsOf(value, *type.first), type.first);
        break;
    }
  }
  writer.EndLength(length);
}

// ---- Reading ------------------------------------------------------------------------------------------

void SceneAutoSave::ReadPayload(SaveReader& reader) {
  // Inside its entry the payload ends where the entry does; decrypted, where the data does.
  const std::int64_t entryEnd = reader.current().end;
  const std::int64_t limit = entryEnd > reader.storage().Position() ? entryEnd : reader.Length();
  while (ReadObject(reader, {}, limit)) continue;
}

// Finds or makes the object that a top-level block is read into. A plain object, or one whose
// prefab is in the list, is reused if its id is known and made if not. A prefab name that the list
// lacks gets a new empty object that carries the name, so that the rest of the block still has a
// target.
Ref<SceneSaveMarker> SceneAutoSave::TargetOfRootBlock(const std::string& id,
                                                      const std::optional<std::string>& prefab) {
  if (!prefab) {
    if (Ref<SceneSaveMarker> known = GetById(id)) return known;
    return SceneSaveMarker::AddMarker(engine::GameObject::Create(), true, false, id, engine::Color::red);
  }
  Ref<SceneSaveMarker> source;
  if (prefabList)
    for (const Ref<SceneSaveMarker>& candidate : prefabList->prefabs)
      if (candidate && candidate->prefabName == *prefab) {
        source = candidate;
        break;
      }
  if (!source) {
    Ref<SceneSaveMarker> marker =
        SceneSaveMarker::AddMarker(engine::GameObject::Create(), true, false, id, engine::Color::clear);
    marker->prefabName = *prefab;
    return marker;
  }
  if (Ref<SceneSaveMarker> known = GetById(id)) return known;
  // The clone brings its own marker along, so none is added. It has to take the saved id and be
  // registered under it, so that later blocks naming this object as their parent find it.
  const Ref<engine::GameObject> clone = engine::Instantiate(source->gameObject());
  Ref<SceneSaveMarker> marker = clone->GetComponent<SceneSaveMarker>();
  marker->id = id;
  AddObject(marker, id);
  return marker;
}

// Reads one object block and reports whether there was one. Despite its name, parentHint is the
// marker that the block itself is read into; ReadPayload passes none, and then the id in the block
// picks the target. The end marker is looked for only at that top level, as a nested block is
// announced by the list of child names.
bool SceneAutoSave::ReadObject(SaveReader& reader, const Ref<SceneSaveMarker>& parentHint,
                               std::int64_t limit) {
  BinaryReader& in = reader.input();
  const std::string id = in.ReadString();
  if (!parentHint && id == kEndAndRoot) return false;
  SaveReader::Nesting nesting(reader);
  const std::int64_t end = ReadBlockEnd(reader, limit);
  std::optional<std::string> prefab;
  if (in.ReadBool()) prefab = in.ReadString();

  const Ref<SceneSaveMarker> marker = parentHint ? parentHint : TargetOfRootBlock(id, prefab);
  const Ref<engine::GameObject> object = marker->gameObject();
  // The parent is set before the member blocks are read, so a local position among them counts
  // from the new parent. An id that no marker has leaves the object where it is.
  if (const std::string parent = in.ReadString(); parent != kDefaultId) {
    if (parent == kEndAndRoot) {
      object->transform()->SetParent(Ref<engine::Transform>());
    } else if (const Ref<SceneSaveMarker> parentMarker = GetById(parent)) {
      object->transform()->SetParent(parentMarker->transform());
    }
  }
  if (const std::string active = in.ReadString(); active == kTrueText || active == kFalseText)
    object->SetActive(active == kTrueText);
  if (const std::string name = in.ReadString(); name != kDefaultId) object->SetName(name);
  if (const std::string tagText = in.ReadString(); tagText != kDefaultId) object->SetTag(tagText);
  if (const std::int32_t layer = in.ReadInt32(); layer >= 0) object->SetLayer(layer);

  if (marker->IsPrefabInstance()) {
    const std::vector<std::string> childNames =
        reader.ReadList<std::string>(SaveTypeManager::GetSerializer(SaveTypeOf<std::string>()));
    // Children are paired by prefab name, and this list keeps a child from being taken twice. Two
    // saved children named Lamp go to the first and the second child of that name, in the order
    // they stand under the transform.
    std::vector<Ref<SceneSaveMarker>> used;
    const Ref<engine::Transform> transform = object->transform();
    for (const std::string& childName : childNames) {
      Ref<SceneSaveMarker> match;
      for (int i = 0; i < transform->childCount() && !match; ++i) {
        Ref<SceneSaveMarker> child = transform->GetChild(i)->GetComponent<SceneSaveMarker>();
        if (child && child->prefabName == childName &&
            std::find(used.begin(), used.end(), child) == used.end())
          match = child;
      }
      if (match) {
        used.push_back(match);
        ReadObject(reader, match, end);
      } else {
        // No child is left for this name, but its block is still there. Reading the id and jumping
        // to the block's end puts the next name in front of its own block.
        in.ReadString();
        reader.storage().SetPosition(ReadBlockEnd(reader, end));
      }
    }
  }
  while (reader.storage().Position() < end) ReadComponent(reader, *marker, end);
  reader.storage().SetPosition(end);
  return true;
}

void SceneAutoSave::ReadComponent(SaveReader& reader, SceneSaveMarker& marker, std::int64_t limit) {
  BinaryReader& in = reader.input();
  const std::string entryId = in.ReadString();
  const std::int64_t end = ReadBlockEnd(reader, limit);
  // The kind is not needed for a component, but the byte has to be passed to reach the type hash.
  in.ReadByte();
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByHash(in.ReadInt32());
  auto* operations = IsExcluded(serializer) ? nullptr : dynamic_cast<const SaveObjectOperations*>(serializer);
  engine::Component* component = nullptr;
  if (operations) {
    if (const SceneSaveEntry* entry = marker.FindComponentEntryById(entryId)) {
      component = entry->component.Get();
    } else {
      component = operations->ComponentOf(*marker.gameObject());
    }
  }
  // A hash that names no component class has nothing to be read into.
  if (component && std::type_index(typeid(*component)) == operations->objectType()) {
    const std::string content = in.ReadString();
    if (content == kValueMarker) {
      reader.ReadIntoEngineObject(serializer, *component);
    } else if (content == kMembersMarker) {
      Value target{Ref<engine::Component>(component)};
      while (reader.storage().Position() < end) ReadMember(reader, marker, target, end);
    }
  }
  reader.storage().SetPosition(end);
}

// Reads one member block into target, either as a whole value or by calling itself for the members
// below. Whatever cannot be matched, such as an unknown entry, hash or kind, leaves the member as
// it is and is passed over by the jump at the end.
void SceneAutoSave::ReadMember(SaveReader& reader, SceneSaveMarker& marker, Value& target,
                               std::int64_t limit) {
  BinaryReader& in = reader.input();
  const std::string entryId = in.ReadString();
  SaveReader::Nesting nesting(reader);
  const std::int64_t end = ReadBlockEnd(reader, limit);
  const std::uint8_t kind = in.ReadByte();
  const std::int32_t firstHash = in.ReadInt32();
  const std::int32_t secondHash = kind == SaveKind::kDictionary ? in.ReadInt32() : 0;
  const SceneSaveEntry* found = marker.FindEntryById(entryId);
  if (found) {
    const SceneSaveEntry entry = *found;
    const std::string content = in.ReadString();
    if (content == kValueMarker) {
      const SaveTypeSerializer* first = SaveTypeManager::GetSerializerByHash(firstHash);
      const SaveTypeSerializer* second =
          kind == SaveKind::kDictionary ? SaveTypeManager::GetSerializerByHash(secondHash) : first;
      // Empty means that nothing could be read and the member is kept. A null that was read is a
      // value of its own and does overwrite the member.
      std::optional<Value> value;
      if (first && second) {
        switch (kind) {
          case SaveKind::kSingle: {
            const SaveValue read = reader.Read<SaveValue>(first);
            value = read.IsNull() ? Value() : first->ToScriptValue(read);
            break;
          }
          case SaveKind::kArray:
            value = ListOf(reader.ReadArray(first).As<SaveArrayValue>().items, *first);
            break;
          case SaveKind::kDictionary: {
            engine::ValueMap map;
            for (const auto& [key, item] : reader.ReadDictionary(SaveGeneric::Dictionary, first, second)
                                               .As<SaveDictionaryValue>()
                                               .entries)
              map.emplace_back(first->ToScriptValue(key).ToString(), second->ToScriptValue(item));
            value = Value(std::move(map));
            break;
          }
          case SaveKind::kList:
          case SaveKind::kHashSet:
          case SaveKind::kQueue:
          case SaveKind::kStack: {
            const SaveGeneric definition = kind == SaveKind::kList      ? SaveGeneric::List
                                           : kind == SaveKind::kHashSet ? SaveGeneric::HashSet
                                           : kind == SaveKind::kQueue   ? SaveGeneric::Queue
                                                                        : SaveGeneric::Stack;
            value = ListOf(reader.ReadCollection(definition, first).As<SaveCollectionValue>().items, *first);
            break;
          }
        }
      }
      if (value) SetMemberValue(target, entry.name, entry.isProperty, *value);
    } else if (content == kMembersMarker) {
      if (std::optional<Value> current = GetMemberValue(target, entry.name, entry.isProperty);
          current && !current->IsNull()) {
        while (reader.storage().Position() < end) ReadMember(reader, marker, *current, end);
        // A value such as a position is a copy: it goes back to its member. An object is changed in place.
        if (current->kind() != Value::Kind::Object)
          SetMemberValue(target, entry.name, entry.isProperty, *current);
      }
    }
  }
  reader.storage().SetPosition(end);
}

}  // namespace save
