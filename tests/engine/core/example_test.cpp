// The component that design.md shows as the shape of every script, less its game parts (the player),
// written as it stands there and played on the real engine: a stone drops into the gate's trigger.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace world {

/// A door that swings open when something reaches it with the lamp lit.
class LampDoor : public MonoBehaviour {
 public:
  std::string litKey;  ///< Preference flag of the lamp.
  Ref<AudioClip> creak;
  float delay = 0.5f;  ///< Seconds between the creak and the swing.

  void OnTriggerEnter(Ref<Collider> other) {
    if (opened || !other || PlayerPrefs::GetInt(litKey) != 1) return;
    opened = true;
    StartCoroutine(Open());
  }

  Coroutine Open() {
    GetComponent<AudioSource>()->PlayOneShot(creak);
    co_await WaitForSeconds(delay);
    GetComponent<Animator>()->Play("Swing");
  }

  bool isOpen() const { return opened; }

 private:
  bool opened = false;

  friend Binding<LampDoor>;
};

}  // namespace world

COMPONENT(world::LampDoor, FIELDS(litKey, creak, delay, opened), OPERATIONS(Open));

namespace {

/// A short mono tone as a 16-bit WAV file.
std::string Tone() {
  const int rate = 8000, samples = 4000;
  std::string wav;
  auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += char((value >> (8 * i)) & 0xff);
  };
  wav += "RIFF";
  put(36 + samples * 2, 4);
  wav += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  wav += "data";
  put(samples * 2, 4);
  for (int i = 0; i < samples; ++i) put(uint32_t(int16_t((i % 40) < 20 ? 8000 : -8000)) & 0xffff, 2);
  return wav;
}

TEST(ExampleComponent, AStoneInTheLitGateCreaksThenSwingsItOpen) {
  test_support::TestWorld test(
      {{"animation/gate.controller.yaml", "states:\n  - {name: Shut}\n  - {name: Swing}\n"},
       {"scenes/gate.yaml", R"(
objects:
  - name: Gate
    position: [0, 0, 9]
    components:
      - BoxCollider: {size: [1, 3, 8], isTrigger: true}
      - AudioSource: {playOnAwake: false}
      - Animator: {controller: animation/gate.controller.yaml}
      - LampDoor: {litKey: LampLit, creak: sound/creak.wav, delay: 0.5}
  - name: Stone
    position: [0, 4, 9]
    components:
      - SphereCollider: {radius: 0.3}
      - Rigidbody: {}
)"}});
  test.Write("sound/creak.wav", Tone());
  PlayerPrefs::SetInt("LampLit", 1);
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<world::LampDoor> door = test.Find("Gate")->GetComponent<world::LampDoor>();
  Ref<Animator> animator = test.Find("Gate")->GetComponent<Animator>();
  ASSERT_TRUE(door->creak);
  for (int frame = 0; frame < 120 && !door->isOpen(); ++frame) test.Frames(1);
  ASSERT_TRUE(door->isOpen());
  EXPECT_TRUE(test.Find("Gate")->GetComponent<AudioSource>()->isPlaying());  // the creak
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shut"));
  test.Seconds(0.6);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  EXPECT_TRUE(test.errors().empty()) << test.errors()[0];
}

TEST(ExampleComponent, AnUnlitLampKeepsTheGateShut) {
  test_support::TestWorld test({{"scenes/gate.yaml", R"(
objects:
  - name: Gate
    components:
      - BoxCollider: {size: [1, 3, 8], isTrigger: true}
      - LampDoor: {litKey: LampLit}
  - name: Stone
    position: [0, 4, 0]
    components: [{SphereCollider: {radius: 0.3}}, {Rigidbody: {}}]
)"}});
  ASSERT_TRUE(test.Load("gate"));
  test.Seconds(1.5);
  EXPECT_FALSE(test.Find("Gate")->GetComponent<world::LampDoor>()->isOpen());
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
