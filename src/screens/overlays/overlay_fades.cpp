#include "engine/audio/audio_source.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "engine/ui/gui_texture.h"
#include "names/keys.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"

namespace screens {

namespace {

/// The kept overlay leaves once the player has reached this scene.
constexpr std::string_view kEndScene = "EndScene";
constexpr float kRevealAfter = 35;  ///< seconds of the overlay's sound

void SetAlpha(const Ref<GUITexture>& texture, float alpha) {
  const Color colour = texture->color;
  texture->color = Color(colour.r, colour.g, colour.b, alpha);
}

}  // namespace

/// A one-time caption: after its delay it fades in and out again, then records that it was shown. It
/// plays only for a player who started on its side of an x threshold, waits while the cover image is
/// up, and removes itself at start when its gate value does not match.
class GuiFadeOverlay : public MonoBehaviour {
 public:
  bool fadingOut = false;
  float fadeSpeed = 0.008f;  ///< opacity per second over 50: 0.4 a second
  bool rightSide = false;    ///< plays for a player who started right of thresholdX (else at or left of it)
  Ref<GameObject> playerObject;
  bool startedRight = false;
  std::string doneKey;
  bool stopWhenDone = false;
  Ref<player::PlayerController> player;
  std::string gateKey;
  int gateValue = 0;
  float delay = 0;  ///< seconds, counted only while the overlay runs
  Ref<Component> coverScript;
  Ref<Image> coverImage;
  float elapsed = 0;
  float thresholdX = 0;

  virtual void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    coverScript = GameObject::Find(names::OverlayObject)->GetComponent(names::OverlayScriptName);
    coverImage = coverScript->GetComponent<Image>();
    SetAlpha(Texture(), 0);
    startedRight = playerObject->transform()->position().x > thresholdX;
    if (!gateKey.empty() && player->store->GetInt(gateKey) != gateValue) Destroy(gameObject());
  }

  virtual void Update() {
    if (coverImage->enabled()) return;
    if (player->store->GetInt(doneKey) == 1 && stopWhenDone) return;
    if (startedRight == rightSide) FadeStep();
  }

  /// The out-fade begins in the step that ends the in-fade and ends at the first opacity at or below -0.05.
  virtual void FadeStep() {
    if (elapsed <= delay) {
      elapsed += Time::deltaTime();
      return;
    }
    const Ref<GUITexture> texture = Texture();
    const float step = fadeSpeed * Time::deltaTime() * 50;
    if (!fadingOut) SetAlpha(texture, texture->color.a + step);
    if (texture->color.a > 1)
      fadingOut = true;
    else if (!fadingOut)
      return;
    if (texture->color.a > -0.05f) SetAlpha(texture, texture->color.a - step);
    if (texture->color.a < 0 && !doneKey.empty()) player->store->SetInt(doneKey, 1);
  }

  virtual ~GuiFadeOverlay() = default;

 private:
  Ref<GUITexture> Texture() const { return GetComponent<GUITexture>(); }
};

/// An overlay kept across scene loads with its sound: opaque once the sound has played past 35 s, gone
/// once the player has reached the end scene.
class TimedOverlayReveal : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;

  virtual void Start() {
    player = player::FindPlayer();
    DontDestroyOnLoad(gameObject());
  }

  virtual void Update() {
    if (GetComponent<AudioSource>()->time() > kRevealAfter) SetAlpha(GetComponent<GUITexture>(), 1);
    if (state::CurrentSceneName(player->store) == kEndScene) Destroy(gameObject());
  }

  virtual ~TimedOverlayReveal() = default;
};

}  // namespace screens

COMPONENT(screens::GuiFadeOverlay,
          FIELDS(fadingOut, fadeSpeed, rightSide, playerObject, startedRight, doneKey, stopWhenDone, player,
                 gateKey, gateValue, delay, coverScript, coverImage, elapsed, thresholdX),
          OPERATIONS(FadeStep));
COMPONENT(screens::TimedOverlayReveal, FIELDS(player));
