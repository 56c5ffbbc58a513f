// A rock held at one height that moves to another while a load lies in its zone; the load carriers count
// it down, and when the last is done the rock falls for good.

#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class FallingRock : public MonoBehaviour {
 public:
  static constexpr std::string_view RockZoneKey = "RockZoneKey";

  float idleHeight = 0;  ///< world y while the load is out of the zone
  float zoneHeight = 0;  ///< world y while the load is in the zone
  bool loadInZone = false;
  bool loadCooldown = false;  ///< set by a carrier that drops the load; cleared here 6 seconds later
  Ref<GameObject> load;
  float zoneMinX = 0;  ///< the zone lies right of this x...
  float zoneMinY = 0;  ///< ...and above this y
  Ref<player::PlayerController> player;
  Ref<GameObject> rock;  ///< kinematic until the fall
  float cooldownTimer = 0;
  bool loadHeld = false;  ///< a carrier holds the load
  Ref<GameObject> hiddenAtStart;
  float targetVolume = 0;     ///< 0 or 1
  Ref<AudioClip> activeClip;  ///< loop clips that the carriers put on the own source
  Ref<AudioClip> idleClip;
  Ref<AudioClip> fallClip;
  Ref<AudioClip> zoneClip;
  float loadRestX = 0;  ///< local position of the load once it has been in the zone before
  float loadRestY = 0;
  int carriersLeft = 3;
  Ref<GameObject> finaleObject;
  Ref<GameObject> particleObject;

  void Start() {
    hiddenAtStart->SetActive(false);
    player = player::FindPlayer();
    if (player->store->GetInt(std::string(RockZoneKey)) == 1) {
      cooldownTimer = 7;
      const Ref<Transform> t = load->transform();
      Vector3 p = t->localPosition();
      t->SetLocalPosition({loadRestX, p.y, p.z});
      p = t->localPosition();
      t->SetLocalPosition({p.x, loadRestY, p.z});
    }
    if (player->store->GetInt(std::string(names::RockFallenKey)) != 0) {
      finaleObject->SetActive(true);
      GetComponent<AudioSource>()->Stop();
      const Vector3 p = rock->transform()->position();
      rock->transform()->SetPosition({p.x, 1000, p.z});
      targetVolume = 0;
      Destroy(load);
      Destroy(gameObject());
    }
  }

  void Update() {
    const float f = Time::deltaTime() * float(player->normalSmoothing);
    const Ref<AudioSource> loop = GetComponent<AudioSource>();
    loop->SetVolume(loop->volume() + (targetVolume - loop->volume()) / 20 * f);

    if (carriersLeft < 1) {
      const Ref<Rigidbody> body = rock->GetComponent<Rigidbody>();
      if (body->isKinematic()) {
        player->store->SetInt(std::string(names::RockFallenKey), 1);
        loop->Stop();
        body->SetIsKinematic(false);
        loop->PlayOneShot(fallClip);
      }
      finaleObject->SetActive(true);
      return;
    }

    const Vector3 l = load->transform()->position();
    const bool inZone = l.x > zoneMinX && l.y > zoneMinY && !loadCooldown && !loadHeld;
    if (inZone) {
      if (!loadInZone) {
        particleObject->GetComponent<ParticleSystem>()->Emit(15);
        loop->SetVolume(1);
        loop->PlayOneShot(zoneClip);
      }
      loadInZone = true;
      player->store->SetInt(std::string(RockZoneKey), 1);
      MoveRockToward(zoneHeight, f);
      targetVolume = 1;
    } else if (!loadHeld) {
      targetVolume = 0;
      loadInZone = false;
      MoveRockToward(idleHeight, f);
    }

    if (loadCooldown) {
      targetVolume = 0;
      if (cooldownTimer <= 6) {
        cooldownTimer += Time::deltaTime();
      } else {
        loadCooldown = false;
        cooldownTimer = 0;
      }
    }
  }

 private:
  void MoveRockToward(float height, float f) {
    const Vector3 p = rock->transform()->position();
    rock->transform()->SetPosition({p.x, p.y + (height - p.y) / 50 * f, p.z});
  }
};

}  // namespace world

COMPONENT(world::FallingRock,
          FIELDS(idleHeight, zoneHeight, loadInZone, loadCooldown, load, zoneMinX, zoneMinY, player, rock,
                 cooldownTimer, loadHeld, hiddenAtStart, targetVolume, activeClip, idleClip, fallClip,
                 zoneClip, loadRestX, loadRestY, carriersLeft, finaleObject, particleObject));
