// A small creature that sits idle until the walking or bouncing player touches it, then flies off the
// way the player faces, ever faster; a thrown prop knocks it out and leaves its child behind. Its fate is
// kept per scene and place: a knocked-out one stays away and a fled one comes back now and then.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/format.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view CritterKeyPrefix = "CritterKeyPrefix";
constexpr std::string_view CritterKeySuffix = "CritterKeySuffix";
constexpr std::string_view CritterIdleState = "CritterIdleState";
constexpr std::string_view CritterFleeState = "CritterFleeState";
constexpr int Fled = 1;
constexpr int KnockedOut = 2;

}  // namespace

class FleeingCritter : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float speedX = 0;
  float speedY = 0;
  float maxSpeedX = 4;
  float maxSpeedY = 4;
  int direction = 1;
  float ramp = 0;          ///< grows while fleeing; multiplies both speeds
  float acceleration = 1;  ///< growth of the ramp per second
  Ref<AudioClip> fleeClip;
  bool fled = false;
  float roll = 0;  ///< 0 to 19, drawn at start
  bool ignoreSavedState = true;
  float baseScaleX = 0;
  Ref<GameObject> releasedChild;
  Ref<GameObject> animated;
  bool playIdleOnStart = false;
  Ref<GameObject> hideOnFlee;
  std::string extraKey;
  bool ignoreProps = false;
  Ref<GameObject> destroyOnFlee;
  Ref<GameObject> showOnFlee;

  void Start() {
    player = FindPlayer();
    roll = float(Random::Range(0, 20));
    releasedChild = transform()->GetChild(0)->gameObject();
    releasedChild->SetActive(false);
    // The key is built once here: the critter's place when the scene starts.
    key = PositionKey();
    const int fate = StoredValue(player, key);
    if (fate == KnockedOut && !ignoreSavedState) {
      Destroy(gameObject());
    } else if (roll > 6 && !ignoreSavedState && fate == Fled) {
      Destroy(gameObject());  // a fled critter returns on 7 visits of 20
    }
    baseScaleX = transform()->localScale().x;
    speedY = Random::Range(1.0f, maxSpeedY);
    speedX = Random::Range(1.0f, maxSpeedX);
    StartCoroutine(StaggerAnimation());
    if (playIdleOnStart) animated->GetComponent<Animator>()->Play(CritterIdleState);
  }

  void Update() {
    if (player->lastTriggerObject == gameObject() && !fled && (player->isMoving || player->isJumping)) Flee();
    if (!fled) return;
    const float dt = Time::deltaTime();
    ramp += acceleration * dt;
    Vector3 here = transform()->position();
    here.x += dt * (ramp * (speedX * float(direction)));
    here.y += speedY * ramp * dt;
    transform()->SetPosition(here);
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (!IsNamed(other, names::PropContactName) || ignoreProps) return;
    Store(player, key, KnockedOut);
    releasedChild->GetComponent<AudioSource>()->SetPitch(Random::Range(0.7f, 1.0f));
    releasedChild->SetActive(true);
    if (hideOnFlee) hideOnFlee->SetActive(false);
    releasedChild->transform()->SetParent(nullptr);  // it stays in the scene
    Destroy(gameObject());
  }

  Coroutine FlyAway() {
    animated->GetComponent<Animator>()->Play(CritterFleeState);
    if (hideOnFlee) hideOnFlee->SetActive(false);
    co_await WaitForSeconds(Random::Range(0.0f, 0.1f));
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->PlayOneShot(fleeClip);
    source->SetPitch(Random::Range(0.7f, 1.1f));
  }

  Coroutine StaggerAnimation() {
    const Ref<Animator> animator = animated->GetComponent<Animator>();
    animator->SetEnabled(false);
    co_await WaitForSeconds(float(Random::Range(0, 300) / 100));  // whole seconds: 0, 1 or 2
    animator->SetEnabled(true);
  }

 private:
  std::string key;

  std::string PositionKey() const {
    return std::string(CritterKeyPrefix) + CurrentSceneName(player->store) +
           FormatFloat(transform()->localPosition().x) + std::string(CritterKeySuffix);
  }

  void Flee() {
    if (destroyOnFlee) Destroy(destroyOnFlee);
    if (showOnFlee) showOnFlee->SetActive(true);
    direction = Mathf::ToInt(player->facing);
    Store(player, extraKey, 1);
    fled = true;
    GetComponent<BoxCollider>()->SetSize(Vector3(3, 3, 3));
    Vector3 scale = transform()->localScale();
    scale.x = -std::fabs(baseScaleX) * float(direction);  // mirrored by the way it flies
    transform()->SetLocalScale(scale);
    StartCoroutine(FlyAway());
    Store(player, key, Fled);
  }

  friend Binding<FleeingCritter>;
};

}  // namespace story

COMPONENT(story::FleeingCritter,
          FIELDS(player, speedX, speedY, maxSpeedX, maxSpeedY, direction, ramp, acceleration, fleeClip, fled,
                 roll, ignoreSavedState, baseScaleX, releasedChild, animated, playIdleOnStart, hideOnFlee,
                 extraKey, ignoreProps, destroyOnFlee, showOnFlee),
          OPERATIONS(FlyAway, StaggerAnimation));
