// A creature hidden below the ground that rises while the player or the companion is in its zone and
// sinks once both have left. For its first three appearances it holds the companion back; after them it
// lets the companion go once the player has passed it and a set piece has come and gone, and the next
// screen cover makes its last appearance and tells a script of the scene.

#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "player/followers/player_controller_b.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view PopUpHiddenObject = "PopUpHiddenObject";
constexpr std::string_view PopUpScriptName = "PopUpScript";
constexpr std::string_view PopUpDoneMessage = "PopUpDoneMessage";
constexpr std::string_view PopUpDoneLog = "The pop-up creature has let the companion go.";

}  // namespace

/// What a scene hangs on the pop-up creature's last appearance: its wired calls run when the message
/// comes.
class PopUpScript : public MonoBehaviour {
 public:
  Event onDone;
  int doneCount = 0;

  void PopUpDoneMessage() {
    ++doneCount;
    onDone.Invoke();
  }
};

class PopUpCreature : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float ease = 10;  ///< per-frame divisor of the vertical motion
  float raisedY = 0;
  float restY = 0;
  float timer = 0;  ///< seconds; 0.3 each way
  bool raised = false;
  Ref<player::PlayerControllerB> companion;
  int cycles = 0;  ///< completed appearances
  int passX = 0;
  float zoneLeft = 0;
  float zoneRight = 0;
  Ref<AudioClip> lowerClip;
  Ref<AudioClip> raiseClip;
  float zoneTop = 0;
  Ref<GameObject> passObject;
  bool setPieceSeen = false;
  Ref<GameObject> hiddenWhileRaised;
  Ref<GameObject> messageObject;
  bool done = false;
  bool armed = false;

  void Start() {
    if (const Ref<GameObject> hidden = GameObject::Find(PopUpHiddenObject)) hidden->SetActive(false);
    passObject->SetActive(false);
    player = FindPlayer();
    companion = GameObject::Find(names::CompanionObject)->GetComponent<player::PlayerControllerB>();
    restY = transform()->position().y;
  }

  void Update() {
    const float x = transform()->position().x;
    if (cycles <= 2) {
      if (companion->transform()->position().x > x - 1.9f) companion->active = false;
    } else if (player->transform()->position().x > float(passX)) {
      passObject->SetActive(true);
      if (InSetPiece(player)) {
        setPieceSeen = true;
      } else if (setPieceSeen) {
        armed = true;
        companion->active = true;
        setPieceSeen = false;
      }
    }
    if (player->overlayGraphic->enabled()) {
      if (armed) {
        Lower();
        if (!done) {
          raised = true;
          timer = 0;
          messageObject->GetComponent(PopUpScriptName)->SendMessage(PopUpDoneMessage);
          Debug::Log(PopUpDoneLog);
          done = true;
        }
      }
      return;
    }
    if (!InZone(player->transform()->position()) && !InZone(companion->transform()->position())) {
      Lower();
      return;
    }
    if (timer < 0.3f) {
      timer += Time::deltaTime();
      return;
    }
    if (!done) MoveToward(raisedY);
    if (!raised) {
      timer = 0.3f;
      PlayOneShot(*this, raiseClip);
      hiddenWhileRaised->SetActive(false);
      raised = true;
    }
  }

  void Lower() {
    if (timer > 0) {
      timer -= Time::deltaTime();
      return;
    }
    if (raised) {
      cycles += 1;
      PlayOneShot(*this, lowerClip);
      hiddenWhileRaised->SetActive(true);
      raised = false;
    }
    timer = 0;
    if (!done) MoveToward(restY);
  }

 private:
  bool InZone(Vector3 at) const { return at.y < zoneTop && zoneLeft < at.x && at.x < zoneRight; }
  /// A tenth of the way a frame, whatever the frame rate.
  void MoveToward(float y) {
    Vector3 here = transform()->position();
    here.y += (y - here.y) / ease;
    transform()->SetPosition(here);
  }

  friend Binding<PopUpCreature>;
};

}  // namespace story

COMPONENT(story::PopUpScript, FIELDS(onDone, doneCount), OPERATIONS(PopUpDoneMessage));
COMPONENT(story::PopUpCreature,
          FIELDS(player, ease, raisedY, restY, timer, raised, companion, cycles, passX, zoneLeft, zoneRight,
                 lowerClip, raiseClip, zoneTop, passObject, setPieceSeen, hiddenWhileRaised, messageObject,
                 done, armed),
          OPERATIONS(Lower));
