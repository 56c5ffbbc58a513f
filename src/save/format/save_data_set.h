#pragma once
// SaveDataSet: every entry of one save, each read as the value its own header describes, by tag. The
// getters take the values out as the types the caller knows them by.
//
//   SaveDataSet all = SaveStore::LoadAll("progress.sav");
//   int lamp = all.Get<int>("Lamp");

#include <array>
#include <queue>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "save/format/collections.h"
#include "save/format/untyped.h"

namespace save {

class SaveDataSet {
 public:
  /// Sets the tag's value; a new tag goes last.
  void Add(std::string_view tag, SaveValue value) { entries_.Set(std::string(tag), std::move(value)); }
  bool TagExists(std::string_view tag) const { return entries_.ContainsKey(std::string(tag)); }
  /// In the order the tags were first added.
  std::vector<std::string> GetTags() const;
  const Dictionary<std::string, SaveValue>& entries() const { return entries_; }

  // Each getter logs a tag it does not hold and gives none (a default value). A value of another shape
  // than the getter's raises NullReferenceException; an element of another type, InvalidCastException.

  template <class T>
  T Get(std::string_view tag) const {
    const SaveValue* held = Held(tag);
    return held ? SaveValueAs<T>(*held) : T{};
  }
  template <class T>
  std::vector<T> GetArray(std::string_view tag) const {
    const SaveArrayValue* array = Shape<SaveArrayValue>(tag, 1);
    return array ? Converted<T>(array->items) : std::vector<T>{};
  }
  template <class T>
  Array2D<T> Get2DArray(std::string_view tag) const {
    return GetMultiArray<T, 2>(tag);
  }
  template <class T>
  Array3D<T> Get3DArray(std::string_view tag) const {
    return GetMultiArray<T, 3>(tag);
  }
  template <class K, class V>
  Dictionary<K, V> GetDictionary(std::string_view tag) const {
    Dictionary<K, V> dictionary;
    if (const SaveDictionaryValue* held = Shape<SaveDictionaryValue>(tag))
      for (const auto& [key, value] : held->entries)
        dictionary.Set(SaveValueAs<K>(key), SaveValueAs<V>(value));
    return dictionary;
  }
  template <class T>
  std::vector<T> GetList(std::string_view tag) const {
    const SaveCollectionValue* list = Collection(tag, SaveGeneric::List);
    return list ? Converted<T>(list->items) : std::vector<T>{};
  }
  template <class T>
  HashSet<T> GetHashSet(std::string_view tag) const {
    HashSet<T> set;
    if (const SaveCollectionValue* held = Collection(tag, SaveGeneric::HashSet))
      for (const SaveValue& item : held->items) set.Add(SaveValueAs<T>(item));
    return set;
  }
  template <class T>
  std::queue<T> GetQueue(std::string_view tag) const {
    std::queue<T> queue;
    if (const SaveCollectionValue* held = Collection(tag, SaveGeneric::Queue))
      for (const SaveValue& item : held->items) queue.push(SaveValueAs<T>(item));
    return queue;
  }
  /// The same element on top as the held stack.
  template <class T>
  std::stack<T> GetStack(std::string_view tag) const {
    std::stack<T> stack;
    if (const SaveCollectionValue* held = Collection(tag, SaveGeneric::Stack))
      for (const SaveValue& item : held->items) stack.push(SaveValueAs<T>(item));
    return stack;
  }

 private:
  /// The tag's value, or nullptr after logging that the data set lacks it.
  const SaveValue* Held(std::string_view tag) const;
  /// The tag's value as `Shape` (of `rank`, for arrays); nullptr for a missing tag.
  template <class S>
  const S* Shape(std::string_view tag, int rank = 0) const {
    const SaveValue* held = Held(tag);
    if (!held) return nullptr;
    if (!held->Is<S>()) ThrowWrongShape(tag);
    const S& value = held->As<S>();
    if constexpr (std::is_same_v<S, SaveArrayValue>)
      if (value.Rank() != rank) ThrowWrongShape(tag);
    return &value;
  }
  const SaveCollectionValue* Collection(std::string_view tag, SaveGeneric definition) const {
    const SaveCollectionValue* held = Shape<SaveCollectionValue>(tag);
    if (held && held->definition != definition) ThrowWrongShape(tag);
    return held;
  }
  template <class T, int Rank>
  MultiArray<T, Rank> GetMultiArray(std::string_view tag) const {
    const SaveArrayValue* held = Shape<SaveArrayValue>(tag, Rank);
    if (!held) return {};
    std::array<int, Rank> lengths;
    for (int d = 0; d < Rank; ++d) lengths[std::size_t(d)] = held->lengths[std::size_t(d)];
    MultiArray<T, Rank> array(lengths);
    for (std::size_t i = 0; i < held->items.size(); ++i) array.items()[i] = SaveValueAs<T>(held->items[i]);
    return array;
  }
  template <class T>
  static std::vector<T> Converted(const std::vector<SaveValue>& items) {
    std::vector<T> converted;
    converted.reserve(items.size());
    for (const SaveValue& item : items) converted.push_back(SaveValueAs<T>(item));
    return converted;
  }
  [[noreturn]] static void ThrowWrongShape(std::string_view tag);

  Dictionary<std::string, SaveValue> entries_;
};

}  // namespace save
