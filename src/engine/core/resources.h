#pragma once
// Resources: assets loaded by their path under data/.

#include <string_view>

#include "engine/core/world.h"

namespace engine {

class Resources {
 public:
  /// Loads an asset once; unset, with a warning, when there is none.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Ref<Object>(LoadAny(path, typeid(T))).template As<T>();
  }
  static Object* LoadAny(std::string_view path, std::type_index type);
};

}  // namespace engine
