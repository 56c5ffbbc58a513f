/*
 * Keeps the process-wide tables of registered types and enums and answers lookups by name or by
 * C++ type. RegisterType and RegisterEnum append to one shared state, and the next type query runs
 * Link, which rebuilds the two type maps and connects types to their bases. Walks up a hierarchy,
 * such as IsA and FindField, therefore touch the registry first, since Link is what fills in the
 * base pointers. Enums sit in a plain list that needs no linking. The helpers at the end turn
 * failed lookups and conversions into exceptions with readable type names.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace engine {

namespace detail {
std::string ReadableTypeName(const char* mangled);
}

const char* HandlerName(Handler handler) {
  static const char* const names[] = {
#define WINDLASS_HANDLER_NAME(name, arg) #name,
      WINDLASS_HANDLERS(WINDLASS_HANDLER_NAME)
#undef WINDLASS_HANDLER_NAME
  };
  // Handler::Count and values above it give "?" instead of reading past the end of the table.
  return handler < Handler::Count ? names[size_t(handler)] : "?";
}

const char* EnumInfo::NameOf(int value) const {
  // Where two names share a value, the one listed first is returned.
  for (const auto& [name, v] : values)
    if (v == value) return name.c_str();
  return nullptr;
}

// Writes *value only on a match, so a default set by the caller survives a miss.
bool EnumInfo::ValueOf(std::string_view name, int* value) const {
  for (const auto& [n, v] : values)
    if (n == name) return *value = v, true;
  return false;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  TypeRegistry::instance().types();  // links bases on first use
  // The walk starts at this, so a type is its own kind; a null other gives false, because the loop
  // ends before it would compare null.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  TypeRegistry::instance().types();
  // Goes from the derived type upwards, so a field declared again in a derived type hides the
  // base's field of that name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& field : t->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  TypeRegistry::instance().types();
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& operation : t->operations)
      if (operation.name == operationName) return &operation;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  TypeRegistry::instance().types();
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> all;
  // The chain was gathered derived first and is read backwards: for C derived from B derived from
  // A, the fields come as A's, then B's, then C's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& field : (*it)->fields) all.push_back(&field);
  return all;
}

namespace {
struct RegistryState {
  std::vector<TypeInfo*> types;
  // The transparent comparison lets Find look up a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::map<std::type_index, TypeInfo*> byType;
  std::vector<std::pair<std::type_index, EnumInfo*>> enums;
  // Reset by Add, so a type registered after a query makes the next query link again.
  bool linked = false;
};
RegistryState& State() {
  // Built on first use, so registrations that run during static initialization find it ready
  // whatever their order.
  static RegistryState state;
  return state;
}
void Link() {
  RegistryState& state = State();
  if (state.linked) return;
  state.linked = true;
  state.byName.clear();
  state.byType.clear();
  for (TypeInfo* type : state.types) {
    state.byName.emplace(type->name, type);
    state.byType.emplace(type->cppType, type);
  }
  // A second pass over the full list, so a derived type may register before its base. typeid(void)
  // marks a type without a base.
  for (TypeInfo* type : state.types)
    if (type->baseType != typeid(void))
      for (TypeInfo* candidate : state.types)
        if (candidate->cppType == type->baseType) type->base = candidate;
}
}  // namespace

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(TypeInfo* type) {
  State().types.push_back(type);
  State().linked = false;
}

void TypeRegistry::AddEnum(std::type_index cppType, EnumInfo* info) {
  State().enums.emplace_back(cppType, info);
}

const std::vector<TypeInfo*>& TypeRegistry::types() const {
  // Linking is a side effect that IsA, FindField and the other walks rely on when they call this
  // and drop the result.
  Link();
  return State().types;
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) const {
  Link();
  auto it = State().byName.find(typeName);
  return it == State().byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
  Link();
  auto it = State().byType.find(cppType);
  return it == State().byType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index cppType) const {
  for (const auto& [type, info] : State().enums)
    if (type == cppType) return info;
  return nullptr;
}

namespace detail {

/// "world::LampDoor" registers as "LampDoor": scenes and messages use the short name.
static std::string ShortName(const char* qualifiedName) {
  std::string name = qualifiedName;
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

TypeInfo& RegisterType(const char* qualifiedName, std::type_index type, TypeInfo::Kind kind) {
  const std::string name = ShortName(qualifiedName);
  // Scenes, messages and saves know a type by its short name alone, so two types under one name would
  // leave which of them a scene gets to the order the program happens to start in.
  for (const TypeInfo* other : State().types)
    if (other->name == name) {
      std::fprintf(stderr,
                   "windlass: two types are registered under the name \"%s\": %s and %s. Rename one of "
                   "them.\n",
                   name.c_str(), ReadableTypeName(other->cppType.name()).c_str(), qualifiedName);
      std::abort();
    }
  auto* info = new TypeInfo();  // lives for the program
  info->name = name;
  info->cppType = type;
  info->kind = kind;
  TypeRegistry::instance().Add(info);
  return *info;
}

void RegisterEnum(const char* qualifiedName, std::type_index type,
                  std::initializer_list<std::pair<const char*, int>> values) {
  auto* info = new EnumInfo();
  info->name = ShortName(qualifiedName);
  for (const auto& [name, value] : values) info->values.emplace_back(name, value);
  TypeRegistry::instance().AddEnum(type, info);
}

void ThrowReadOnlyProperty(const char* name) {
  throw InvalidOperationException(std::string("Property ") + name + " is read only");
}

void ThrowMissingArgument(const char* operation, int wanted, int given) {
  throw ArgumentException(std::string("Failed to call ") + operation + ": it takes " +
                          std::to_string(wanted) + " argument(s), " + std::to_string(given) + " given");
}

// wanted is a raw typeid name, made readable for the message.
void ThrowBadValue(const Value& value, const char* wanted) {
  throw InvalidCastException(std::string("Cannot use a ") + Value::KindName(value.kind()) + " value (" +
                             value.ToString() + ") as " + ReadableTypeName(wanted));
}

const TypeInfo& RecordTypeOf(std::type_index type, const char* cppName) {
  const TypeInfo* info = TypeRegistry::instance().Find(type);
  if (!info)
    throw InvalidOperationException("The record type " + ReadableTypeName(cppName) + " is not declared");
  return *info;
}

const EnumInfo& EnumTypeOf(std::type_index type, const char* cppName) {
  const EnumInfo* info = TypeRegistry::instance().FindEnum(type);
  if (!info) throw InvalidOperationException("The enum " + ReadableTypeName(cppName) + " is not declared");
  return *info;
}

}  // namespace detail

}  // namespace engine
