// How some scene objects change their look over time: a sprite that fades out while an input is held, a
// sprite that fades away and leaves, a scrolling texture, a piece of debris that grows and drops, a y
// scale that follows a level, and an x scale set from the ratio of two values.

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"

namespace presentation {

/// A prompt sprite that fades out while its input flag is held and back in once the input has been idle;
/// without a controller it shows its alternate sprite.
class InputFadeSprite : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<GameObject> visibilitySource;  ///< the sprite shows exactly while this object is active
  Ref<GameObject> meshSource;        ///< the sprite copies its MeshRenderer's enabled state
  std::string inputFlagName;         ///< a flag of InputState
  bool fadeOnInput = false;
  float fadeRate = 1.0f;  ///< per second
  float idleTimer = 0;    ///< seconds since the input flag was last on
  float idleDelay = 0;
  float restAlpha = 1.0f;
  Ref<Sprite> alternateSprite;  ///< shown when no controller is in use
  std::string playerName = std::string(names::PlayerObject);

  void Start() {
    player = GameObject::Find(playerName)->GetComponent<player::PlayerController>();
    const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>();
    restAlpha = sprite->color().a;
    if (!player->controlPrompts->controllerInUse) sprite->SetSprite(alternateSprite);
    if (meshSource) {
      SetAlpha(0);
      sprite->SetEnabled(meshSource->GetComponent<MeshRenderer>()->enabled());
    }
  }

  void Update() {
    const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>();
    if (visibilitySource) sprite->SetEnabled(visibilitySource->activeSelf());
    if (player->inputState->FlagNamed(inputFlagName) && fadeOnInput) {
      SetAlpha(Alpha() + fadeRate * Time::deltaTime() * (0 - Alpha()));
      idleTimer = 0;
      return;
    }
    idleTimer += Time::deltaTime();
    if (!meshSource || !(idleTimer > idleDelay)) return;
    SetAlpha(Alpha() + fadeRate * Time::deltaTime() * (restAlpha - Alpha()));
    sprite->SetEnabled(meshSource->GetComponent<MeshRenderer>()->enabled());
  }

 private:
  float Alpha() { return GetComponent<SpriteRenderer>()->color().a; }
  void SetAlpha(float alpha) {
    const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>();
    Color color = sprite->color();
    color.a = alpha;
    sprite->SetColor(color);
  }
};

/// A sprite that fades away in about a second and leaves, counting itself off a live counter.
class SpriteFadeOut : public MonoBehaviour {
 public:
  bool hold = false;
  /// The live counter: a script on the named object and its integer field, which scenes name.
  std::string counterObject;
  std::string counterComponent;
  std::string counterField;
  Ref<Component> counter;

  void Start() { counter = GameObject::Find(counterObject)->GetComponent(counterComponent); }

  void Update() {
    if (hold) return;
    const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>();
    Color color = sprite->color();
    color.a -= Time::deltaTime();
    sprite->SetColor(color);
    if (color.a > 0) return;
    SetScriptField(counter, counterField, ScriptField(counter, counterField).AsInt() - 1);
    Destroy(gameObject());
  }
};

/// Scrolls its material's texture downward ever faster while a switch on the main camera is on.
class TextureOffsetScroller : public MonoBehaviour {
 public:
  /// The switch: a script on the main camera's object and its boolean.
  std::string switchComponent;
  std::string switchField;
  Ref<Component> scrollSwitch;
  float scrollSpeed = 1.0f;

  void Start() {
    scrollSwitch = Camera::main()->gameObject()->GetComponent(switchComponent);
    scrollSpeed = 1.0f;
  }

  void Update() {
    if (!ScriptField(scrollSwitch, switchField).AsBool()) return;
    scrollSpeed += Time::deltaTime();
    const Ref<Material> material = GetComponent<Renderer>()->material();
    Vector2 offset = material->mainTextureOffset();
    offset.y -= Time::deltaTime() * scrollSpeed;
    material->SetMainTextureOffset(offset);
  }
};

/// A piece of debris that grows to a random size at a random angle, then drops half a unit and goes.
class DriftingPiece : public MonoBehaviour {
 public:
  float targetScale = 1.0f;
  float growRate = 20.0f;
  Vector3 startPosition;
  float fallSpeed = 0.1f;

