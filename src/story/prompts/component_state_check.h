#pragma once

#include "engine/script.h"

namespace player {
class CameraTakeover;
}

namespace story {

/// The tap relay on a prompt's holder: the tap ray marks it `tapped`, and in its next frame it hands the
/// tap to the script that owns the prompt as that script's own request flag.
class ComponentStateCheck : public MonoBehaviour {
 public:
  Ref<GameObject> owner;  ///< the object whose script receives the tap; written by the owner
  Ref<player::CameraTakeover> takeover;
  /// The owner's CreatureSequence, reached by its script name.
  Ref<Component> creature;
  bool tapped = false;  ///< set by the tap ray, cleared once handed on
  int targetKind = 0;   ///< 0 takeover, 1 creature encounter, 2 interactive prop
  int mode = 0;         ///< written by the owner: 1 takeover, 2 creature encounter, 3 interactive prop

  void Start();
  void Update();
};

}  // namespace story
