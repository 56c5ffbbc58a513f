// A flying carrier that picks up the falling rock's load, carries it hanging below itself and puts it
// down when it touches a thrown prop. Delivering onto a short-lived prop completes the carrier, which the
// rock counts; while the load lies in the rock's zone and the player stands ready, it glows and jitters.

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "story/creatures/creature_support.h"
#include "world/items/reactive_physics_prop.h"

namespace story {

namespace {

constexpr std::string_view FallingRockScript = "FallingRock";
/// The player's probe, which holds the player's mode (the indicator wants mode 1).
constexpr std::string_view ModeScript = "GroundProbeSensor";
constexpr std::string_view ModeField = "facingSign";
constexpr std::string_view CarrierKeyPrefix = "CarrierKeyPrefix";

}  // namespace

class LoadCarrier : public MonoBehaviour {
 public:
  Ref<Component> fallingRock;  ///< the FallingRock on LoadOwnerObject, which owns the load
  Ref<player::PlayerController> player;
  bool catchEnabled = false;
  float catchHeight = 0;  ///< it catches only while its local y is below this
  Ref<AudioClip> catchClip;
  Ref<GameObject> soundObject;  ///< the catch's and the drop's sound
  Ref<GameObject> glowObject;   ///< its renderer's alpha shows the indicator
  float baseScaleX = 0;
  int enableKeyValue = 0;
  float scaleJitter = 0.2f;
  Ref<GameObject> markerObject;
  Ref<GameObject> completionPrefab;
  bool done = false;

  void Start() {
    player = FindPlayer();
    fallingRock = GameObject::Find(names::LoadOwnerObject)->GetComponent(FallingRockScript);
    baseScaleX = transform()->localScale().x;
    if (!IsDone(player, CarrierKey())) return;
    done = true;
    markerObject->SetActive(false);
    if (fallingRock) Rock("carriersLeft", Rock("carriersLeft").AsInt() - 1);
  }

  void Update() {
    UpdateIndicator();  // every frame, with the catch
    if (Rock("carriersLeft").AsInt() == 0) {
      if (const Ref<Collider> own = GetComponent<Collider>()) own->SetIsTrigger(true);
    }
    if (!catchEnabled || !(transform()->localPosition().y < catchHeight)) return;
    if (Rock("loadHeld").AsBool() || Rock("loadCooldown").AsBool()) return;
    const Ref<Transform> load = Load()->transform();
    Vector3 here = transform()->position();
    here.y = load->position().y;
    transform()->SetPosition(here);
    here.x = load->position().x;
    transform()->SetPosition(here);
    soundObject->GetComponent<AudioSource>()->PlayOneShot(catchClip);
    load->SetParent(transform());
    Vector3 local = load->localPosition();
    local.x = 0;
    load->SetLocalPosition(local);
    local.y = -1;  // it hangs a unit below the carrier
    load->SetLocalPosition(local);
    Load()->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Load()->GetComponent<Collider>()->SetIsTrigger(true);
    Rock("loadHeld", true);
    const Ref<Rigidbody> own = GetComponent<Rigidbody>();
    own->SetVelocity(own->velocity() / 2);
  }

  void OnCollisionEnter(Collision collision) { Touch(collision.gameObject, true); }
  void OnTriggerEnter(Ref<Collider> other) { Touch(other->gameObject(), false); }

  void Drop() {
    soundObject->GetComponent<AudioSource>()->Play();
    Rock("loadHeld", false);
    Load()->GetComponent<Collider>()->SetIsTrigger(false);
    Load()->transform()->SetParent(SceneRoot(player->store)->transform());
    Load()->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Rock("loadCooldown", true);
  }

  void Complete() {
    Store(player, CarrierKey(), 1);
    done = true;
    Rock("carriersLeft", Rock("carriersLeft").AsInt() - 1);
    markerObject->SetActive(false);
    const Vector3 here = transform()->position();
    const Ref<GameObject> mark =
        Instantiate(completionPrefab, Vector3(here.x, here.y, 9), Quaternion::identity);
    mark->transform()->SetParent(SceneRoot(player->store)->transform());
  }

  void UpdateIndicator() {
    enableKeyValue = StoredValue(player, names::AttachmentFlag);
    const bool active = !Rock("loadCooldown").AsBool() && Rock("loadInZone").AsBool() &&
                        enableKeyValue == 1 &&
                        ScriptField(player->gameObject()->GetComponent(ModeScript), ModeField).AsInt() == 1;
    const Ref<AudioSource> loop = fallingRock->GetComponent<AudioSource>();
    const Ref<AudioClip> clip = Rock(active ? "activeClip" : "idleClip").AsObject().As<AudioClip>();
    if (loop->clip() != clip) {
      loop->SetClip(clip);
      loop->Play();
    }
    Vector3 scale = transform()->localScale();
    scale.x = active ? baseScaleX + Random::Range(-scaleJitter, scaleJitter) : baseScaleX;
    transform()->SetLocalScale(scale);
    const Ref<Material> glow = glowObject->GetComponent<Renderer>()->material();
    Color colour = glow->color();
    colour.a = active ? 1.0f : 0.0f;
    glow->SetColor(colour);
  }

 private:
  std::string CarrierKey() const {
    return std::string(CarrierKeyPrefix) + gameObject()->name() + std::string(names::DoneKeySuffix);
  }
  Value Rock(std::string_view field) const { return ScriptField(fallingRock, field); }
  void Rock(std::string_view field, const Value& value) const { SetScriptField(fallingRock, field, value); }
  Ref<GameObject> Load() const { return Rock("load").AsObject().As<GameObject>(); }

  /// A thrown prop puts the load down; a short-lived one, the target, completes the carrier too. Touched
  /// through the trigger, the target counts only while the load is in the zone or held.
  void Touch(const Ref<GameObject>& other, bool solid) {
    if (other->name() != names::PropContactName) return;
    const Ref<world::ReactivePhysicsProp> prop = other->GetComponent<world::ReactivePhysicsProp>();
    const bool loadThere = solid || Rock("loadInZone").AsBool() || Rock("loadHeld").AsBool();
    if (prop->special && markerObject && !done && loadThere) Complete();
    Drop();
  }

  friend Binding<LoadCarrier>;
};

}  // namespace story

COMPONENT(story::LoadCarrier,
          FIELDS(fallingRock, player, catchEnabled, catchHeight, catchClip, soundObject, glowObject,
                 baseScaleX, enableKeyValue, scaleJitter, markerObject, completionPrefab, done),
          OPERATIONS(Drop, Complete, UpdateIndicator));
