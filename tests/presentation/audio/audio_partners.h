#pragma once
// The world the sound components stand in: the player as the game has it with what it keeps, a
// listener, and sines of known level from the audio fixtures.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace audio_test {

/// The objects every sound scene has: the player as the game has it, with what it keeps (the store, the
/// cover, the music players, the viewer still; `hubSet` adds overrides to them, entries at six spaces),
/// and the ear. `sceneRoot` names the scene's root object for the exit door, for scenes that hold one:
/// only where the door finds it does the character jump and fall; elsewhere it hangs where it is.
inline std::string HubObjects(const std::string& playerPosition = "[0, 0, 9]", const std::string& hubSet = "",
                              const std::string& sceneRoot = "") {
  return "objects:\n" +
         test_support::PlayerHub(sceneRoot, "  ", false, test_support::StillViewer() + hubSet) +
         test_support::Player("", ", position: " + playerPosition) +
         "  - {name: Ear, components: [{AudioListener: {}}]}\n";
}

/// A `hubSet` entry for the music player `object` (MusicObjectA or MusicObjectB) playing `clip` at full
/// volume from the start, as the scene before handed it over.
inline std::string MusicPlaying(const std::string& object, const std::string& clip) {
  return "      " + object + ": {AudioSource: {clip: " + clip + ", playOnAwake: true, volume: 1}, " +
         "MusicCrossfader: {clip: " + clip + ", playing: true, targetVolume: 1}}\n";
}

/// A sine written into a test's data before its scene loads.
struct Sine {
  std::string file;  ///< under data/, as `sound/high.wav`
  double hertz;
  float amplitude;
  double seconds = 4;
};

/// A world whose first scene is the hub plus `objects`, with a four-second sine of amplitude 0.8 at the
/// centre of spectrum bin 20 of 256 (`sound/sine.wav`) and the `sines` in its data, and `files` beside it;
/// `hubSet` sets up what the player keeps and `sceneRoot` names the root that `objects` hold, as
/// `HubObjects` takes them.
struct SoundWorld {
  test_support::TestWorld test;
  Ref<player::PlayerController> player;

  explicit SoundWorld(const std::string& objects, const std::string& playerPosition = "[0, 0, 9]",
                      std::initializer_list<Sine> sines = {},
                      std::initializer_list<std::pair<std::string, std::string>> files = {},
                      const std::string& hubSet = "", const std::string& sceneRoot = "")
      : test(files) {
    AudioListener::SetVolume(1);  // a fade of an earlier world is no part of this one
    WriteSine(test.data() / "sound/sine.wav", kBinHertz, 4.0, 0.8f);
    for (const Sine& sine : sines)
      WriteSine(test.data() / sine.file, sine.hertz, sine.seconds, sine.amplitude);
    test.Write("scenes/room.yaml", HubObjects(playerPosition, hubSet, sceneRoot) + objects);
    EXPECT_TRUE(test.Load("room"));
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
  }
  /// Loads the scene again, as a later visit does, once the visit before has begun: the player and what
  /// it keeps stay, and the copies that the scene brings again remove themselves.
  bool Reload() {
    test.Frames(1);
    return test.Load("room");
  }
  Ref<AudioSource> Source(std::string_view object) { return test.Find(object)->GetComponent<AudioSource>(); }
};

}  // namespace audio_test
