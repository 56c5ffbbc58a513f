// An obstacle that a thrown prop breaks in three hits.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "input/control_prompts.h"
#include "names/keys.h"
#include "names/objects.h"
#include "story/story_links.h"

namespace story {

/// Each hit of a thrown prop snaps the prop to the obstacle, sounds and shakes the camera, and the
/// texture shows the damage. After the third, two pieces fly apart, an animation and particles play, the
/// obstacle goes and its scene remembers it: later visits remove the whole obstacle at start. Placed
/// with `ready` false it shows its broken end at once and remembers nothing.
class ScriptedEventSequence : public MonoBehaviour {
 public:
  static constexpr std::string_view BreakPieceA = "BreakPieceA";
  static constexpr std::string_view BreakPieceB = "BreakPieceB";
  /// Also the name of the animation state whose time the end state sets.
  static constexpr std::string_view BreakAnimatedName = "BreakAnimatedName";
  static constexpr std::string_view BreakSpareName = "BreakSpareName";
  static constexpr std::string_view BreakParticlesName = "BreakParticlesName";

  Ref<Texture> textureA;  ///< after 0 hits
  Ref<Texture> textureB;  ///< after 1
  Ref<Texture> textureC;  ///< after 2
  List<Ref<Texture>> stageTextures;
  int hits = 0;
  Ref<GameObject> pieceA;
  Ref<GameObject> pieceB;
  float launchSpeed = 0;  ///< drawn at every hit: 2, 3 or 4
  Ref<GameObject> spareObject;
  Ref<GameObject> animatedObject;
  Ref<GameObject> particleObject;
  Ref<ParticleAnimator> particleAnimator;
  bool moveAway = false;
  Ref<GameObject> moveAwayObject;
  bool onlyIfRight = false;
  int moveAwayMinX = 0;
  Ref<GameObject> playerObject;
  Ref<input::ControlPrompts> controlPrompts;
  bool ready = true;
  bool requireEnableKey = false;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    stageTextures = {textureA, textureB, textureC};
    pieceA = GameObject::Find(BreakPieceA);
    pieceB = GameObject::Find(BreakPieceB);
    pieceA->SetActive(false);
    pieceB->SetActive(false);
    animatedObject = GameObject::Find(BreakAnimatedName);
    spareObject = GameObject::Find(BreakSpareName);
    particleObject = GameObject::Find(BreakParticlesName);
    particleAnimator = particleObject->GetComponent<ParticleAnimator>();
    particleObject->SetActive(false);
    playerObject = GameObject::Find(names::PlayerObject);
    controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
    if (player->store->GetInt(DoneKey()) == 1) Destroy(transform()->parent()->gameObject());
  }

  void OnCollisionEnter(Collision collision) {
    if (requireEnableKey && player->store->GetInt(std::string(names::AttachmentFlag)) != 1) return;
    if (!IsNamed(collision.gameObject, names::PropContactName) || !ready) return;
    const Ref<Transform> prop = collision.gameObject->transform();
    const Vector3 at = prop->position();
    prop->SetPosition(Vector3(transform()->position().x, at.y, at.z));
    Hit();
  }

  void Hit() {
    pieceA->GetComponent<AudioSource>()->Play();
    ++hits;
    launchSpeed = float(Random::Range(2, 5));
    GetComponent<AudioSource>()->Play();
    if (const Ref<Animation> shake = Camera::main()->GetComponent<Animation>()) shake->Play();
  }

  void Update() {
    if (!ready) {
      if (animatedObject) {
        const Ref<Animation> animation = animatedObject->GetComponent<Animation>();
        animation->Play();
        (*animation)[BreakAnimatedName]->SetTime(1);
      }
      MoveAway();
      gameObject()->SetActive(false);
      return;
    }
    if (hits < 3) {
      GetComponent<Renderer>()->material()->SetMainTexture(stageTextures[hits]);
      return;
    }
    Shatter();
  }

 private:
  void Shatter() {
    pieceA->SetActive(true);
    pieceB->SetActive(true);
    for (const Ref<GameObject>& piece : {pieceA, pieceB}) {
      const Ref<Rigidbody> body = piece->GetComponent<Rigidbody>();
      const Vector3 v = body->velocity();
      body->SetVelocity(Vector3(2 * launchSpeed, v.y, v.z));
    }
    pieceA->GetComponent<AudioSource>()->Play();
    if (animatedObject) {
      animatedObject->GetComponent<Animation>()->Play();
      animatedObject->GetComponent<AudioSource>()->Play();
    }
    particleObject->SetActive(true);
    particleAnimator->autodestruct = true;
    MoveAway();
    Camera::main()->GetComponent<Animation>()->Play();
    gameObject()->SetActive(false);
    player->store->SetInt(DoneKey(), 1);
  }

  void MoveAway() {
    if (!moveAway) return;
    const Vector3 at = moveAwayObject->transform()->position();
    if (onlyIfRight && at.x <= float(moveAwayMinX)) return;
    moveAwayObject->transform()->SetPosition(Vector3(1000, at.y, at.z));
  }

  std::string DoneKey() const {
    return std::string(names::SceneFlagPrefix) + state::CurrentSceneName(player->store) +
           std::string(names::ReleaseKeySuffix);
  }

  friend Binding<ScriptedEventSequence>;
};

}  // namespace story

COMPONENT(story::ScriptedEventSequence,
          FIELDS(textureA, textureB, textureC, stageTextures, hits, pieceA, pieceB, launchSpeed, spareObject,
                 animatedObject, particleObject, particleAnimator, moveAway, moveAwayObject, onlyIfRight,
                 moveAwayMinX, playerObject, controlPrompts, ready, requireEnableKey, player),
          OPERATIONS(Hit));
