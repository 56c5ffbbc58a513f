#pragma once
// PhysicMaterial: how a collider's surface rubs and bounces.

#include <string_view>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {

/// An asset (`materials/ice.physicmaterial`, a YAML map of these fields) or made at run time.
class PhysicMaterial : public Object {
 public:
  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string_view name) { SetName(name); }

  /// Friction while sliding, 0..1 and above.
  float dynamicFriction = 0.6f;
  /// Friction that a contact at rest has to overcome.
  float staticFriction = 0.6f;
  /// 0 keeps no energy in a bounce, 1 keeps all of it.
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  /// A material made in code belongs to the world that is running, which frees it with itself.
  static Ref<PhysicMaterial> Create(std::string_view name = "New PhysicMaterial");
};

}  // namespace engine
