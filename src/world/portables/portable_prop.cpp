// A rolling prop the player can take into the next scene: bumping into it takes hold of it, and while a
// scene change covers the screen a held prop waits beside the player, motionless.

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class PortableProp : public MonoBehaviour {
 public:
  static constexpr std::string_view PortableContactName = "PortableContactName";
  static constexpr float FallOutY = -8;
  static constexpr float SoundHalfWidth = 6;  ///< the rolling sound plays only inside x ±6...
  static constexpr float SoundBottom = -3;    ///< ...and above y -3

  bool touchingMarked = false;  ///< the latest collision was with PortableContactName
  float rollSpeed = 0;          ///< |x spin|
  Ref<player::PlayerController> player;
  std::string unlockKey;  ///< when not empty, the prop shows only while it is 1
  bool persistent = false;
  float releaseDistance = 0;
  bool wasHeld = false;

  void Start() {
    player = player::FindPlayer();
    if (!unlockKey.empty() && player->store->GetInt(unlockKey) != 1) gameObject()->SetActive(false);
    if (persistent) DontDestroyOnLoad(gameObject());
    // The player arrives holding another scene's prop: this scene's copy makes way.
    if (player->holdingPortable) Destroy(gameObject());
  }

  void Update() {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (!body) return;
    if (persistent) FollowHold(body);
    rollSpeed = Mathf::Abs(body->angularVelocity().x);
    const Vector3 p = transform()->position();
    const bool audible = p.x > -SoundHalfWidth && p.x < SoundHalfWidth && p.y > SoundBottom;
    GetComponent<AudioSource>()->SetVolume(audible ? rollSpeed * 0.5f : 0);
  }

  void OnCollisionEnter(Collision collision) {
    touchingMarked = collision.gameObject->name() == PortableContactName;
  }

 private:
  void FollowHold(const Ref<Rigidbody>& body) {
    if (player->lastCollisionObject == gameObject()) {
      player->holdingPortable = true;
      wasHeld = true;
    }
    // The cover: while it is shown over 0.6 alpha a scene change is under way.
    const Ref<Image> cover = player->overlay->gameObject()->GetComponent<Image>();
    const Vector3 own = transform()->position();
    const Vector3 p = player->transform()->position();
    if (player->overlay->fadingIn && cover->color.a > 0.6f) {
      if (player->holdingPortable) {
        transform()->SetPosition({own.x <= p.x ? p.x - 1 : p.x + 1, p.y, own.z});
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
      } else if (wasHeld) {
        Destroy(gameObject());
      }
    }
    if (transform()->position().y < FallOutY) {
      player->holdingPortable = false;
      Destroy(gameObject());
    }
    if (!cover->enabled()) {
      const Vector3 q = transform()->position();
      const float r = releaseDistance;
      if (q.x >= p.x + r || q.x <= p.x - r || q.y >= p.y + r || q.y <= p.y - r)
        player->holdingPortable = false;
    }
  }
};

}  // namespace world

COMPONENT(world::PortableProp,
          FIELDS(touchingMarked, rollSpeed, player, unlockKey, persistent, releaseDistance, wasHeld));
