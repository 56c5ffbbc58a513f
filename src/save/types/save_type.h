#pragma once
// The save store's view of C++ types: a descriptor per type, references to values of any type, and
// SaveValue, the checked dynamic value that untyped reads return.

#include <cstdint>
#include <memory>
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
  bool isInt32Enum;  ///< an enum whose values are 32-bit signed integers, which the enum serializer takes

  bool operator==(const SaveType& other) const { return id == other.id; }
};

template <class T>
const SaveType& SaveTypeOf() {
  static const SaveType type{typeid(T), typeid(T).name(), std::is_enum_v<T>, [] {
                               if constexpr (std::is_enum_v<T>)
                                 return std::is_same_v<std::underlying_type_t<T>, std::int32_t> ||
                                        std::is_same_v<std::underlying_type_t<T>, int>;
                               return false;
                             }()};
  return type;
}

/// The readable name of a type the registry does not serve.
std::string DemangledName(const SaveType& type);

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

 private:
  const SaveType* type_ = nullptr;
  std::shared_ptr<const void> box_;
};

}  // namespace save
