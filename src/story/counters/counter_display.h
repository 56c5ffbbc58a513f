#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace engine {
class Text;
}
namespace player {
class PlayerController;
}

namespace story {

/// A progress counter shown as a number on a UI text: the number eases toward the stored value and
/// ticks as it climbs; a change pops the parent (and, when the parent is an item slot in sound mode 1,
/// plays the player's pop sound). The label fades in and out with its parent's frame graphic. The item
/// slots give their carried objects one, as the watch of the item's key.
class CounterDisplay : public MonoBehaviour {
 public:
  std::string counterKey;
  Ref<player::PlayerController> player;
  Ref<Text> label;
  Ref<Graphic> frameGraphic;  ///< the parent's graphic, taken at start
  int target = 0;             ///< the stored value last read
  float shown = 0;            ///< the eased value on the label
  float rate = 2;             ///< per second
  Ref<AudioClip> tickClip;
  int lastTick = 0;
  Ref<Graphic> volumeGraphic;  ///< when set, its alpha lowers the tick volume

  virtual void Start();
  virtual void Update();
  /// Shows the stored value at once, a second later, without easing or ticks.
  virtual Coroutine SyncAfterDelay();
  /// Re-reads the counter; a changed value pops the parent.
  virtual void Refresh();

  virtual ~CounterDisplay() = default;
};

}  // namespace story
