#pragma once
// Ref<T>: the checked handle through which scripts hold objects.

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowNullReference(const char* typeName);
}

/// A checked handle to an object. It tests false when unset or when its object has been destroyed;
/// using it then raises NullReferenceException. It costs two integers and one table lookup a use.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// From a live object, as in `Ref<Door> self = this;`.
  Ref(T* object) {
    if (object) {
      index_ = object->slot();
      generation_ = object->generation();
    }
  }
  /// A ref to a derived type converts to a ref to its base.
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other)
      : index_(other.index()), generation_(other.generationNumber()) {}

  /// The object, or nullptr when unset or destroyed.
  T* Get() const { return static_cast<T*>(detail::ObjectTable::instance().Get(index_, generation_)); }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// A ref to the same object as a more derived type, unset when the object is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() { index_ = 0, generation_ = 0; }

  uint32_t index() const { return index_; }
  uint32_t generationNumber() const { return generation_; }

 private:
  T* Checked() const {
    T* object = Get();
    if (!object) detail::ThrowNullReference(typeid(T).name());
    return object;
  }
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Two refs are equal when they reach the same live object, or when neither reaches one.
template <class A, class B>
bool operator==(const Ref<A>& a, const Ref<B>& b) {
  const bool liveA = static_cast<bool>(a), liveB = static_cast<bool>(b);
  if (!liveA || !liveB) return liveA == liveB;
  return a.index() == b.index();
}
template <class A>
bool operator==(const Ref<A>& a, std::nullptr_t) {
  return !a;
}

/// A ref to any object.
using ObjectRef = Ref<Object>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return std::hash<uint64_t>()((uint64_t(ref.index()) << 32) | ref.generationNumber());
  }
};
