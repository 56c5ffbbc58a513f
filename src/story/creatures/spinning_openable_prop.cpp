// A prop that spins slowly, hums louder as the player nears, and cracks open at a thrown prop's hit: it
// shows its open look, lets out two things, shrinks, stops spinning and is open again on later visits.
// It may drift to and fro between bounds while it does all this.

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/math/format.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view PropVisualName = "PropVisual";
constexpr std::string_view OpenedKeyPrefix = "OpenedKeyPrefix";
constexpr std::string_view OpenedKeySuffix = "OpenedKeySuffix";
constexpr std::string_view PropTouchKey = "PropTouchKey";

enum PropState { Idle = 0, Openable = 1, OpenState = 2, AltLook = 3 };

}  // namespace

class TextureSwapInteractable : public MonoBehaviour {
 public:
  float spinTarget = 10;  ///< degrees per frame unit
  float currentSpin = 10;
  bool spinActive = false;  ///< hum and spin only while set
  bool loopStarted = false;
  bool opened = false;
  Ref<AudioClip> openClip;
  bool openSoundDone = false;
  Ref<GameObject> spawnPrefabA;
  Ref<GameObject> spawnPrefabB;
  int propState = Idle;
  Ref<Texture> idleTexture;
  Ref<Texture> closedTexture;
  Ref<Texture> openTexture;
  Ref<Texture> altTexture;
  Ref<GameObject> propVisual;
  float targetVolume = 0;
  bool bobVertical = false;
  bool bobHorizontal = false;
  float verticalStep = 0;  ///< world units per frame unit; turned back at the bounds
  float horizontalStep = 0;
  float topY = 0;
  float bottomY = 0;
  float leftX = 0;
  float rightX = 0;
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  Ref<GameObject> fadeOverlay;
  /// The world x at start, which names the prop in progress however far it drifts.
  float startX = 0;
  int returningX = 0;  ///< the side of its bounds a long frame carried it past (see Drift)
  int returningY = 0;

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    startX = transform()->position().x;
    if (const Ref<AudioSource> hum = GetComponent<AudioSource>()) {
      hum->SetVolume(0);
      targetVolume = hum->volume();
      hum->Stop();
    }
    currentSpin = spinTarget;
    if (const Ref<Transform> visual = transform()->Find(PropVisualName)) propVisual = visual->gameObject();
    StoredValue(player, PropTouchKey);
    StoredValue(player, names::GameMode);
    if (propVisual) ApplyLook();
    fadeOverlay = GameObject::Find(names::OverlayObject);
  }

  void Update() {
    const float u = Time::deltaTime() * float(player->normalSmoothing);
    if (spinActive) Spin(u);
    if (opened) {
      spinTarget = 0;
      if (!openSoundDone) {
        const Ref<AudioSource> hum = GetComponent<AudioSource>();
        hum->Stop();
        hum->SetVolume(0.8f);
        if (fadeOverlay->GetComponent<Image>()->color.a < 0.2f) hum->PlayOneShot(openClip);
        openSoundDone = true;
      }
    }
    Vector3 here = transform()->position();
    if (bobVertical) {
      Drift(here.y, verticalStep, bottomY, topY, u, returningY);
      transform()->SetPosition(here);
    }
    if (bobHorizontal) {
      Drift(here.x, horizontalStep, leftX, rightX, u, returningX);
      transform()->SetPosition(here);
    }
  }

  void OnCollisionEnter(Collision collision) {
    const bool prop = IsNamed(collision, names::PropContactName);
    if (prop && propState == Openable) {
      Open();
      Destroy(collision.gameObject);
    }
    if (prop && propState == Idle) propVisual->GetComponent<AudioSource>()->Play();
  }

  void Open() {
    GetComponent<Collider>()->SetIsTrigger(true);
    SetTexture(openTexture);
    Instantiate(spawnPrefabA, transform()->position(), transform()->rotation());
    Instantiate(spawnPrefabB, transform()->position(), transform()->rotation());
    propVisual->transform()->SetLocalScale(Vector3(0.4f, 0.4f, 0.4f));
    opened = true;
    Store(player, OpenedKey(), 1);
    propState = OpenState;
  }

 private:
  std::string OpenedKey() const {
    return std::string(OpenedKeyPrefix) + player->store->GetString(std::string(names::ResumeScene)) +
           FormatFloat(startX) + std::string(OpenedKeySuffix);
  }

  void SetTexture(const Ref<Texture>& texture) {
    propVisual->GetComponent<Renderer>()->material()->SetMainTexture(texture);
  }

  void ApplyLook() {
    if (propState == Idle) SetTexture(idleTexture);
    if (propState == Openable) {
      SetTexture(closedTexture);
      if (IsDone(player, OpenedKey())) propState = OpenState;
    }
    if (propState == OpenState) {
      GetComponent<Collider>()->SetIsTrigger(true);
      propVisual->transform()->SetLocalScale(Vector3(0.4f, 0.4f, 0.4f));
      opened = true;
      SetTexture(openTexture);
    }
    if (propState == AltLook) SetTexture(altTexture);
  }

  /// One axis of the drift: a step, then the step negated past the low bound and negated (again) past
  /// the high one. A long frame can carry the prop from inside its bounds further past one than its
  /// next step brings it back; negated again there it would turn outward and tremble past the bound for
  /// good, so until it is back inside it keeps heading in. `returning` is the side it comes back from:
  /// -1 below, 1 above, 0 none.
  static void Drift(float& position, float& step, float low, float high, float u, int& returning) {
    const bool cameIn = returning != 0 || (low <= position && position <= high);
    position += step * u;
    if ((returning < 0 && position < low) || (returning > 0 && position > high)) return;
    returning = 0;
    if (position < low) step = -step;
    if (position > high) step = -step;
    if (cameIn) returning = position < low ? -1 : position > high ? 1 : 0;
  }

  void Spin(float u) {
    if (const Ref<AudioSource> hum = GetComponent<AudioSource>()) {
      if (!loopStarted) {
        hum->Play();
        loopStarted = true;
      }
    }
    const Vector3 to = playerObject->transform()->position() - transform()->position();
    const float d = std::sqrt(to.x * to.x + to.y * to.y);
    if (const Ref<AudioSource> hum = GetComponent<AudioSource>()) {
      hum->SetVolume(hum->volume() + (targetVolume - hum->volume()) / 10 * u);
      targetVolume = (d / -10 + 0.8f) * 1.5f;  // 1.2 beside the player, 0 eight units away
    }
    currentSpin += (spinTarget - currentSpin) / 50 * u;
    Vector3 angles = transform()->localEulerAngles();
    angles.z -= currentSpin * u;
    transform()->SetLocalEulerAngles(angles);
  }

  friend Binding<TextureSwapInteractable>;
};

}  // namespace story

COMPONENT(story::TextureSwapInteractable,
          FIELDS(spinTarget, currentSpin, spinActive, loopStarted, opened, openClip, openSoundDone,
                 spawnPrefabA, spawnPrefabB, propState, idleTexture, closedTexture, openTexture, altTexture,
                 propVisual, targetVolume, bobVertical, bobHorizontal, verticalStep, horizontalStep, topY,
                 bottomY, leftX, rightX, playerObject, player, fadeOverlay, startX, returningX, returningY),
          OPERATIONS(Open));
