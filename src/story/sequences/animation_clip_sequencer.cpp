// Camera clips played in step with a conversation's text during a set piece, and the follower made
// sure of in its scene.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "names/objects.h"
#include "story/story_links.h"

namespace story {

namespace {
constexpr std::string_view FollowerScript = "PlayerControllerA";
/// The follower's flag that keeps it placed at the player (once called snapToPlayer).
constexpr std::string_view FollowerSnapField = "following";
}  // namespace

/// Creates the follower when the scene has none. During a set piece, when the text `lineTextA` reaches
/// its third line, sequence A runs once per save: the second music pitched down, a camera clip, then the
/// closing clip. When the text `lineTextB` is on its first line, sequence B runs once per visit: a camera
/// clip, a sound, the follower let go of the player, then the closing clip. Each clip is waited for by
/// its own length.
class AnimationClipSequencer : public MonoBehaviour {
 public:
  static constexpr std::string_view ClipSequenceDone = "ClipSequenceDone";
  static constexpr std::string_view SequenceClipA = "SequenceClipA";
  static constexpr std::string_view SequenceClipB = "SequenceClipB";
  static constexpr std::string_view SequenceClipEnd = "SequenceClipEnd";

  Ref<player::PlayerController> player;
  std::string lineTextA;
  std::string lineTextB;
  bool sequenceBStarted = false;
  Ref<GameObject> followerPrefab;
  float followerSpawnX = 0;
  float followerSpawnY = 0;
  float followerSpawnZ = 0;

  void Start() {
    player = FindPlayer();
    if (GameObject::Find(names::FollowerObject)) return;
    const Ref<GameObject> follower = Instantiate(
        followerPrefab, Vector3(followerSpawnX, followerSpawnY, followerSpawnZ), Quaternion::Euler(0, 0, 0));
    follower->SetName(names::FollowerObject);
    SetScriptField(follower->GetComponent(FollowerScript), FollowerSnapField, false);
    player->followerPresent = false;  // so the new follower does not take itself for a second copy
  }

  /// Tested every frame: until the first run has stored its key, each frame starts another copy of A.
  void Update() {
    if (!player->levelInputBlock) return;
    const screens::GuiTextOverlay& text = *player->linkedScript;
    if (text.lineIndex == 2 && text.entryName == lineTextA &&
        player->store->GetInt(std::string(ClipSequenceDone)) != 1)
      StartCoroutine(SequenceA());
    if (text.lineIndex == 0 && text.entryName == lineTextB && !sequenceBStarted) StartCoroutine(SequenceB());
  }

  Coroutine SequenceA() {
    co_await WaitForSeconds(0.3f);
    GameObject::Find(names::MusicObjectB)->GetComponent<AudioSource>()->SetPitch(0.4f);
    CameraClips()->Play(SequenceClipA);
    player->store->SetInt(std::string(ClipSequenceDone), 1);
    co_await WaitForSeconds((*CameraClips())[SequenceClipA]->clip()->length());
    CameraClips()->Play(SequenceClipEnd);
  }

  Coroutine SequenceB() {
    CameraClips()->Play(SequenceClipB);
    GetComponent<AudioSource>()->Play();
    sequenceBStarted = true;
    SetScriptField(GameObject::Find(names::FollowerObject)->GetComponent(FollowerScript), FollowerSnapField,
                   false);
    player->followerPresent = false;
    co_await WaitForSeconds((*CameraClips())[SequenceClipB]->clip()->length());
    CameraClips()->Play(SequenceClipEnd);
  }

 private:
  static Ref<Animation> CameraClips() { return Camera::main()->GetComponent<Animation>(); }

  friend Binding<AnimationClipSequencer>;
};

}  // namespace story

COMPONENT(story::AnimationClipSequencer,
          FIELDS(player, lineTextA, lineTextB, sequenceBStarted, followerPrefab, followerSpawnX,
                 followerSpawnY, followerSpawnZ),
          OPERATIONS(SequenceA, SequenceB));
