#pragma once
// The save store's view of C++ types: a descriptor per type, references to values of any type, and
// SaveValue, the checked dynamic value that untyped reads return.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/errors.h"

namespace save {

/// What the store knows of a C++ type before any serializer is involved. One per type, for the life of
/// the program; compare them by `id`.
struct SaveType {
  std::type_index id;
  const char* cppName;  ///< the compiler's name, for messages about types nothing registered
  bool isEnum;
  bool isInt32Enum;   ///< an enum whose values are 32-bit signed integers, which the enum serializer takes
  bool isCollection;  ///< an array, a list, a set, a queue, a stack or a dictionary
  /// Equality of two values of the type: by value where the type compares, else by identity.
  bool (*equals)(const void* a, const void* b);
  /// A hash that agrees with `equals`; one constant for types that have none of their own.
  std::size_t (*hash)(const void* value);

  bool operator==(const SaveType& other) const { return id == other.id; }
};

namespace detail {
/// Values compare by value unless they are containers, whose elements may not compare at all.
template <class T>
concept ComparesByValue = std::equality_comparable<T> &&
    (!std::ranges::range<T> || std::is_same_v<T, std::string>);
template <class T>
concept IsCollection = (std::ranges::range<T> && !std::is_same_v<T, std::string>) || requires {
  typename T::container_type;
}
||  // queues and stacks
    requires(const T& v) {
  v.lengths();
}
||  // arrays of two and three dimensions
    requires(const T& v) {
  v.items;
}
||  // collections read by run-time type
    requires(const T& v) {
  v.entries;
};
template <class T>
concept HashesByValue = ComparesByValue<T> && requires(const T& v) {
  { std::hash<T>{}(v) } -> std::convertible_to<std::size_t>;
};
}  // namespace detail

template <class T>
const SaveType& SaveTypeOf() {
  static const SaveType type{typeid(T),
                             typeid(T).name(),
                             std::is_enum_v<T>,
                             [] {
                               if constexpr (std::is_enum_v<T>)
                                 return std::is_same_v<std::underlying_type_t<T>, std::int32_t> ||
                                        std::is_same_v<std::underlying_type_t<T>, int>;
                               return false;
                             }(),
                             detail::IsCollection<T>,
                             [](const void* a, const void* b) {
                               if constexpr (detail::ComparesByValue<T>)
                                 return *static_cast<const T*>(a) == *static_cast<const T*>(b);
                               return a == b;
                             },
                             [](const void* v) -> std::size_t {
                               if constexpr (detail::HashesByValue<T>)
                                 return std::hash<T>{}(*static_cast<const T*>(v));
                               (void)v;
                               return 0;
                             }};
  return type;
}

/// The readable name of a type the registry does not serve.
std::string DemangledName(const SaveType& type);
std::string DemangledName(const std::type_info& type);

namespace detail {
[[noreturn]] void ThrowWrongType(const SaveType& held, const SaveType& wanted);
}

/// A value of some type, seen through a pointer and its type, as serializers receive it.
struct SaveValueRef {
  const void* data = nullptr;
  const SaveType* type = nullptr;

  template <class T>
  static SaveValueRef To(const T& value) {
    return {&value, &SaveTypeOf<T>()};
  }
  /// The value as a T; another type raises InvalidCastException.
  template <class T>
  const T& As() const {
    if (*type != SaveTypeOf<T>()) detail::ThrowWrongType(*type, SaveTypeOf<T>());
    return *static_cast<const T*>(data);
  }
};

/// An existing object that a read fills in place.
struct SaveTarget {
  void* data = nullptr;
  const SaveType* type = nullptr;

  template <class T>
  static SaveTarget To(T& target) {
    return {&target, &SaveTypeOf<T>()};
  }
  template <class T>
  T& As() const {
    if (*type != SaveTypeOf<T>()) detail::ThrowWrongType(*type, SaveTypeOf<T>());
    return *static_cast<T*>(data);
  }
};

/// A value of any type, or none. Reading it as another type than it holds raises InvalidCastException,
/// reading none raises NullReferenceException. Copies share the one immutable value.
class SaveValue {
 public:
  SaveValue() = default;
  SaveValue(std::nullptr_t) {}
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, SaveValue> && !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
           !std::is_array_v<std::remove_reference_t<T>> && !std::is_pointer_v<std::decay_t<T>>)
      SaveValue(T value)
      : type_(&SaveTypeOf<std::decay_t<T>>()),
        box_(std::make_shared<const std::decay_t<T>>(std::move(value))) {}
  SaveValue(const char* text) : SaveValue(std::string(text)) {}

  bool IsNull() const { return !box_; }
  /// The held value's type; nullptr for none.
  const SaveType* type() const { return type_; }

  template <class T>
  bool Is() const {
    return type_ && *type_ == SaveTypeOf<T>();
  }
  template <class T>
  const T& As() const {
    return ref().As<T>();
  }
  /// The held value; none raises NullReferenceException.
  SaveValueRef ref() const {
    if (!box_) throw engine::NullReferenceException("The save value holds nothing.");
    return {box_.get(), type_};
  }

  /// Equal when both hold nothing, or values of one type that compare equal.
  friend bool operator==(const SaveValue& a, const SaveValue& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    return *a.type_ == *b.type_ && a.type_->equals(a.box_.get(), b.box_.get());
  }
  std::size_t Hash() const { return box_ ? type_->hash(box_.get()) ^ type_->id.hash_code() : 0; }

 private:
  const SaveType* type_ = nullptr;
  std::shared_ptr<const void> box_;
};

/// The value as a T, as a collection's element is taken: none stays none where T can hold none, and is
/// a NullReferenceException where it cannot; a value of another type is an InvalidCastException; an
/// int32 read by the enum serializer becomes the enum asked for.
template <class T>
T SaveValueAs(const SaveValue& value) {
  if constexpr (std::is_same_v<T, SaveValue>) {
    return value;
  } else {
    if (value.IsNull()) {
      if constexpr (std::is_constructible_v<T, std::nullptr_t> && !std::is_constructible_v<T, const char*>)
        return T(nullptr);
      throw engine::NullReferenceException("The save value holds nothing where a value was asked for.");
    }
    if constexpr (std::is_enum_v<T>)
      if (value.Is<std::int32_t>()) return T(value.As<std::int32_t>());
    return value.As<T>();
  }
}

}  // namespace save

template <>
struct std::hash<save::SaveValue> {
  std::size_t operator()(const save::SaveValue& value) const noexcept { return value.Hash(); }
};
