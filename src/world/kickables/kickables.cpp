// Resting bodies that fly off when the player walks into them: a prop kicked the way the player faces,
// which breaks when the player comes down on it and stays gone once it has left the play area, and a
// body that pops up with a random push until it is rearmed.

#include "engine/audio/audio.h"
#include "engine/math/format.h"
#include "engine/physics/collider.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

namespace {
/// The player's centre lies strictly inside the square of half size `reach` around `centre`.
bool InBox(Vector3 player, Vector3 centre, float reach) {
  return centre.x - reach < player.x && player.x < centre.x + reach && centre.y - reach < player.y &&
         player.y < centre.y + reach;
}
}  // namespace

class KickableProp : public MonoBehaviour {
 public:
  static constexpr std::string_view KickKeyPrefix = "KickKeyPrefix";
  static constexpr float AreaHalfWidth = 6;  ///< gone beyond x = ±6...
  static constexpr float AreaBottom = -6;    ///< ...or below y = -6

  bool ready = true;  ///< a kick may happen; set again 1 second after a kick
  Ref<player::PlayerController> player;
  float rearmTimer = 0;
  float reach = 0.5f;
  Ref<GameObject> brokenObject;
  Ref<GameObject> intactObject;
  bool launchOnKick = true;

  void Start() {
    player = player::FindPlayer();
    // One key for the prop's life, from where it rests: a prop kicked away must be found gone by the
    // key its next visit reads, not by one of where it happened to leave the area.
    goneKey = std::string(KickKeyPrefix) + state::CurrentSceneName(player->store) +
              FormatFloat(transform()->position().x);
    if (player->store->GetInt(goneKey) == 1) Destroy(gameObject());
    transform()->SetRotation(Quaternion::Euler(0, 0, 0));
  }

  void Update() {
    Vector3 e = transform()->eulerAngles();
    transform()->SetRotation(Quaternion::Euler(0, e.y, e.z));
    e = transform()->eulerAngles();
    transform()->SetRotation(Quaternion::Euler(e.x, 0, e.z));
    if (InBox(player->transform()->position(), transform()->position(), reach)) Kick();
    const Vector3 p = transform()->position();
    if (p.x > AreaHalfWidth || p.x < -AreaHalfWidth || p.y < AreaBottom) MarkGone();
    if (!ready) {
      rearmTimer += Time::deltaTime();
      if (rearmTimer > 1) ready = true;
    }
  }

  void Kick() {
    if (!ready) return;
    const float rise = player->body->velocity().y;
    if (Mathf::Abs(player->moveInput.x) != 1 && rise == 0) return;  // a standing player does not kick
    if (launchOnKick) {
      const Ref<Rigidbody> body = GetComponent<Rigidbody>();
      body->SetIsKinematic(false);
      PlayRandomSound();
      const Vector3 spin = body->angularVelocity();
      body->SetAngularVelocity({spin.x, spin.y, player->facing * 10});
      Vector3 v = body->velocity();
      body->SetVelocity({player->facing * 4, v.y, v.z});
      v = body->velocity();
      body->SetVelocity({v.x, 5, v.z});
    }
    ready = false;
    rearmTimer = 0;
    if (player->body->velocity().y >= 0) return;
    // The player is coming down on the prop.
    brokenObject->SetActive(true);
    brokenObject->transform()->SetLocalRotation(Quaternion::Euler(0, 270, 0));
    intactObject->SetActive(false);
    MarkGone();
    GetComponent<Collider>()->SetEnabled(false);
  }

  void PlayRandomSound() {
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetVolume(Random::Range(0.5f, 1.0f));
    sound->SetPitch(Random::Range(0.6f, 1.0f));
    sound->Play();
  }

  void MarkGone() {
    player->store->SetInt(goneKey, 1);
    SetEnabled(false);
  }

 private:
  std::string goneKey;

  friend Binding<KickableProp>;
};

class ImpulseBody : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float reach = 1;
  bool launched = false;
  float upForce = 10;
  float spinForce = 20;
  Ref<AudioClip> launchClip;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (InBox(player->transform()->position(), transform()->position(), reach) && !launched &&
        player->isMoving)
      Launch();
  }

  void Launch() {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    body->AddForce(Vector3::up * upForce * Random::Range(0.3f, 0.7f), ForceMode::Force);
    const int side = Random::Range(-1, 1);  // -1 or 0: leftward or straight up
    body->AddForce(Vector3(float(side), 0, 0) * upForce * Random::Range(0.6f, 0.8f), ForceMode::Force);
    const int turn = Random::Range(-1, 1);
    body->AddTorque(Vector3(0, 0, float(turn)) * spinForce, ForceMode::Force);
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetPitch(Random::Range(0.7f, 1.1f));
    sound->SetVolume(Random::Range(0.0f, 0.3f));
    sound->PlayOneShot(launchClip);
    launched = true;
  }

  void Rearm() {
    GetComponent<Rigidbody>()->SetIsKinematic(true);
    launched = false;
  }
};

}  // namespace world

COMPONENT(world::KickableProp,
          FIELDS(ready, player, rearmTimer, reach, brokenObject, intactObject, launchOnKick, goneKey),
          OPERATIONS(Kick, PlayRandomSound, MarkGone));
COMPONENT(world::ImpulseBody, FIELDS(player, reach, launched, upForce, spinForce, launchClip),
          OPERATIONS(Launch, Rearm));
