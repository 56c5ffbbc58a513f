#pragma once
// The player as the sound components meet them, and the world they stand in: a store, the hub objects
// found by name, a listener, and sines of known level from the audio fixtures.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "support/fields_only.h"
#include "support/test_world.h"

namespace audio_test {

/// The objects every sound scene has: the store, the player with its prompts, the cover and the ear.
inline std::string HubObjects(const std::string& playerPosition = "[0, 0, 9]") {
  return R"(objects:
  - {name: Store, components: [{ProgressStore: {}}]}
  - {name: OverlayObject, components: [{Image: {enabled: false}}]}
  - {name: Ear, components: [{AudioListener: {}}]}
  - {name: VisualObject, components: [{AudioSource: {}}]}
  - name: PlayerObject
    position: )" +
         playerPosition + R"(
    components:
      - ControlPrompts: {enabled: false}
      - FieldsOnlyPlayer: {store: Store, visualObject: VisualObject}
)";
}

/// A sine written into a test's data before its scene loads.
struct Sine {
  std::string file;  ///< under data/, as `sound/high.wav`
  double hertz;
  float amplitude;
  double seconds = 4;
};

/// A world whose first scene is the hub plus `objects`, with a four-second sine of amplitude 0.8 at the
/// centre of spectrum bin 20 of 256 (`sound/sine.wav`) and the `sines` in its data, and `files` beside it.
struct SoundWorld {
  test_support::TestWorld test;
  Ref<player::PlayerController> player;

  explicit SoundWorld(const std::string& objects, const std::string& playerPosition = "[0, 0, 9]",
                      std::initializer_list<Sine> sines = {},
                      std::initializer_list<std::pair<std::string, std::string>> files = {})
      : test(files) {
    AudioListener::SetVolume(1);  // a fade of an earlier world is no part of this one
    WriteSine(test.data() / "sound/sine.wav", kBinHertz, 4.0, 0.8f);
    for (const Sine& sine : sines)
      WriteSine(test.data() / sine.file, sine.hertz, sine.seconds, sine.amplitude);
    test.Write("scenes/room.yaml", HubObjects(playerPosition) + objects);
    EXPECT_TRUE(test.Load("room"));
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
  }
  /// Loads the scene again, as a later visit does; the player is the new scene's.
  bool Reload() {
    const bool loaded = test.Load("room");
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    return loaded;
  }
  Ref<AudioSource> Source(std::string_view object) { return test.Find(object)->GetComponent<AudioSource>(); }
};

}  // namespace audio_test
