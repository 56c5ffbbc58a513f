#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/script.h"
#include "engine/ui/gui_texture.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace screens {

/// The closing overlay of a scene: once the scene's scripted sequence has come and gone it shows the
/// overlay with its sound, runs the game at full speed again, turns the overlay's texture on and silences
/// the music after 3 s, and shows the final object and stops after 7 s.
class AfterSequenceOverlay : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<GameObject> finalObject;
  bool sequenceSeen = false;
  Ref<GameObject> overlayObject;  ///< with an AudioSource and a GUITexture
  float overlayElapsed = 0;       ///< seconds since the overlay was shown

  virtual void Start() { player = player::FindPlayer(); }

  virtual void Update() {
    if (!sequenceSeen && player->levelInputBlock) sequenceSeen = true;
    if (sequenceSeen && !player->levelInputBlock && !overlayObject->activeSelf()) ShowOverlay();
    if (!overlayObject->activeSelf()) return;
    overlayElapsed += Time::deltaTime();
    if (overlayElapsed > 3) {
      overlayObject->GetComponent<GUITexture>()->SetEnabled(true);
      GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>()->Stop();
      GameObject::Find(names::MusicObjectB)->GetComponent<AudioSource>()->Stop();
    }
    if (overlayElapsed > 7) {
      finalObject->SetActive(true);
      SetEnabled(false);
    }
  }

  virtual ~AfterSequenceOverlay() = default;

 private:
  void ShowOverlay() {
    GetComponent<Animator>()->SetEnabled(true);
    Time::SetTimeScale(1);
    overlayObject->SetActive(true);
    overlayObject->GetComponent<AudioSource>()->Play();
  }
};

}  // namespace screens

COMPONENT(screens::AfterSequenceOverlay,
          FIELDS(player, finalObject, sequenceSeen, overlayObject, overlayElapsed));
