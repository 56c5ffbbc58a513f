#include "save/types/save_type_registry.h"

#include <memory>

#include "save/api/save_store.h"
#include "save/types/serializer.h"
#include "save/types/value_serializers.h"

namespace save {

void SaveTypeRegistry::RegisterAll() {
  SaveTypeManager::StartNewTable();
  // The serializers of engine values and objects take their places around these as they are built:
  // vectors, colours, meshes and colliders before the primitives, sprites and clips after them.
  SaveTypeManager::Add(std::make_unique<BoolSerializer>());
  SaveTypeManager::Add(std::make_unique<ByteSerializer>());
  SaveTypeManager::Add(std::make_unique<CharSerializer>());
  SaveTypeManager::Add(std::make_unique<DecimalSerializer>());
  SaveTypeManager::Add(std::make_unique<DoubleSerializer>());
  SaveTypeManager::Add(std::make_unique<FloatSerializer>());
  SaveTypeManager::Add(std::make_unique<IntSerializer>());
  SaveTypeManager::Add(std::make_unique<LongSerializer>());
  SaveTypeManager::Add(std::make_unique<ShortSerializer>());
  SaveTypeManager::Add(std::make_unique<StringSerializer>());
  SaveTypeManager::Add(std::make_unique<UIntSerializer>());
  SaveTypeManager::Add(std::make_unique<ULongSerializer>());
  SaveTypeManager::Add(std::make_unique<UShortSerializer>());
  SaveTypeManager::Add(std::make_unique<SaveEnumSerializer>());
  SaveTypeManager::Add(std::make_unique<SByteSerializer>());
  SaveTypeManager::Add(std::make_unique<DateTimeSerializer>());
  SaveTypeManager::Add(std::make_unique<SavePolymorphicSerializer>());
  SaveStore::initialised = true;
}

}  // namespace save
