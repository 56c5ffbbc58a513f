// Small scene helpers beside the touch HUD that follow the full-screen overlay and the player: a scrolling
// backdrop, a slideshow of hints, and an object bound to one scene.

#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// The object whose audio source plays a backdrop's ambient sound, when the scene has one.
constexpr std::string_view AmbientSoundObject = "AmbientSoundObject";

/// How much of the screen the full-screen overlay covers: its image's alpha, 1 when covered.
float OverlayAlpha(const Ref<GameObject>& overlay) { return overlay->GetComponent<Image>()->color.a; }

}  // namespace

/// A scrolling texture behind a scene. Once a conversation has held the player and let go again, it can
/// start the main camera's animation once and slow its scroll; an ambient sound fades in as the overlay
/// clears.
class ScrollingBackdrop : public MonoBehaviour {
 public:
  float scrollSpeed = 0;  ///< texture offset per second
  bool decelerate = false;
  Ref<player::PlayerController> player;
  bool takeoverSeen = false;  ///< the player's level input block has been seen set
  bool cameraAnimationPlayed = false;
  bool playCameraAnimation = false;
  Color tint;
  bool applyTint = false;
  Ref<GameObject> audioObject;
  Ref<GameObject> overlayObject;
  bool scrollHorizontal = true;

  void Start() {
    if (applyTint) GetComponent<Renderer>()->material()->SetColor(tint);
    player = player::FindPlayer();
    if (Ref<GameObject> ambient = GameObject::Find(AmbientSoundObject)) {
      audioObject = ambient;
      audioObject->GetComponent<AudioSource>()->SetVolume(0);
    }
    overlayObject = GameObject::Find(names::OverlayObject);
  }

  void Update() {
    Scroll();
    if (player->levelInputBlock) takeoverSeen = true;
    if (playCameraAnimation && !player->levelInputBlock && takeoverSeen) {
      if (!cameraAnimationPlayed) {
        Camera::main()->GetComponent<Animation>()->Play();
        Camera::main()->GetComponent<AudioSource>()->Play();
        cameraAnimationPlayed = true;
      }
      if (decelerate) scrollSpeed += (0 - scrollSpeed) / 100;  // one percent a frame
    }
    if (audioObject) audioObject->GetComponent<AudioSource>()->SetVolume(1 - OverlayAlpha(overlayObject));
  }

 private:
  void Scroll() {
    Ref<Material> material = GetComponent<Renderer>()->material();
    Vector2 offset = material->mainTextureOffset();
    if (scrollHorizontal)
      offset.x += Time::deltaTime() * scrollSpeed;
    else
      offset.y += Time::deltaTime() * scrollSpeed;
    material->SetMainTextureOffset(offset);
  }
};

/// Three hints shown one after the other on the object's GUI texture: each fades in to half opacity,
/// holds for five seconds and fades out; after the third the slideshow stops.
class HintSlideshow : public MonoBehaviour {
 public:
  Ref<Texture> textureA;
  Ref<Texture> textureB;
  Ref<Texture> textureC;
  List<Ref<Texture>> textures;
  float holdTimer = 0;  ///< seconds
  int index = 0;
  Ref<GameObject> activateObject;
  float fadeSpeed = 0.5f;  ///< alpha a second
  bool fadingOut = false;
  bool finished = false;

  void Start() {
    SetAlpha(0);
    textures = List<Ref<Texture>>({textureA, textureB, textureC});
    activateObject->SetActive(true);
  }

  void Update() {
    if (finished) return;
    if (!fadingOut) {
      if (Alpha() >= 0.5f)
        holdTimer += Time::deltaTime();
      else
        SetAlpha(Alpha() + fadeSpeed * Time::deltaTime());
    }
    if (holdTimer > 5) {
      holdTimer = 0;
      fadingOut = true;
    } else if (!fadingOut) {
      return;
    }
    if (index > 2) return;
    SetAlpha(Alpha() - fadeSpeed * Time::deltaTime());
    if (Alpha() > 0.01f) return;
    fadingOut = false;
    index += 1;
    if (index > 2) {
      finished = true;
      return;
    }
    GetComponent<GUITexture>()->texture = textures[index];
  }

 private:
  float Alpha() const { return GetComponent<GUITexture>()->color.a; }
  void SetAlpha(float alpha) { GetComponent<GUITexture>()->color.a = alpha; }
};

/// Removes its object once the game has moved on from FaderRepeatScene and the overlay has mostly cleared.
class SceneBoundObject : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (state::CurrentSceneName(player->store) != names::FaderRepeatScene &&
        OverlayAlpha(GameObject::Find(names::OverlayObject)) < 0.6f)
      Destroy(gameObject());
  }
};

}  // namespace input

COMPONENT(input::ScrollingBackdrop,
          FIELDS(scrollSpeed, decelerate, player, takeoverSeen, cameraAnimationPlayed, playCameraAnimation,
                 tint, applyTint, audioObject, overlayObject, scrollHorizontal));
COMPONENT(input::HintSlideshow, FIELDS(textureA, textureB, textureC, textures, holdTimer, index,
                                       activateObject, fadeSpeed, fadingOut, finished));
COMPONENT(input::SceneBoundObject, FIELDS(player));
