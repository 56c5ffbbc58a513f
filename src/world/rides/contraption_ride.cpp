// A ride that carries the player through a set piece: the player boards it by standing on its platform,
// the carriage glides to its target while the wheels spin and the music slows, and at the end the
// controls come back and the scene is rearranged for what follows.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/objects.h"
#include "player/camera/camera_follow_2d.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"

namespace world {

class ContraptionRide : public MonoBehaviour {
 public:
  static constexpr std::string_view RideDoneKey = "RideDoneKey";
  static constexpr std::string_view RideStageParam = "RideStageParam";
  static constexpr std::string_view RideFinishLog = "The ride is finished.";
  static constexpr std::string_view RideExitParentObject = "RideExitParentObject";
  // Values of RideStageParam.
  static constexpr int FinishedStage = 2;
  static constexpr int BoardedStage = 3;
  static constexpr int ArrivedStage = 4;

  Ref<player::PlayerController> player;
  float spinSpeed = 0;
  float targetSpin = 0.5f;
  Ref<GameObject> startMarker;  ///< inactive until the first riding frame
  Ref<GameObject> rideShowObjectA;
  Ref<GameObject> arrivalHideObject;
  Ref<GameObject> carriage;
  float carriageDivisor = 100;  ///< itself eased toward easeRate / 5
  Vector3 carriageTarget;       ///< local; arrival is judged on its x
  Ref<Animator> stageAnimator;
  bool riding = false;
  Ref<GameObject> wheelA;
  Ref<GameObject> wheelB;
  Ref<GameObject> followerA;
  Vector3 followerATarget;
  Ref<GameObject> followerB;
  Vector3 followerBTarget;
  Ref<GameObject> exitObject;
  Ref<AudioClip> rideClip;  ///< at boarding and at arrival
  Ref<GameObject> platform;
  bool arrived = false;
  Ref<GameObject> rideShowObjectB;
  Ref<GameObject> rideShowObjectC;
  Ref<AudioClip> finishClip;
  /// Divisor of the followers, the music pitch and the carriage divisor: 20 from the ride start, 4 near
  /// the end, 1 on the arrival frame.
  float easeRate = 50;
  Ref<AudioClip> arrivalMusic;
  Ref<GameObject> triggerOnRideObject;
  Ref<GameObject> solidOnArrivalObject;
  Ref<GameObject> blocker;
  float boardMargin = 0;  ///< boarding needs the player right of own x - boardMargin
  Ref<GameObject> motorObject;
  float spinFactor = 1250;  ///< degrees of wheel turn per second per unit of spinSpeed

  void Start() {
    if (Ref<GameObject> found = GameObject::Find(names::PlayerObject))
      player = found->GetComponent<player::PlayerController>();
    if (Finished()) {
      FinishState();
    } else {
      blocker->SetActive(true);
    }
  }

  void Update() {
    if (!riding) {
      if (Finished() && blocker) FinishState();
    } else {
      if (!startMarker->activeSelf()) BeginRide();
      const float x = carriage->transform()->localPosition().x;
      if (x < carriageTarget.x + 0.4f && !arrived) {
        Arrive();
      } else {
        Climb(x);
      }
      Ease();
    }
    CheckBoarding();
  }

  void FinishState() {
    Destroy(blocker);
    stageAnimator->SetInteger(RideStageParam, FinishedStage);
    if (!player->overlayGraphic->enabled()) GetComponent<AudioSource>()->PlayOneShot(finishClip);
    Debug::Log(RideFinishLog);
  }

 private:
  bool Finished() const { return player->store->GetInt(std::string(RideDoneKey)) == 1; }
  static Ref<player::CameraFollow2D> Follow() {
    return Camera::main()->GetComponent<player::CameraFollow2D>();
  }
  static Ref<AudioSource> Music(std::string_view object) {
    return GameObject::Find(object)->GetComponent<AudioSource>();
  }

