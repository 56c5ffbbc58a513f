#pragma once

namespace save {

/// Fills the serializer registry. The order of the table is part of the format: a legacy type code that
/// several serializers share goes to the first of them.
class SaveTypeRegistry {
 public:
  /// Replaces the registry's table with a new one holding every serializer, and marks the store ready.
  static void RegisterAll();
};

}  // namespace save
