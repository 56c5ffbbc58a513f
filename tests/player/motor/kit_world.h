#pragma once
// The character kit as the game has it: the player of prefabs/player.yaml with what it keeps, on a floor,
// driven by real keys. The base motor is the player's own; a variant is a character of its own that the
// player script steers, as workshop/characters has them, with the player parked on a ledge of its own.

#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/skeleton/animation_state.h"
#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "player/motor/character_motor.h"
#include "player/motor/ground_probe.h"
#include "player/player_controller.h"
#include "support/test_world.h"

namespace kit_test {

/// Where a variant's scene parks the player: far to the left on a floor long enough to walk along.
inline constexpr int kParkedX = -300;

/// A kit scene: the player's hub, the root the exit door names (KitScene), a main camera looking along
/// +z, the player standing at x = `playerX` on a floor of its own whose top is y = 0, and `objects`
/// (list items at two spaces).
std::string KitScene(int playerX, std::string_view objects = "");

/// A variant's character as workshop/characters has it, at the origin on a ground of its own whose top
/// is y = 0: a capsule two units tall with a ray probe, the motor body and the `motor` (its component
/// item, such as `DoubleJumpMotor: {}`); `more` adds entries to the object (children, at four spaces).
std::string VariantCharacter(std::string_view motor, std::string_view more = "");

struct Kit {
  test_support::TestWorld test;
  Ref<player::PlayerController> player;
  Ref<GameObject> object;  ///< the character: PlayerObject, or a variant's Character
  Ref<GameObject> floor;   ///< what the character stands on
  Ref<Rigidbody> body;
  Ref<player::GroundProbe> probe;
  Ref<player::CharacterMotor> motor;
  float restY = 0;   ///< the character's height standing on its floor
  int takeOffs = 0;  ///< take-offs the player's figure has begun while rising, seen in the kit's frames

  /// The player's own character, or, with a `character` scene item, that variant. `files` go into the data
  /// first; the `held` keys are down from before the first frame.
  explicit Kit(const std::string& character = "",
               std::initializer_list<std::pair<std::string, std::string>> files = {},
               std::initializer_list<KeyCode> held = {});

  /// Runs frames, watching the figure for the start of its take-off.
  void Frames(int count = 1);
  void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
  /// Holds the key for that long, then lets it go.
  void Hold(KeyCode key, double seconds);

  float Height() const { return object->transform()->position().y - restY; }

 private:
  Ref<skeletal::TrackEntry> lastAirEntry_;
};

}  // namespace kit_test
