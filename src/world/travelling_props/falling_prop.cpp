// A prop that travels along its own x in two legs after a random wait, then sinks and shrinks away; a
// thrown item knocks it off its course, after which it shrinks slowly and is remembered as gone.

#include "engine/audio/audio.h"
#include "engine/math/format.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class FallingProp : public MonoBehaviour {
 public:
  static constexpr std::string_view FallingPropKeyPrefix = "FallingPropKeyPrefix";
  static constexpr float PauseTime = 3;     ///< seconds of the stop between the legs
  static constexpr float KnockedDepth = 4;  ///< z of a knocked-off prop

  Ref<AudioClip> hitClip;
  float travelSpeed = 3;  ///< units a second along the own x
  float travelTimer = 0;
  float travelTime = 10;  ///< the stop comes after half of it
  float startTimer = 0;
  float startDelay = 5;  ///< replaced at start by 2 to 5 whole seconds
  float pauseTimer = 0;
  Ref<AudioClip> moveClip;
  bool moveClipPlayed = false;
  float startX = 0;  ///< |world x| at start
  bool travelEnabled = true;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    startDelay = float(Random::Range(2, 6));
    startX = Mathf::Abs(transform()->position().x);
    player->store->GetInt(GoneKey());  // makes the entry; a prop gone before travels again
  }

  void OnCollisionEnter(Collision collision) {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    if (collision.gameObject->name() == names::PropContactName && body->isKinematic()) {
      body->SetIsKinematic(false);
      body->AddForce({100, 200, 0}, ForceMode::Force);
      body->AddTorque({0, 0, 300}, ForceMode::Force);
      sound->Play();
      return;
    }
    sound->PlayOneShot(hitClip);
    sound->SetPitch(0.5f + float(Random::Range(0, 50)) / 100);
  }

  void Update() {
    const float dt = Time::deltaTime();
    if (startTimer <= startDelay) {
      startTimer += dt;
      return;
    }
    if (GetComponent<Rigidbody>()->isKinematic()) {
      if (!travelEnabled) return;
      if (travelTimer < travelTime) {
        if (travelTimer > travelTime * 0.5f && pauseTimer < PauseTime) {
          pauseTimer += dt;
          moveClipPlayed = false;
          return;
        }
        if (!moveClipPlayed) {
          GetComponent<AudioSource>()->PlayOneShot(moveClip);
          moveClipPlayed = true;
        }
        travelTimer += dt;
        transform()->Translate(Vector3::right * dt * travelSpeed);
      } else {
        transform()->SetLocalScale(transform()->localScale() - Vector3(2, 2, 0) * dt);
        transform()->Translate(Vector3::down * dt * 2);
        if (transform()->localScale().x < 0) Destroy(gameObject());
      }
      return;
    }
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, KnockedDepth});
    transform()->SetLocalScale(transform()->localScale() - Vector3(0.2f, 0.2f, 0) * dt);
    if (transform()->localScale().x < 0) {
      player->store->SetInt(GoneKey(), 1);
      Destroy(gameObject());
    }
  }

 private:
  std::string GoneKey() const {
    return std::string(FallingPropKeyPrefix) + FormatFloat(startX) + std::string(names::DoneKeySuffix);
  }
};

}  // namespace world

COMPONENT(world::FallingProp, FIELDS(hitClip, travelSpeed, travelTimer, travelTime, startTimer, startDelay,
                                     pauseTimer, moveClip, moveClipPlayed, startX, travelEnabled, player));
