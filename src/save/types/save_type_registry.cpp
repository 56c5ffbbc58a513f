/*
 * Rebuilds the serializer registry and then marks the store as ready. RegisterAll sets any current
 * table aside, adds the serializers one by one, each owned by the registry from then on, and
 * raises SaveStore::initialised at the end. Awake runs the same routine for a component placed in
 * a scene, and Start removes that component's object. The table belongs to SaveTypeManager, not to
 * the component, so it outlives the object.
 */
#include "save/types/save_type_registry.h"

#include <memory>

#include "engine/core/binding.h"
#include "engine/core/object_api.h"

#include "save/api/save_store.h"
#include "save/toolkit/scene_save_serializer.h"
#include "save/types/collider_serializers.h"
#include "save/types/engine_object_serializers.h"
#include "save/types/engine_value_serializers.h"
#include "save/types/serializer.h"
#include "save/types/value_serializers.h"

namespace save {

void SaveTypeRegistry::RegisterAll() {
  // The previous table is retired, not destroyed, so serializer pointers taken from it remain
  // usable. Without this call, a second run would replace entries one by one in the old table.
  SaveTypeManager::StartNewTable();
  // The order is the format's: it decides which serializer a legacy code that several share goes to.
  SaveTypeManager::Add(std::make_unique<Vector2Serializer>());
  SaveTypeManager::Add(std::make_unique<Vector3Serializer>());
  SaveTypeManager::Add(std::make_unique<Vector4Serializer>());
  SaveTypeManager::Add(std::make_unique<Texture2DSerializer>());
  SaveTypeManager::Add(std::make_unique<QuaternionSerializer>());
  SaveTypeManager::Add(std::make_unique<MeshSerializer>());
  SaveTypeManager::Add(std::make_unique<ColorSerializer>());
  SaveTypeManager::Add(std::make_unique<Color32Serializer>());
  SaveTypeManager::Add(std::make_unique<MaterialSerializer>());
  SaveTypeManager::Add(std::make_unique<RectSerializer>());
  SaveTypeManager::Add(std::make_unique<BoundsSerializer>());
  SaveTypeManager::Add(std::make_unique<TransformSerializer>());
  SaveTypeManager::Add(std::make_unique<BoxColliderSerializer>());
  SaveTypeManager::Add(std::make_unique<CapsuleColliderSerializer>());
  SaveTypeManager::Add(std::make_unique<SphereColliderSerializer>());
  SaveTypeManager::Add(std::make_unique<MeshColliderSerializer>());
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
  // Shares legacy code 32 with SByteSerializer. Being added earlier, it is the one met first when
  // a lookup by code walks the table; swapping the two would change that.
  SaveTypeManager::Add(std::make_unique<SaveEnumSerializer>());
  SaveTypeManager::Add(std::make_unique<Matrix4x4Serializer>());
  SaveTypeManager::Add(std::make_unique<BoneWeightSerializer>());
  SaveTypeManager::Add(std::make_unique<SByteSerializer>());
  SaveTypeManager::Add(std::make_unique<GradientAlphaKeySerializer>());
  SaveTypeManager::Add(std::make_unique<GradientColorKeySerializer>());
  SaveTypeManager::Add(std::make_unique<GradientSerializer>());
  SaveTypeManager::Add(std::make_unique<SpriteSerializer>());
  SaveTypeManager::Add(std::make_unique<SceneSaveSerializer>());
  SaveTypeManager::Add(std::make_unique<DateTimeSerializer>());
  SaveTypeManager::Add(std::make_unique<PolygonCollider2DSerializer>());
  SaveTypeManager::Add(std::make_unique<SavePolymorphicSerializer>());
  SaveTypeManager::Add(std::make_unique<TextureSerializer>());
  SaveTypeManager::Add(std::make_unique<AudioClipSerializer>());
  // Raised only after every Add has returned, so an exception on the way leaves the flag as it
  // was.
  SaveStore::initialised = true;
}

// Destroys the whole game object, so other components on it go too; the registered serializers are
// unaffected.
void SaveTypeRegistry::Start() { engine::Destroy(gameObject()); }

}  // namespace save

COMPONENT(save::SaveTypeRegistry);
