// A running contraption: its body speeds up along x toward an end point, spinning and humming higher as
// it goes and tilting with its place, which gives it a rolling look. Reaching the end completes the run
// for good; stopped before that, it rolls back home and starts again a moment later.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view ActorFinishCameraState = "ActorFinishCameraState";
constexpr std::string_view ActorStopCameraState = "ActorStopCameraState";
constexpr std::string_view ActorStopState = "ActorStopState";
constexpr std::string_view PartnerStopState = "PartnerStopState";

}  // namespace

/// The partner of a running contraption: the part that drives it, switched off once the run is complete.
class ActorPartnerScript : public MonoBehaviour {};

/// The running body's script: the run's completion leaves its finish value and shows its finish object.
class ActorBodyScript : public MonoBehaviour {
 public:
  float finishValue = 0;
  Ref<GameObject> finishObject;
};

class AudioAnimatedActor : public MonoBehaviour {
 public:
  float accelRate = 5;  ///< growth of the acceleration per second
  float speed = 0;
  float accel = 0;
  float maxSpeed = 20;
  Ref<GameObject> body;
  float endX = 4.96f;  ///< local x of the body that completes the run
  float restX = 0;
  float returnRate = 2;
  bool running = true;
  bool waiting = false;
  float waitTimer = 0;      ///< seconds
  Ref<GameObject> partner;  ///< an ActorPartnerScript, a Rigidbody and an Animator
  Ref<AudioClip> runClip;
  float moveDivisor = 2;
  std::string finishKey;
  bool finished = false;
  float pitchFactor = 1;
  std::string stageName;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    Tilt();
    restX = body->transform()->localPosition().x;
  }

  void Tilt() {
    if (finished) return;
    const Ref<Transform> at = body->transform();
    const Vector3 angles = at->eulerAngles();
    at->SetEulerAngles(Vector3(angles.x, angles.y, at->position().x * -150));
  }

  void Update() {
    Tilt();
    const float dt = Time::deltaTime();
    const Ref<Transform> at = body->transform();
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    if (running && at->localPosition().x >= endX) Finish();  // again in every frame it holds
    if (running && at->localPosition().x < endX) {
      if (!(speed > maxSpeed)) {
        accel += dt * accelRate;
        speed += accel * dt;
      }
      source->SetPitch(speed * 1.5f * pitchFactor);
      source->SetVolume(1);
      transform()->Rotate(Vector3::up * speed * dt * (float(player->normalSmoothing) * 1.5f));
      Vector3 position = at->position();
      position.x += speed / moveDivisor * dt;
      at->SetPosition(position);
    }
    if (running) return;
    Vector3 local = at->localPosition();
    local.x += dt * (restX - local.x) * returnRate;
    at->SetLocalPosition(local);
    source->SetClip(nullptr);
    source->SetVolume(1);
    source->SetPitch(1);
    if (!waiting) {
      speed = 0;
      accel = 0;
      waiting = true;
      return;
    }
    waitTimer += dt;
    if (!(waitTimer > 1.5f)) return;
    waiting = false;
    GetComponent<Animator>()->SetEnabled(false);
    source->SetClip(runClip);
    source->Play();
    running = true;
    waitTimer = 0;
  }

  void Stop() {
    if (!running) return;
    MainCameraAnimator()->Play(ActorStopCameraState);
    GetComponent<Animator>()->SetEnabled(true);
    partner->GetComponent<Animator>()->Play(PartnerStopState);
    GetComponent<Animator>()->Play(ActorStopState);
    running = false;
  }

 private:
  static Ref<Animator> MainCameraAnimator() { return Camera::main()->GetComponent<Animator>(); }

  void Finish() {
    GetComponent<AudioSource>()->SetClip(nullptr);
    partner->GetComponent<ActorPartnerScript>()->SetEnabled(false);
    partner->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Store(player, finishKey, 1);
    const Ref<ActorBodyScript> script = body->GetComponent<ActorBodyScript>();
    script->finishValue = 15;
    script->finishObject->SetActive(true);
    Store(player, std::string(names::ReleaseKeyPrefix) + stageName + std::string(names::ReleaseKeySuffix), 1);
    if (const Ref<Camera> main = Camera::main()) main->GetComponent<Animator>()->Play(ActorFinishCameraState);
    finished = true;
  }

  friend Binding<AudioAnimatedActor>;
};

}  // namespace story

COMPONENT(story::ActorPartnerScript);
COMPONENT(story::ActorBodyScript, FIELDS(finishValue, finishObject));
COMPONENT(story::AudioAnimatedActor,
          FIELDS(accelRate, speed, accel, maxSpeed, body, endX, restX, returnRate, running, waiting,
                 waitTimer, partner, runClip, moveDivisor, finishKey, finished, pitchFactor, stageName,
                 player),
          OPERATIONS(Stop, Tilt));
