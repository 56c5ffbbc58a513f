// Sounds made on cue: the object's own source played, one of four clips at a random pitch, the listener
// turned back up, a sound that waits under a hidden parent, and a level read from a source's spectrum.

#include "engine/audio/audio.h"
#include "engine/script.h"

namespace presentation {

/// Plays its own source from the start.
class PlaySound : public MonoBehaviour {
 public:
  void Play() { GetComponent<AudioSource>()->Play(); }
};

/// The same as PlaySound, for objects whose events already name that one for another purpose.
class PlaySound2 : public MonoBehaviour {
 public:
  void Play() { GetComponent<AudioSource>()->Play(); }
};

/// Plays the source of its game object.
class AudioPlayOnObject : public MonoBehaviour {
 public:
  void Play() { gameObject()->GetComponent<AudioSource>()->Play(); }
};

/// Hides its parent, and itself with it, at start and drops to depth 8; it sounds once the scene shows
/// the parent again.
class HideParentAndPlay : public MonoBehaviour {
 public:
  void Start() {
    HideParent();
    const Vector3 at = transform()->position();
    transform()->SetPosition({at.x, at.y, 8});
  }
  void HideParent() { transform()->parent()->gameObject()->SetActive(false); }
  void Play() { GetComponent<AudioSource>()->Play(); }
};

/// Plays one of four clips once on a target's source, then bends its own source's pitch at random.
class RandomPitchSoundPlayer : public MonoBehaviour {
 public:
  Ref<AudioClip> clipA, clipB, clipC, clipD;
  Vector2 pitchRange;      ///< lowest and highest pitch; (0, 0) is unset and becomes (1, 1)
  std::string targetName;  ///< whose source plays the clips; empty is this object
  Ref<GameObject> target;

  void Start() {
    if (pitchRange == Vector2(0, 0)) pitchRange = {1, 1};
    target = targetName.empty() ? gameObject() : GameObject::Find(targetName);
  }
  void PlayClipA() { PlayClip(clipA); }
  void PlayClipB() { PlayClip(clipB); }
  void PlayClipC() { PlayClip(clipC); }
  void PlayClipD() { PlayClip(clipD); }

 private:
  void PlayClip(const Ref<AudioClip>& clip) {
    target->GetComponent<AudioSource>()->PlayOneShot(clip);
    // A bound of exactly 1 means the pitch is left alone.
    if (pitchRange.x == 1 || pitchRange.y == 1) return;
    GetComponent<AudioSource>()->SetPitch(Random::Range(pitchRange.x, pitchRange.y));
  }
};

/// Turns everything heard back up, after a fade of an exit or a scripted sequence.
class ListenerVolumeReset : public MonoBehaviour {
 public:
  void ResetVolume() { AudioListener::SetVolume(1); }
};

/// Publishes a level and a loud flag from what its source plays: the natural logarithm of spectrum bin
/// 253 of 256, plus 10. Silence reads minus infinity and quiet.
class AudioSpectrumReader : public MonoBehaviour {
 public:
  float level = 0;
  int loud = 0;  ///< 1 while the level is above 1
  Ref<AudioSource> source;

  void Start() { source = GetComponent<AudioSource>(); }
  void Update() { Sample(); }
  void Sample() {
    List<float> spectrum(std::vector<float>(256));
    source->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
    level = Mathf::Log(spectrum[253]) + 10;
    loud = level > 1 ? 1 : 0;
  }
};

}  // namespace presentation

COMPONENT(presentation::PlaySound, OPERATIONS(Play));
COMPONENT(presentation::PlaySound2, OPERATIONS(Play));
COMPONENT(presentation::AudioPlayOnObject, OPERATIONS(Play));
COMPONENT(presentation::HideParentAndPlay, OPERATIONS(HideParent, Play));
COMPONENT(presentation::RandomPitchSoundPlayer,
          FIELDS(clipA, clipB, clipC, clipD, pitchRange, targetName, target),
          OPERATIONS(PlayClipA, PlayClipB, PlayClipC, PlayClipD));
COMPONENT(presentation::ListenerVolumeReset, OPERATIONS(ResetVolume));
COMPONENT(presentation::AudioSpectrumReader, FIELDS(level, loud, source), OPERATIONS(Sample));
