/*
 * Keeps one program-wide registry of serializers and finds them by type, hash, legacy code, name
 * or object class. StartNewTable and Add fill the table; lookups go through CurrentTable, which
 * has the store initialise itself when no table exists. Replaced serializers and tables are
 * retired rather than freed, because callers hold plain pointers to them. Nothing here takes a
 * lock, so calls from several threads must be ordered by the caller. The base serializer's
 * fallbacks and the format's text hash are defined here as well.
 */
#include "save/types/serializer.h"

#include <unordered_map>

#include "engine/core/errors.h"
#include "engine/platform/debug.h"
#include "save/api/save_store.h"
#include "save/format/utf16.h"
#include "save/types/object_serializer.h"
#include "save/types/value_serializers.h"

namespace save {

// Members are initialised in the order the class declares them, so hash_ is computed while
// `fullName` is still intact. Declaring fullName_ before hash_ would hash a moved-from string.
SaveTypeSerializer::SaveTypeSerializer(const SaveType& type, std::string fullName, std::uint8_t legacyCode)
    : legacyCode_(legacyCode), hash_(TypeHash(fullName)), type_(&type), fullName_(std::move(fullName)) {}

SaveValue SaveTypeSerializer::Read(SaveReader&) const {
  engine::Debug::LogError("The save store cannot read a new " + fullName_ + "; it can only read into one.");
  return {};
}

void SaveTypeSerializer::ReadInto(SaveReader&, SaveTarget) const {
  engine::Debug::LogError("The save store cannot read into an existing " + fullName_ +
                          "; it can only read a new one.");
}

// Save data stores these hashes, so every shift and the UTF-16 conversion must stay as they are.
// The arithmetic is unsigned so that overflow wraps and right shifts bring in zeros; only the
// result is turned into a signed number.
std::int32_t SaveTypeSerializer::StringHash(std::string_view text) {
  if (text.empty()) return 0;
  const std::u16string units = ToUtf16(text);
  const std::size_t n = units.size();
  std::uint32_t h = std::uint32_t(n);
  // Takes two units a round and leaves the last of an odd count for the branch below: five units
  // give rounds at i = 0 and i = 2, then units[4].
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    h += units[i];
    const std::uint32_t t = (std::uint32_t(units[i + 1]) << 11) ^ h;
    h = (h << 16) ^ t;
    h += h >> 11;
  }
  if (n % 2) {
    // For "A", h starts at the length 1, becomes 66 here, then 135234 after the xor and 135235
    // after the last addition.
    h += units[n - 1];
    h ^= h << 11;
    h += h >> 17;
  }
  h ^= h << 3;
  h += h >> 5;
  h ^= h << 4;
  h += h >> 17;
  h ^= h << 25;
  h += h >> 6;
  return std::int32_t(h);
}

