#pragma once
// The collection shapes of save data that the standard library has no exact type for: arrays of two and
// three dimensions, and a dictionary and a set that keep their insertion order. A queue is a std::queue
// and a stack a std::stack.

#include <array>
#include <cstddef>
#include <functional>
#include <queue>
#include <stack>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace save {

/// A rectangular array stored row by row, the last index varying fastest.
template <class T, int Rank>
class MultiArray {
 public:
  MultiArray() = default;
  explicit MultiArray(std::array<int, Rank> lengths) : lengths_(lengths) {
    std::size_t count = 1;
    for (int length : lengths) {
      if (length < 0) throw engine::ArgumentException("An array length cannot be negative.");
      count *= std::size_t(length);
    }
    items_.resize(count);
  }

  int GetLength(int dimension) const { return lengths_[std::size_t(dimension)]; }
  const std::array<int, Rank>& lengths() const { return lengths_; }
  std::size_t size() const { return items_.size(); }

  template <class... I>
  requires(sizeof...(I) == Rank) decltype(auto) operator()(I... index) {
    return items_[Offset({int(index)...})];
  }
  template <class... I>
  requires(sizeof...(I) == Rank) decltype(auto) operator()(I... index) const {
    return items_[Offset({int(index)...})];
  }

  /// The elements in row-major order.
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

  bool operator==(const MultiArray&) const = default;

 private:
  std::size_t Offset(std::array<int, Rank> index) const {
    std::size_t offset = 0;
    for (std::size_t d = 0; d < std::size_t(Rank); ++d) {
      if (index[d] < 0 || index[d] >= lengths_[d])
        throw engine::IndexOutOfRangeException("An array index lies outside the array.");
      offset = offset * std::size_t(lengths_[d]) + std::size_t(index[d]);
    }
    return offset;
  }

  std::array<int, Rank> lengths_{};
  std::vector<T> items_;
};

template <class T>
using Array2D = MultiArray<T, 2>;
template <class T>
using Array3D = MultiArray<T, 3>;

namespace detail {
template <class K>
concept Hashable = requires(const K& key) {
  std::hash<K>{}(key);
};

/// Finds keys of an insertion-ordered table: through a hash map where the key type has a hash, else by
/// walking the entries.
template <class K>
class KeyIndex {
 public:
  template <class Entries, class KeyOf>
  std::ptrdiff_t Find(const K& key, const Entries& entries, KeyOf keyOf) const {
    if constexpr (Hashable<K>) {
      auto it = positions_.find(key);
      return it == positions_.end() ? -1 : std::ptrdiff_t(it->second);
    } else {
      for (std::size_t i = 0; i < entries.size(); ++i)
        if (keyOf(entries[i]) == key) return std::ptrdiff_t(i);
      return -1;
    }
  }
  void Added(const K& key, std::size_t position) {
    if constexpr (Hashable<K>) positions_.emplace(key, position);
  }

 private:
  struct Nothing {};
  std::conditional_t<Hashable<K>, std::unordered_map<K, std::size_t>, Nothing> positions_;
};
}  // namespace detail

/// Keys to values in the order the keys were first added.
template <class K, class V>
class Dictionary {
 public:
  using Entry = std::pair<K, V>;

  /// Sets the key's value; a new key goes last.
  void Set(K key, V value) {
    if (V* held = Find(key)) {
      *held = std::move(value);
      return;
    }
    index_.Added(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }
  V* Find(const K& key) {
    const std::ptrdiff_t at = index_.Find(key, entries_, [](const Entry& e) -> const K& { return e.first; });
    return at < 0 ? nullptr : &entries_[std::size_t(at)].second;
  }
  const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  /// False when the key was not held. The others keep their order.
  bool Remove(const K& key) {
    const std::ptrdiff_t at = index_.Find(key, entries_, [](const Entry& e) -> const K& { return e.first; });
    if (at < 0) return false;
    entries_.erase(entries_.begin() + at);
    index_ = {};
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.Added(entries_[i].first, i);
    return true;
  }
  /// The key's value; a missing key raises KeyNotFoundException.
  const V& operator[](const K& key) const {
    if (const V* held = Find(key)) return *held;
    throw engine::KeyNotFoundException("The dictionary holds no such key.");
  }

  int Count() const { return int(entries_.size()); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const Dictionary& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
  detail::KeyIndex<K> index_;
};

/// Distinct values in the order they were first added.
template <class T>
class HashSet {
 public:
  /// False when an equal value is already held.
  bool Add(T value) {
    if (Contains(value)) return false;
    index_.Added(value, items_.size());
    items_.push_back(std::move(value));
    return true;
  }
  bool Contains(const T& value) const {
    return index_.Find(value, items_, [](const T& item) -> const T& { return item; }) >= 0;
  }

  int Count() const { return int(items_.size()); }
  std::size_t size() const { return items_.size(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const HashSet& other) const { return items_ == other.items_; }

 private:
  std::vector<T> items_;
  detail::KeyIndex<T> index_;
};

/// The elements of a std::queue from head to tail, or of a std::stack from bottom to top.
template <class Adaptor>
const typename Adaptor::container_type& ElementsOf(const Adaptor& adaptor) {
  struct Access : Adaptor {
    static const typename Adaptor::container_type& Get(const Adaptor& a) { return a.*(&Access::c); }
  };
  return Access::Get(adaptor);
}

}  // namespace save
