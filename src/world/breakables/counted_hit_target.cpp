// A target that counts the thrown items that strike it and rewards the player at two counts.

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"
#include "world/hinge_motors/motor_wheel_sound.h"

namespace world {

/// A trigger that thrown items strike: each strike releases its effect, hides the target and is counted
/// in progress; at 18 and at 21 strikes a reward not yet taken appears at the player. The character and
/// the companion sound it on the way in and, while inside, turn its wheel with their movement.
class CountedHitTarget : public MonoBehaviour {
 public:
  static constexpr std::string_view CountKey = "CountedHitCount";
  static constexpr std::string_view FirstRewardKey = "CountedRewardKeyA";
  static constexpr std::string_view SecondRewardKey = "CountedRewardKeyB";
  static constexpr std::string_view TakenValue = "Taken";  ///< what a reward key holds once collected
  static constexpr std::string_view FirstRewardName = "CountedRewardA";
  static constexpr std::string_view SecondRewardName = "CountedRewardB";

  Ref<player::PlayerController> player;
  Ref<GameObject> effectObject;  ///< carries its own AudioSource
  Ref<GameObject> effectParent;
  Vector3 effectStartPosition;
  Ref<GameObject> firstReward;
  Ref<GameObject> secondReward;
  bool countsProgress = true;

  void Start() {
    player = player::FindPlayer();
    effectParent = transform()->parent()->gameObject();
    effectStartPosition = effectObject->transform()->position();
  }

  void Update() {}

  void OnTriggerEnter(Ref<Collider> other) {
    if (other->name() == names::PropContactName) Strike();
    if (other->name() != names::PlayerObject && other->name() != names::CompanionObject) return;
    Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetPitch(1.0f);
    sound->SetVolume(0.4f);
    sound->Play();
  }

  void OnTriggerStay(Ref<Collider> other) {
    if (other->name() == names::PlayerObject)
      Wheel()->accel = other->GetComponent<player::PlayerController>()->moveInput.x * -25;
    if (other->name() == names::CompanionObject)
      Wheel()->accel = other->GetComponent<player::PlayerControllerB>()->velocity.x * -25;
  }

  void OnTriggerExit(Ref<Collider> other) {
    if (other->name() == names::PlayerObject || other->name() == names::CompanionObject)
      Wheel()->accel = -2.0f;
  }

  /// Puts the effect back where it started, hidden, for a replay.
  void ResetEffect() {
    effectObject->transform()->SetParent(effectParent->transform());
    effectObject->transform()->SetPosition(effectStartPosition);
    effectObject->SetActive(false);
  }

 private:
  Ref<MotorWheelSound> Wheel() const { return GetComponent<MotorWheelSound>(); }

  void Strike() {
    effectObject->GetComponent<AudioSource>()->SetPitch(Random::Range(0.7f, 1.0f));
    effectObject->SetActive(true);
    effectObject->transform()->SetParent(Ref<Transform>());
    gameObject()->SetActive(false);
    if (!countsProgress) return;
    const std::string count(CountKey);
    player->store->SetInt(count, player->store->GetInt(count) + 1);
    if (player->store->GetInt(count) > 17 && !player->levelInputBlock && !Taken(FirstRewardKey)) {
      Reward(firstReward, FirstRewardName);
    } else if (player->store->GetInt(count) > 20 && !player->levelInputBlock && !Taken(SecondRewardKey)) {
      Reward(secondReward, SecondRewardName);
    }
  }

  bool Taken(std::string_view key) const { return player->store->GetString(std::string(key)) == TakenValue; }

  void Reward(const Ref<GameObject>& prefab, std::string_view name) {
    Ref<GameObject> reward = Instantiate(prefab, player->transform()->position(), Quaternion::Euler(0, 0, 0));
    reward->SetName(std::string(name));
  }
};

}  // namespace world

COMPONENT(world::CountedHitTarget,
          FIELDS(player, effectObject, effectParent, effectStartPosition, firstReward, secondReward,
                 countsProgress),
          OPERATIONS(ResetEffect));
