#pragma once
// List<T>: the growable array of scripts, checked on every index.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowIndexOutOfRange(std::ptrdiff_t index, std::size_t count);
}

/// A script's array or list. Indexing outside it raises IndexOutOfRangeException instead of reaching
/// foreign memory. Iteration, `size()` and `empty()` work as on a std::vector.
template <class T>
class List {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}
  /// A list of `count` default values, like a fresh script array.
  static List WithCount(int count) {
    List list;
    list.items_.resize(count > 0 ? std::size_t(count) : 0);
    return list;
  }

  int Count() const { return int(items_.size()); }
  /// The engine's name for an array's size.
  int Length() const { return Count(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  // decltype(auto) keeps List<bool> working through std::vector<bool>'s proxy.
  decltype(auto) operator[](std::ptrdiff_t index) { return items_[Checked(index)]; }
  decltype(auto) operator[](std::ptrdiff_t index) const { return items_[Checked(index)]; }

  void Add(T item) { items_.push_back(std::move(item)); }
  void Insert(int index, T item) {
    if (index < 0 || std::size_t(index) > items_.size()) detail::ThrowIndexOutOfRange(index, items_.size());
    items_.insert(items_.begin() + index, std::move(item));
  }
  /// Removes the first equal item; false when there was none.
  bool Remove(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  void RemoveAt(int index) { items_.erase(items_.begin() + std::ptrdiff_t(Checked(index))); }
  void Clear() { items_.clear(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  std::vector<T>& vector() { return items_; }
  const std::vector<T>& vector() const { return items_; }

  bool operator==(const List& other) const = default;

 private:
  std::size_t Checked(std::ptrdiff_t index) const {
    if (index < 0 || std::size_t(index) >= items_.size()) detail::ThrowIndexOutOfRange(index, items_.size());
    return std::size_t(index);
  }
  std::vector<T> items_;
};

/// A fixed-size script array; the same checked container.
template <class T>
using Array = List<T>;

}  // namespace engine
