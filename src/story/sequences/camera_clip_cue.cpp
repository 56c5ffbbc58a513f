// A camera sequence behind a progress flag: one clip at start, and a second once the player's set piece
// has ended, with the player held from then on.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "names/animation.h"
#include "names/objects.h"
#include "story/story_links.h"

namespace story {

/// With CameraCueFlag at 1 it swaps two objects and plays the camera's cue clip at start; after a set
/// piece it holds the player's controls, raises the companion flag and plays the follow clip, in every
/// frame for the rest of the visit. FinishCue clears the carrier, a named object and the music;
/// SendPlayerAway moves the player far off to the right.
class CameraClipCue : public MonoBehaviour {
 public:
  static constexpr std::string_view CameraCueFlag = "CameraCueFlag";
  static constexpr std::string_view CueFollowClip = "CueFollowClip";
  static constexpr std::string_view CueRemovedObjectB = "CueRemovedObjectB";
  static constexpr std::string_view CueLogText = "The camera cue holds the player";
  static constexpr std::string_view CueRemoveLogText = "The camera cue removes ";
  static constexpr std::string_view CueMusicLogText = "The camera cue has silenced the music";
  static constexpr float AwayX = 1000;

  Ref<GameObject> cueShowObject;
  Ref<GameObject> cueHideObject;
  Ref<player::PlayerController> player;
  bool setPieceSeen = false;  ///< the set piece ran while the flag was 1; never cleared
  Ref<GameObject> finishHideObject;

  void Start() {
    player = FindPlayer();
    if (!Cued()) return;
    cueShowObject->SetActive(true);
    cueHideObject->SetActive(false);
    CameraClips()->Play(names::CameraCueClip);
  }

  void Update() {
    if (!Cued()) return;
    if (player->levelInputBlock) {
      setPieceSeen = true;
      return;
    }
    if (!setPieceSeen) return;
    player->scriptedControl = true;
    Debug::Log(CueLogText);
    player->SetStartObjectFlag(true);
    CameraClips()->Play(CueFollowClip);  // not restarted while it plays
  }

  void FinishCue() {
    if (const Ref<GameObject> carrier = GameObject::Find(names::CarrierActiveName)) Destroy(carrier);
    const Ref<GameObject> removed = GameObject::Find(CueRemovedObjectB);
    Debug::Log(std::string(CueRemoveLogText) +
               (removed ? removed->name() + " (GameObject)" : std::string("null")));
    if (removed) Destroy(removed);
    finishHideObject->SetActive(false);
    const Ref<AudioSource> musicA = GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>();
    musicA->SetPitch(1.0f);
    musicA->SetClip(nullptr);
    GameObject::Find(names::MusicObjectB)->GetComponent<AudioSource>()->SetClip(nullptr);
    Debug::Log(CueMusicLogText);
  }

  void SendPlayerAway() {
    const Ref<Transform> body = player->transform();
    const Vector3 at = body->position();
    body->SetPosition(Vector3(AwayX, at.y, at.z));
  }

 private:
  bool Cued() { return player->store->GetInt(std::string(CameraCueFlag)) == 1; }
  static Ref<Animation> CameraClips() { return Camera::main()->GetComponent<Animation>(); }

  friend Binding<CameraClipCue>;
};

}  // namespace story

COMPONENT(story::CameraClipCue, FIELDS(cueShowObject, cueHideObject, player, setPieceSeen, finishHideObject),
          OPERATIONS(FinishCue, SendPlayerAway));