  void Start() {
    Vector3 euler = transform()->eulerAngles();
    euler.z = float(Random::Range(-360, 360));
    transform()->SetEulerAngles(euler);
    targetScale = Random::Range(1.0f, 1.5f);
    startPosition = transform()->position();
  }

  void Update() {
    Vector3 scale = transform()->localScale();
    if (scale.x + 0.1f < targetScale) {
      scale.x += growRate * Time::deltaTime() * (targetScale - scale.x);
      scale.y = scale.x;
      transform()->SetLocalScale(scale);
      return;
    }
    fallSpeed += Time::deltaTime() * 0.1f;
    Vector3 position = transform()->position();
    position.y -= Time::deltaTime() * fallSpeed;
    transform()->SetPosition(position);
    if (position.y < startPosition.y - 0.5f) Destroy(gameObject());
  }
};

/// A y scale that follows a level, such as the loudness of a sound, while no filtered conversation runs.
class ScaleAnimator : public MonoBehaviour {
 public:
  /// The level source: a script on the named object and its float level.
  std::string levelObject;
  std::string levelComponent;
  std::string levelField = "level";
  Ref<Component> levelSource;
  float rate = 20.0f;
  float initialScaleY = 0;
  Ref<GameObject> filterObject;
  std::string filterA;
  std::string filterB;
  std::string filterC;
  Ref<player::PlayerController> player;
  Ref<SpriteRenderer> sprite;
  std::string playerName = std::string(names::PlayerObject);

  void Start() {
    player = GameObject::Find(playerName)->GetComponent<player::PlayerController>();
    sprite = GetComponent<SpriteRenderer>();
    initialScaleY = transform()->localScale().y;
    levelSource = GameObject::Find(levelObject)->GetComponent(levelComponent);
  }

  void Update() {
    float level = ScriptField(levelSource, levelField).AsFloat();
    // A level that is not a number (the log of a silent spectrum) counts as silence, or the scale would
    // stay infinite from then on.
    if (!std::isfinite(level)) level = 0;
    const std::string& entry = player->linkedScript->entryName;
    for (const std::string* filter : {&filterA, &filterB, &filterC})
      if (!filter->empty() && entry == *filter) return;
    Vector3 scale = transform()->localScale();
    if (filterObject && entry != filterObject->name())
      scale.y = 0;
    else
      scale.y = scale.y + rate * Time::deltaTime() * (level * initialScaleY - scale.y);
    transform()->SetLocalScale(scale);
  }
};

/// Sets a target's x scale to the ratio of a current and a reference value, as a bar shows a share.
class RatioScaler : public MonoBehaviour {
 public:
  Ref<Component> source;
  std::string currentField = "current";
  std::string referenceField = "reference";
  float current = 0;
  float reference = 0;
  Ref<GameObject> target;
  std::string stateName;  ///< played from its start by PlayFromStart

  void Start() {}

  void Update() {
    current = ScriptField(source, currentField).AsFloat();
    reference = ScriptField(source, referenceField).AsFloat();
    // Without a reference the share means nothing: the bar stays as it is.
    if (reference == 0) return;
    Vector3 scale = target->transform()->localScale();
    scale.x = current / reference;
    target->transform()->SetLocalScale(scale);
  }

  void PlayFromStart() { GetComponent<Animator>()->Play(stateName, 0, 0); }
};

}  // namespace presentation

COMPONENT(presentation::InputFadeSprite,
          FIELDS(player, visibilitySource, meshSource, inputFlagName, fadeOnInput, fadeRate, idleTimer,
                 idleDelay, restAlpha, alternateSprite, playerName));
COMPONENT(presentation::SpriteFadeOut, FIELDS(hold, counterObject, counterComponent, counterField));
COMPONENT(presentation::TextureOffsetScroller, FIELDS(switchComponent, switchField, scrollSpeed));
COMPONENT(presentation::DriftingPiece, FIELDS(targetScale, growRate, startPosition, fallSpeed));
COMPONENT(presentation::ScaleAnimator, FIELDS(levelObject, levelComponent, levelField, rate, initialScaleY,
                                              filterObject, filterA, filterB, filterC, playerName));
COMPONENT(presentation::RatioScaler,
          FIELDS(source, currentField, referenceField, current, reference, target, stateName),
          OPERATIONS(PlayFromStart));
