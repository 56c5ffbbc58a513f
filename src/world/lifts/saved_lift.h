#pragma once
// Two platforms that hang together like the pans of a balance and keep their heights across visits.

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

/// One pan of a lift pair. The character's weight sinks the lift it stands on and raises the partner;
/// with the character on neither, both drift back toward their scene heights after a short wait. A
/// stopper halts the pair and both heights go to the preferences, from where the next visit starts. The
/// driving lift also turns a wheel and sets its sound by the speed. Speeds are units a reference frame.
class SavedLift : public MonoBehaviour {
 public:
  static constexpr std::string_view LiftKeyPrefix = "LiftKeyPrefix";
  static constexpr std::string_view LiftKeySuffix = "LiftKeySuffix";
  static constexpr std::string_view LiftDriverName = "LiftDriverName";
  static constexpr std::string_view LiftStopperName = "LiftStopperName";
  static constexpr std::string_view LiftStoppedMessage = "The lifts reached their stopper.";

  Ref<GameObject> partnerObject;
  float speed = 0.02f;  ///< positive is up
  float bottomY = 0;
  int liftId = 0;
  float acceleration = 0.001f;
  float idleTime = 6.0f;  ///< seconds with the character on neither lift
  float returnDelay = 2.0f;
  Ref<GameObject> wheel;  ///< turned by the driving lift; carries an AudioSource
  std::string lastContactName;
  bool stopped = false;  ///< set on the partner when the pair hits the stopper; nothing reads it

  Ref<player::PlayerController> player;
  Ref<SavedLift> partner;
  float startY = 0;  ///< the scene height, before a saved one is applied

  void Start() {
    player = player::FindPlayer();
    startY = transform()->position().y;
    partner = partnerObject->GetComponent<SavedLift>();
    const float saved = PlayerPrefs::GetFloat(Key());
    if (saved != 0) SetHeight(saved);  // 0 means nothing saved
  }

  /// One reference frame of the character's weight: this lift down, the partner up.
  void Sink() {
    const float f = Frames();
    if (transform()->position().y > bottomY) {
      speed += acceleration * f * -1.2f;
      partner->speed += acceleration * f * 1.2f;
    } else {
      idleTime = 0;
      partner->idleTime = 0;
      speed += (0 - speed) * 0.5f * f;
      partner->speed += (0 - partner->speed) * 0.5f * f * 1.2f;
    }
  }

  void Update() {
    const float f = Frames();
    if (name() == LiftDriverName) {
      wheel->GetComponent<AudioSource>()->SetVolume(std::fabs(speed));
      Vector3 angles = wheel->transform()->rotation().eulerAngles();
      angles.z += speed * 100 * f * 1.2f;
      wheel->transform()->SetRotation(Quaternion::Euler(angles));
    }
    const float y = transform()->position().y + speed * f * 1.2f;
    SetHeight(y);
    speed += (0 - speed) / 20 * f * 1.2f;

    const Ref<GameObject> ground = player->groundObject;
    if (ground != gameObject() && ground != partnerObject) {
      if (idleTime > returnDelay) {
        speed += acceleration * f * 1.2f * (y > startY ? -1.0f : 1.0f);
      } else {
        idleTime += Time::deltaTime();
      }
    } else if (ground == gameObject() && player->isGrounded) {
      Sink();
    }
  }

  void OnCollisionEnter(const Collision& collision) {
    lastContactName = collision.gameObject->name();
    if (lastContactName != LiftStopperName) return;
    speed = 0;
    partner->speed = 0;
    partner->stopped = true;
    partner->acceleration = 0;
    acceleration = 0;
    SavePosition();
    partner->SavePosition();
    Debug::Log(LiftStoppedMessage);
  }

  void OnCollisionExit(const Collision& collision) {
    if (collision.gameObject->name() != LiftStopperName) return;
    partner->acceleration = 0.001f;
    acceleration = 0.001f;
    partner->stopped = false;
    stopped = false;
  }

  void SavePosition() { PlayerPrefs::SetFloat(Key(), transform()->position().y); }

 private:
  std::string Key() const {
    return std::string(LiftKeyPrefix) + std::to_string(liftId) + std::string(LiftKeySuffix);
  }
  float Frames() const { return Time::deltaTime() * float(player->normalSmoothing); }
  void SetHeight(float y) {
    Vector3 position = transform()->position();
    position.y = y;
    transform()->SetPosition(position);
  }
};

}  // namespace world
