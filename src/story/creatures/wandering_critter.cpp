// A small flying creature caught by walking into it. It flies along its own right axis, turning at
// random or seeking a target; once caught it follows the player across scene loads.

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/math/format.h"
#include "engine/render/particle_system.h"
#include "names/messages.h"
#include "story/creatures/creature_support.h"

namespace story {

class WanderingCritter : public MonoBehaviour {
 public:
  static constexpr std::string_view WanderKeyPrefix = "WanderKeyPrefix";
  static constexpr std::string_view WanderKeySuffix = "WanderKeySuffix";
  static constexpr std::string_view SpecialCritterCount = "SpecialCritterCount";
  static constexpr std::string_view SpecialCritterLog = "Special critters caught: ";
  static constexpr std::string_view CritterRemovedLog = "A critter caught before leaves the scene.";

  float turnTimer = 0;   ///< seconds since the last turn choice
  float turnTarget = 0;  ///< -1, 0 or +1
  float turnRate = 0;
  float speed = 0;         ///< units per second
  float distanceGain = 1;  ///< seeking: speed gained per unit of distance to the target
  Ref<player::PlayerController> player;
  bool seekTarget = false;
  Vector3 toTarget;
  float turnLerp = 0.1f;
  bool caught = false;
  Ref<GameObject> target;
  List<Ref<AudioClip>> catchClips;
  Ref<GameObject> showOnCatch;
  bool active = true;
  std::string requiredKey;  ///< when set, the critter exists only while it is 1
  std::string ownKey;       ///< when set, 1 at the catch
  float baseSpeed = 1;
  bool countSpecial = false;
  Ref<GameObject> ownKeyObject;
  bool keepWhenCaught = false;  ///< a copy brought back by a checkpoint: its key says caught, it stays

  void Start() {
    player = FindPlayer();
    speed = float(Random::Range(5, 20) / 10);
    baseSpeed = Random::Range(0.5f, 1.0f);
    if (!requiredKey.empty() && Store()->GetInt(requiredKey) != 1) Destroy(gameObject());
    if (speed == 0) speed = 0.5f;
    turnTarget = turnRate = float(Random::Range(-1, 2));
  }

  void Awake() { CheckCaught(); }

  void Update() {
    if (!active) return;
    transform()->Translate(Vector3::right * Time::deltaTime() * speed, Space::Self);
    if (!seekTarget) {
      Wander();
    } else {
      Seek();
    }
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (!IsPlayer(other) || caught) return;
    if (CoverAlpha(player) >= 0.5f) return;  // no catch while the screen is covered
    Catch();
    const Ref<state::ProgressStore> store = Store();
    store->SetInt(CritterKey(), 1);
    const int count = RaiseCounter(store, names::CritterCount);
    if (countSpecial)
      Debug::Log(std::string(SpecialCritterLog) + std::to_string(RaiseCounter(store, SpecialCritterCount)));
    if (count >= player->controlPrompts->counterTargetC) TellMilestone(names::CritterGoalMessage);
    player->GetComponent<AudioSource>()->PlayOneShot(catchClips[Random::Range(0, catchClips.Count())]);
    if (showOnCatch) showOnCatch->SetActive(true);
  }

  void CheckCaught() {
    if (Store()->GetInt(CritterKey()) == 1 && !keepWhenCaught) {
      Destroy(gameObject());
      Debug::Log(CritterRemovedLog);
    }
  }

  void Catch() {
    active = true;
    GetComponent<Collider>()->SetEnabled(false);
    target = Player()->gameObject();
    caught = true;
    GetComponent<ParticleSystem>()->SetEmissionRate(15);
    distanceGain = 1;
    turnLerp = 5;
    DontDestroyOnLoad(gameObject());
    transform()->parent()->SetParent(GameObject::Find(names::PersistentRoot)->transform());
    if (!ownKey.empty()) {
      Store()->SetInt(ownKey, 1);
      if (ownKeyObject) ownKeyObject->SetActive(true);
    }
  }

 private:
  /// The player, found by name when asked for before Start: Awake and a checkpoint's copy come earlier.
  Ref<player::PlayerController> Player() {
    if (!player) player = FindPlayer();
    return player;
  }
  Ref<state::ProgressStore> Store() { return Player()->store; }

  /// The parent's x, not the critter's: the parent stays where it was placed while the critter flies.
  std::string CritterKey() {
    const float x = Mathf::Round(transform()->parent()->position().x * 100);
    return std::string(WanderKeyPrefix) + FormatFloat(x) + CurrentSceneName(Store()) +
           std::string(WanderKeySuffix);
  }

  void Wander() {
    turnTimer += Time::deltaTime();
    if (turnTimer > float(Random::Range(0, 5))) {
      turnTarget = float(Random::Range(-1, 2));
      turnTimer = 0;
    }
    turnRate += (turnTarget - turnRate) / 200;  // per frame
    transform()->RotateAround(transform()->position(), Vector3::back, turnRate * 100 * Time::deltaTime());
  }

  void Seek() {
    if (caught && CoverAlpha(player) > 0.5f)
      transform()->SetPosition(player->transform()->position() + Vector3(0, 2, 0));
    const Vector3 here = transform()->position();
    const Vector3 goal = target->transform()->position();
    toTarget = goal - here;
    toTarget.y = goal.y + 2 + Random::Range(-2.0f, 2.0f) - here.y;
    speed = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y) * distanceGain + baseSpeed +
            Random::Range(-0.5f, 0.5f);
    toTarget = toTarget.normalized();
    const float angle = std::atan2(toTarget.y, toTarget.x) * 57.29578f;
    transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), Quaternion::Euler(0, 0, angle),
                                              Time::deltaTime() * turnLerp));
  }

  friend Binding<WanderingCritter>;
};

}  // namespace story

COMPONENT(story::WanderingCritter,
          FIELDS(turnTimer, turnTarget, turnRate, speed, distanceGain, player, seekTarget, toTarget, turnLerp,
                 caught, target, catchClips, showOnCatch, active, requiredKey, ownKey, baseSpeed,
                 countSpecial, ownKeyObject, keepWhenCaught),
          OPERATIONS(CheckCaught, Catch));