namespace {

struct Table {
  std::vector<std::unique_ptr<SaveTypeSerializer>> ordered;
  // Holds positions in `ordered`; they stay right because entries are replaced in their slot and
  // never erased.
  std::unordered_map<std::type_index, std::size_t> byType;
};

struct Registry {
  std::unique_ptr<Table> table;
  std::vector<std::unique_ptr<Table>> retired;  // keeps serializers handed out before a new table
  // A one-entry cache shared by the lookups by type, hash and code. A miss by type clears it; a
  // miss by hash or code leaves it.
  const SaveTypeSerializer* lastFound = nullptr;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

/// The table, filled first when there is none.
Table& CurrentTable() {
  Registry& registry = TheRegistry();
  if (!registry.table) SaveStore::Init();
  if (!registry.table)
    throw engine::NullReferenceException("The save store's serializers are not registered.");
  return *registry.table;
}

}  // namespace

void SaveTypeManager::StartNewTable() {
  Registry& registry = TheRegistry();
  if (registry.table) registry.retired.push_back(std::move(registry.table));
  registry.table = std::make_unique<Table>();
}

void SaveTypeManager::Add(std::unique_ptr<SaveTypeSerializer> serializer) {
  Registry& registry = TheRegistry();
  if (!registry.table) registry.table = std::make_unique<Table>();
  Table& table = *registry.table;
  const std::type_index type = serializer->type().id;
  if (auto it = table.byType.find(type); it != table.byType.end()) {
    // The replaced serializer moves to a retired table of its own, which keeps pointers to it
    // valid, while the new one takes over its slot and thus its rank in the order.
    registry.retired.emplace_back(std::make_unique<Table>())
        ->ordered.push_back(std::move(table.ordered[it->second]));
    table.ordered[it->second] = std::move(serializer);
  } else {
    table.byType.emplace(type, table.ordered.size());
    table.ordered.push_back(std::move(serializer));
  }
}

const SaveTypeSerializer* SaveTypeManager::GetSerializer(const SaveType& type) {
  Table& table = CurrentTable();
  Registry& registry = TheRegistry();
  if (registry.lastFound && registry.lastFound->type() == type) return registry.lastFound;
  auto it = table.byType.find(type.id);
  registry.lastFound = it == table.byType.end() ? nullptr : table.ordered[it->second].get();
  if (registry.lastFound) return registry.lastFound;
  // The shared enum serializer is returned for enums of any width, and its Write refuses those
  // that are not 32-bit signed. It is not cached, since its own type is AnyEnum and would not
  // match the enum asked for.
  return type.isEnum ? &SaveEnumSerializer::OnDemand() : nullptr;
}

const SaveTypeSerializer* SaveTypeManager::GetSerializerByHash(std::int32_t hash) {
  Table& table = CurrentTable();
  Registry& registry = TheRegistry();
  if (registry.lastFound && registry.lastFound->hash() == hash) return registry.lastFound;
  for (const auto& serializer : table.ordered)
    if (serializer->hash() == hash) return registry.lastFound = serializer.get();
  return nullptr;
}

const SaveTypeSerializer* SaveTypeManager::GetSerializerByCode(std::uint8_t code) {
  Table& table = CurrentTable();
  Registry& registry = TheRegistry();
  if (registry.lastFound && registry.lastFound->legacyCode() == code) return registry.lastFound;
  for (const auto& serializer : table.ordered)
    if (serializer->legacyCode() == code) return registry.lastFound = serializer.get();
  return nullptr;
}

engine::Value SaveTypeSerializer::ToScriptValue(const SaveValue&) const {
  throw engine::InvalidCastException("A " + fullName_ + " has no form that a script's field holds.");
}

SaveValue SaveTypeSerializer::FromScriptValue(const engine::Value&) const {
  throw engine::InvalidCastException("A script's field cannot be saved as a " + fullName_ + ".");
}

const SaveTypeSerializer* SaveTypeManager::GetSerializerForObject(const engine::Object& object) {
  // typeid on a reference gives the dynamic class, so a Texture2D passed as a base Object is
  // looked up as Texture2D.
  return GetSerializerForObjectType(typeid(object));
}

const SaveTypeSerializer* SaveTypeManager::GetSerializerByName(std::string_view fullName) {
  for (const auto& serializer : CurrentTable().ordered)
    if (serializer->fullName() == fullName) return serializer.get();
  return nullptr;
}

const SaveTypeSerializer* SaveTypeManager::GetSerializerForObjectType(std::type_index type) {
  Table& table = CurrentTable();
  // The type index cannot help here: it is keyed by Ref<T>, while the class sought is T itself.
  // The dynamic_cast skips serializers that do not serve engine objects.
  for (const auto& serializer : table.ordered)
    if (auto* operations = dynamic_cast<const SaveObjectOperations*>(serializer.get()))
      if (operations->objectType() == type) return serializer.get();
  return nullptr;
}

std::vector<const SaveTypeSerializer*> SaveTypeManager::All() {
  std::vector<const SaveTypeSerializer*> all;
  if (const auto& table = TheRegistry().table)
    for (const auto& serializer : table->ordered) all.push_back(serializer.get());
  return all;
}

std::string SaveTypeManager::FullName(const SaveType& type) {
  // Uses the table as it stands, so composing a message never triggers registration.
  if (const auto& table = TheRegistry().table)
    if (auto it = table->byType.find(type.id); it != table->byType.end())
      return table->ordered[it->second]->fullName();
  return DemangledName(type);
}

const SaveTypeSerializer* SaveTypeManager::lastFound() { return TheRegistry().lastFound; }

}  // namespace save
