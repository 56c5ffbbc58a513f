#pragma once
// Collections whose element types are known only while the game runs. Reads by run-time type make them
// with the element type of the serializer that read the elements; a save read without asking for types
// (the save data set) makes them with elements of any type, the type of SaveValue itself.

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "save/format/collections.h"
#include "save/types/save_type.h"

namespace save {

/// The generic collections that reads by run-time type can create.
enum class SaveGeneric { List, HashSet, Queue, Stack, Dictionary };

/// An array of any rank, its elements row by row (the last index fastest).
struct SaveArrayValue {
  const SaveType* elementType = &SaveTypeOf<SaveValue>();
  std::vector<int> lengths;
  std::vector<SaveValue> items;

  int Rank() const { return int(lengths.size()); }
  int GetLength(int dimension) const { return lengths.at(std::size_t(dimension)); }
  friend bool operator==(const SaveArrayValue& a, const SaveArrayValue& b) {
    return *a.elementType == *b.elementType && a.lengths == b.lengths && a.items == b.items;
  }
};

/// A list, hash set, queue or stack, its elements in enumeration order: a queue from its head, a stack
/// from its bottom, so that pushing them in order rebuilds it.
struct SaveCollectionValue {
  SaveCollectionValue() = default;
  SaveCollectionValue(SaveGeneric definition_, const SaveType& elementType_)
      : definition(definition_), elementType(&elementType_) {}

  SaveGeneric definition = SaveGeneric::List;
  const SaveType* elementType = &SaveTypeOf<SaveValue>();
  std::vector<SaveValue> items;

  /// As the collection adds: a hash set keeps the first of equal elements.
  void Add(SaveValue item) {
    if (definition == SaveGeneric::HashSet && !distinct_.insert(item).second) return;
    items.push_back(std::move(item));
  }
  friend bool operator==(const SaveCollectionValue& a, const SaveCollectionValue& b) {
    return a.definition == b.definition && *a.elementType == *b.elementType && a.items == b.items;
  }

 private:
  std::unordered_set<SaveValue> distinct_;
};

/// Keys to values in the order the keys were first added; a key met again takes the later value.
struct SaveDictionaryValue {
  const SaveType* keyType = &SaveTypeOf<SaveValue>();
  const SaveType* valueType = &SaveTypeOf<SaveValue>();
  Dictionary<SaveValue, SaveValue> entries;

  friend bool operator==(const SaveDictionaryValue& a, const SaveDictionaryValue& b) {
    return *a.keyType == *b.keyType && *a.valueType == *b.valueType && a.entries == b.entries;
  }
};

}  // namespace save
