// A zone that the companion reacts to by the way it is heading, or that calls the companion when the
// player passes it facing the zone's way.

#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "story/story_links.h"

namespace story {

namespace {
/// The companion's script and the fields the zone changes.
constexpr std::string_view CompanionScript = "PlayerControllerB";
}  // namespace

/// A companion heading the zone's way stops following and stops falling inside it; one heading the other
/// way follows again with its own gravity. In player mode the zone calls the companion instead, when the
/// player enters it facing the zone's way: once, or again after each exit unless `singleUse`.
class NamedContactRouter : public MonoBehaviour {
 public:
  int direction = 1;  ///< 1 rightwards, -1 leftwards
  bool playerMode = false;
  bool singleUse = true;
  bool sent = false;
  bool armed = true;

  void OnTriggerEnter(Ref<Collider> other) { OnZoneContact(other); }
  void OnTriggerStay(Ref<Collider> other) { OnCompanionContact(other); }
  void OnTriggerExit(Ref<Collider>) { Rearm(); }

  void OnCompanionContact(Ref<Collider> other) { CheckCompanion(other); }

  void OnZoneContact(Ref<Collider> other) {
    if (!playerMode) {
      CheckCompanion(other);
      return;
    }
    if (!IsNamed(other->gameObject(), names::PlayerObject)) return;
    const Ref<GameObject> companionObject = GameObject::Find(names::CompanionObject);
    if (!companionObject) return;
    if (other->gameObject()->GetComponent<player::PlayerController>()->facing != float(direction) || !armed)
      return;
    const Ref<Component> companion = companionObject->GetComponent(CompanionScript);
    SetScriptField(companion, "calledOut", true);
    ScriptField(companion, "visual")
        .AsObject()
        .As<GameObject>()
        ->GetComponent(names::CompanionFigureScript)
        ->SendMessage(names::CompanionCallMessage);
    sent = true;
    armed = false;
  }

  void Rearm() {
    if (singleUse) return;
    sent = false;
    armed = true;
  }

 private:
  void CheckCompanion(const Ref<Collider>& other) {
    if (!IsNamed(other->gameObject(), names::CompanionObject)) return;
    const Ref<Component> companion = other->gameObject()->GetComponent(CompanionScript);
    if (ScriptField(companion, "direction").AsInt() == direction) {
      SetScriptField(companion, "active", false);
      SetScriptField(companion, "gravity", 0.0f);
      Value velocity = ScriptField(companion, "velocity");
      if (velocity.kind() == Value::Kind::Vector2) {
        SetScriptField(companion, "velocity", Vector2(velocity.AsVector2().x, 0));
      } else {
        SetScriptField(companion, "velocity", Vector3(velocity.AsVector3().x, 0, velocity.AsVector3().z));
      }
      return;
    }
    SetScriptField(companion, "active", true);
    SetScriptField(companion, "gravity", ScriptField(companion, "savedGravity"));
  }

  friend Binding<NamedContactRouter>;
};

}  // namespace story

COMPONENT(story::NamedContactRouter, FIELDS(direction, playerMode, singleUse, sent, armed),
          OPERATIONS(OnCompanionContact, OnZoneContact, Rearm));
