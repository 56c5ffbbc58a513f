// A frog that hops from lily pad to lily pad and is caught by a tap while it sits still.

#include "engine/audio/audio_source.h"
#include "story/creatures/creature_support.h"
#include "story/prompts/component_state_check.h"

namespace story {

/// Sits on one of its pads for `sitSeconds`, then hops to the next in an arc. A tap on it (its own tap
/// relay, a ComponentStateCheck that only marks the tap) catches it while it sits; a tap in mid-hop
/// misses. A catch stores `caughtKey`, raises `countKey`, and the catch that brings the count to `goal`
/// stores 1 under `goalKey`; a frog caught before is gone on later visits.
class PadFrog : public MonoBehaviour {
 public:
  List<Ref<GameObject>> pads;  ///< visited in turn; the frog sits on each one's position
  float sitSeconds = 2;
  float hopSeconds = 0.6f;
  float hopHeight = 0.8f;  ///< units above the straight line at the middle of a hop
  std::string caughtKey;
  std::string countKey;
  int goal = 5;
  std::string goalKey;
  Ref<AudioClip> catchClip;  ///< on the player's source, which outlives the frog
  Ref<AudioClip> hopClip;

  Ref<player::PlayerController> player;
  Ref<ComponentStateCheck> tapRelay;
  int pad = 0;      ///< the pad sat on, or hopped from
  float timer = 0;  ///< seconds since the frog sat down or took off
  bool hopping = false;
  bool caught = false;

  void Start() {
    player = FindPlayer();
    tapRelay = GetComponent<ComponentStateCheck>();
    if (player->store->GetInt(caughtKey) == 1) {
      caught = true;
      gameObject()->SetActive(false);
      return;
    }
    if (pads.Count() > 0) transform()->SetPosition(PadPosition(0));
  }

  void Update() {
    if (caught) return;
    timer += Time::deltaTime();
    if (hopping) {
      Hop();
    } else if (tapRelay->tapped) {
      Catch();
    } else if (pads.Count() > 1 && timer >= sitSeconds) {
      hopping = true;
      timer = 0;
      if (hopClip) GetComponent<AudioSource>()->PlayOneShot(hopClip);
    }
  }

  void Catch() {
    caught = true;
    tapRelay->tapped = false;
    const Ref<state::ProgressStore> store = player->store;
    Store(player, caughtKey, 1);
    const int count = countKey.empty() ? 0 : RaiseCounter(store, countKey);
    if (!goalKey.empty() && count >= goal) Store(player, goalKey, 1);
    player->GetComponent<AudioSource>()->PlayOneShot(catchClip);
    gameObject()->SetActive(false);
  }

 private:
  Vector3 PadPosition(int index) {
    const Vector3 at = pads[index]->transform()->position();
    return {at.x, at.y, transform()->position().z};
  }

  void Hop() {
    tapRelay->tapped = false;  // too late: it has made up its mind
    const int next = (pad + 1) % pads.Count();
    const float t = Mathf::Clamp01(timer / hopSeconds);
    const Vector3 from = PadPosition(pad), to = PadPosition(next);
    transform()->SetPosition(Vector3::Lerp(from, to, t) + Vector3(0, hopHeight * 4 * t * (1 - t), 0));
    if (t < 1) return;
    pad = next;
    hopping = false;
    timer = 0;
  }

  friend Binding<PadFrog>;
};

}  // namespace story

COMPONENT(story::PadFrog,
          FIELDS(pads, sitSeconds, hopSeconds, hopHeight, caughtKey, countKey, goal, goalKey, catchClip,
                 hopClip, player, tapRelay, pad, timer, hopping, caught),
          OPERATIONS(Catch));