  void BeginRide() {
    triggerOnRideObject->GetComponent<Collider>()->SetIsTrigger(true);
    easeRate = 20;
    rideShowObjectC->SetActive(true);
    GetComponent<AudioSource>()->Play();
    rideShowObjectB->SetActive(true);
    rideShowObjectA->SetActive(true);
    const Ref<player::CameraFollow2D> follow = Follow();
    follow->zoomWithDistance = false;
    follow->returnHomeWhenBusy = false;
    startMarker->SetActive(true);
  }

  void Arrive() {
    motorObject->GetComponent<AudioSource>()->Stop();
    solidOnArrivalObject->GetComponent<Collider>()->SetIsTrigger(false);
    easeRate = 1;
    const Ref<AudioSource> musicB = Music(names::MusicObjectB);
    musicB->Stop();
    musicB->SetClip(arrivalMusic);
    musicB->Play();
    // Its crossfader is told what it plays, so that an exit's music B can fade it out again.
    musicB->GetComponent<presentation::MusicCrossfader>()->clip = arrivalMusic;
    player->UnlockControls();
    player->startObject->SetActive(false);
    Follow()->following = false;
    exitObject->transform()->SetParent(GameObject::Find(RideExitParentObject)->transform());
    const Ref<AudioSource> own = GetComponent<AudioSource>();
    own->Stop();
    own->PlayOneShot(rideClip);
    arrivalHideObject->SetActive(false);
    arrived = true;
    const Ref<AudioSource> musicA = Music(names::MusicObjectA);
    musicA->SetPitch(1);
    musicA->SetClip(nullptr);
    stageAnimator->SetInteger(RideStageParam, ArrivedStage);
  }

  void Climb(float x) {
    if (x < carriageTarget.x + 2) easeRate = 4;
    if (arrived) return;
    const float dt = Time::deltaTime();
    wheelA->transform()->Rotate(0, 0, dt * -spinSpeed * spinFactor);
    wheelB->transform()->Rotate(0, 0, dt * -spinSpeed * spinFactor);
    Follow()->bandOffsetY = 1.19f;
    const Ref<AudioSource> musicA = Music(names::MusicObjectA);
    musicA->SetPitch(musicA->pitch() + (0.5f - musicA->pitch()) / easeRate * dt);
    const Ref<AudioSource> own = GetComponent<AudioSource>();
    own->SetVolume(own->volume() + dt * (0.4f - own->volume()) / 10);
  }

  void Ease() {
    const float dt = Time::deltaTime();
    spinSpeed += dt * (targetSpin - spinSpeed) / 10;
    carriageDivisor += dt * (easeRate / 5 - carriageDivisor) / 10;
    EaseLocal(carriage, carriageTarget, carriageDivisor);
    EaseLocal(followerA, followerATarget, easeRate);
    EaseLocal(followerB, followerBTarget, easeRate);
  }

  static void EaseLocal(const Ref<GameObject>& object, Vector3 target, float divisor) {
    const Ref<Transform> t = object->transform();
    t->SetLocalPosition(t->localPosition() + (target - t->localPosition()) / divisor * Time::deltaTime());
  }

  void CheckBoarding() {
    if (!player->groundObject || player->groundObject != platform || riding) return;
    if (player->transform()->position().x <= transform()->position().x - boardMargin) return;
    GetComponent<AudioSource>()->PlayOneShot(rideClip);
    Follow()->followXFully = true;
    player->SetControlsLocked(true);
    motorObject->GetComponent<AudioSource>()->Play();
    stageAnimator->SetInteger(RideStageParam, BoardedStage);
    riding = true;
  }
};

}  // namespace world

COMPONENT(world::ContraptionRide,
          FIELDS(player, spinSpeed, targetSpin, startMarker, rideShowObjectA, arrivalHideObject, carriage,
                 carriageDivisor, carriageTarget, stageAnimator, riding, wheelA, wheelB, followerA,
                 followerATarget, followerB, followerBTarget, exitObject, rideClip, platform, arrived,
                 rideShowObjectB, rideShowObjectC, finishClip, easeRate, arrivalMusic, triggerOnRideObject,
                 solidOnArrivalObject, blocker, boardMargin, motorObject, spinFactor),
          OPERATIONS(FinishState));
