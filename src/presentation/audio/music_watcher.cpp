// Reactions to the music and to progress: a watcher of the clip on the first music object, and the
// audio mixer moved to a snapshot as a scene starts.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "presentation/audio/audio_links.h"

namespace presentation {

namespace {

// The watcher's Animator states as its clip comes on and goes off.
constexpr std::string_view WatcherOnState = "WatcherOnState";
constexpr std::string_view WatcherOffState = "WatcherOffState";
/// While this progress flag is 1 the mixer goes to the snapshot of this name, whatever the scene sets.
constexpr std::string_view SnapshotFlagKey = "SnapshotFlagKey";
constexpr std::string_view FlaggedSnapshotName = "FlaggedSnapshot";

}  // namespace

/// Plays one state as the watched clip comes on the first music object, stopping the second, and another
/// as it goes off; after `revealAfter` seconds of audible music it shows an object while the clip is on
/// and the screen is not covered.
class MusicClipWatcher : public MonoBehaviour {
 public:
  Ref<AudioSource> musicSource;
  Ref<AudioClip> currentClip;
  Ref<AudioClip> watchedClip;
  bool active = false;  ///< the watched clip came on and has not gone off
  bool isPlaying = false;
  Ref<GameObject> revealObject;
  Ref<Image> coverImage;
  float listenTime = 0;    ///< seconds of music above half volume, any clip
  float revealAfter = 60;  ///< seconds

  void Start() {
    musicSource = GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>();
    coverImage = GameObject::Find(names::OverlayObject)->GetComponent<Image>();
  }

  void Update() {
    currentClip = musicSource->clip();
    isPlaying = musicSource->isPlaying();
    if (isPlaying && musicSource->volume() > 0.5f) listenTime += Time::deltaTime();
    if (currentClip == watchedClip || active) {
      if (!active) {
        GetComponent<Animator>()->Play(WatcherOnState);
        GameObject::Find(names::MusicObjectB)->GetComponent<AudioSource>()->Stop();
        active = true;
        return;
      }
      if (currentClip != watchedClip) {
        active = false;
        GetComponent<Animator>()->Play(WatcherOffState);
        return;
      }
    }
    if (currentClip == watchedClip && active && listenTime > revealAfter && !coverImage->enabled())
      revealObject->SetActive(true);
  }
};

/// Moves the audio mixer to a snapshot over two seconds as the scene starts: the flagged one while its
/// progress flag is 1, otherwise `snapshot` unless `conditionKey` is set and holds another value.
class MixerSnapshotSwitcher : public MonoBehaviour {
 public:
  Ref<AudioMixer> mixer;
  Ref<AudioMixerSnapshot> snapshot;
  std::string conditionKey;
  int conditionValue = 0;
  Ref<AudioMixerSnapshot> namedSnapshot;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    namedSnapshot = mixer->FindSnapshot(FlaggedSnapshotName);
    StartCoroutine(SwitchSnapshot());
  }

  Coroutine SwitchSnapshot() {
    Ref<AudioMixerSnapshot> chosen;
    if (player->store->GetInt(std::string(SnapshotFlagKey)) == 1) {
      chosen = namedSnapshot;
    } else if (!conditionKey.empty() && player->store->GetInt(conditionKey) != conditionValue) {
      co_await WaitForSeconds(2);
      co_await nullptr;
      co_return;
    } else {
      chosen = snapshot;
    }
    chosen->TransitionTo(2);
    co_await WaitForSeconds(2);
    co_await nullptr;
  }
};

}  // namespace presentation

COMPONENT(presentation::MusicClipWatcher, FIELDS(musicSource, currentClip, watchedClip, active, isPlaying,
                                                 revealObject, coverImage, listenTime, revealAfter));
COMPONENT(presentation::MixerSnapshotSwitcher,
          FIELDS(mixer, snapshot, conditionKey, conditionValue, namedSnapshot, player),
          OPERATIONS(SwitchSnapshot));
