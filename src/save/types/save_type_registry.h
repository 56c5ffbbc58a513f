#pragma once

#include "engine/core/component.h"

namespace save {

/// Fills the serializer registry. The order of the table is part of the format: a legacy type code that
/// several serializers share goes to the first of them. The store registers on its first use; a scene may
/// also hold one of these, which registers anew when it wakes and then removes its own object.
class SaveTypeRegistry : public engine::MonoBehaviour {
 public:
  /// Replaces the registry's table with a new one holding every serializer, and marks the store ready.
  static void RegisterAll();

  void Awake() { RegisterAll(); }
  void Start();
};

}  // namespace save
