// The place where the player resumes in a scene, and what arriving there rebuilds.

#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"
#include "state/progress_store.h"

namespace state {

/// The two clips of a checkpoint's music.
struct MusicPair {
  Ref<AudioClip> clipB;  ///< for music player B
  Ref<AudioClip> clipA;  ///< for music player A
};

/// Records its scene as the one to continue from and, when the player arrives through a checkpoint
/// start, brings back the caught critters, the arrival listener, the marker and the music, and puts the
/// player on the checkpoint.
class CheckpointMarker : public MonoBehaviour {
 public:
  /// The badge the player's figure wears once a scene event has given it.
  static constexpr std::string_view CheckpointNotifyFlag = names::AttachmentKeyA;
  static constexpr std::string_view CheckpointShown = "CheckpointShown";
  static constexpr std::string_view CheckpointMarkerObject = "CheckpointMarkerObject";

  Ref<player::PlayerController> player;
  Ref<presentation::MusicCrossfader> musicA;
  Ref<presentation::MusicCrossfader> musicB;
  bool markerShown = false;
  bool skipCameraMessage = false;
  Ref<GameObject> listenerPrefab;
  bool resetPlayer = false;
  int critterCount = 0;
  Ref<GameObject> critterPrefab;
  bool skinOn = false;
  bool skinOff = false;
  MusicPair musicPair;

  void Start() {
    player = player::FindPlayer();
    const Ref<ProgressStore> store = player->store;
    critterCount = store->GetInt(std::string(names::CritterCount));  // the critters caught so far
    musicA = GameObject::Find(names::MusicObjectA)->GetComponent<presentation::MusicCrossfader>();
    musicB = GameObject::Find(names::MusicObjectB)->GetComponent<presentation::MusicCrossfader>();
    store->SetString(std::string(names::ContinueScene), state::CurrentSceneName(store));

    if (player->checkpointArrival) {
      if (store->GetInt(std::string(CheckpointNotifyFlag)) == 1)
        GameObject::Find(names::VisualObject)->SendMessage(names::CheckpointNotifyMessage);
      const Vector3 here = transform()->position();
      for (int i = 0; i < critterCount; ++i) {
        const Ref<GameObject> copy =
            Instantiate(critterPrefab, Vector3(here.x, here.y, 9.0f), Quaternion::identity);
        const Ref<Component> critter = copy->transform()->GetChild(1)->GetComponent("WanderingCritter");
        SetScriptField(critter, "keepWhenCaught", true);
        critter->SendMessage("Catch");
      }
      if (listenerPrefab) {
        const Ref<GameObject> listener =
            Instantiate(listenerPrefab, Vector3(here.x, here.y, 12.0f), Quaternion::identity);
        listener->SetName(std::string(names::ArrivalListener));
      }
      if (resetPlayer) player->ResetForCheckpoint();
      ApplyMarker();
      const Ref<Transform> body = player->transform();
      Vector3 p = body->position();
      body->SetPosition({here.x, p.y, p.z});
      p = body->position();
      body->SetPosition({p.x, here.y, p.z});
      if (musicPair.clipB) SwitchMusic(true);
      player->checkpointArrival = false;
    }
    store->Flush();

    int skin = 0;
    if (skinOn)
      skin = 1;
    else if (!skinOff)
      return;
    store->SetInt(std::string(names::SkinFlag), skin);
    player->visualObject->GetComponent(names::VisualScriptName)->SendMessage(names::SkinRefreshMessage);
  }

  void ApplyMarker() {
    player->store->SetInt(std::string(CheckpointShown), markerShown ? 1 : 0);
    if (Ref<GameObject> marker = GameObject::Find(CheckpointMarkerObject))
      marker->GetComponent<Renderer>()->SetEnabled(markerShown);
  }

  void SwitchMusic(bool restart) {
    if (!skipCameraMessage) {
      if (Ref<Component> stage = Camera::main()->GetComponent(names::CameraScriptName)) {
        stage->SendMessage(names::CameraMusicMessage);
        return;
      }
    }
    musicB->clip = musicPair.clipB;
    musicA->clip = musicPair.clipA;
    if (restart) {
      musicA->RestartClip();
      musicB->RestartClip();
    }
  }
};

}  // namespace state

RECORD(state::MusicPair, FIELDS(clipB, clipA));
COMPONENT(state::CheckpointMarker,
          FIELDS(player, musicA, musicB, markerShown, skipCameraMessage, listenerPrefab, resetPlayer,
                 critterCount, critterPrefab, skinOn, skinOff, musicPair),
          OPERATIONS(ApplyMarker, SwitchMusic));
