// Objects that outlive a single-mode scene load, and the rules that remove the copies a scene brings
// again when it is loaded a second time.

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "engine/services/date_time.h"
#include "input/input_state.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace state {

/// Keeps its object across loads under PersistentRoot. With a unique tag, the first object carrying it
/// stays and every later copy removes itself.
class PersistentSingleton : public MonoBehaviour {
 public:
  bool keepAcrossLoads = true;
  std::string uniqueTag;  ///< empty: no copy check
  List<Ref<GameObject>> taggedObjects;

  void Start() {
    if (keepAcrossLoads) {
      DontDestroyOnLoad(gameObject());
      transform()->SetParent(GameObject::Find(names::PersistentRoot)->transform());
    }
    if (uniqueTag.empty()) return;
    taggedObjects = GameObject::FindGameObjectsWithTag(uniqueTag);
    // A copy already on its way out does not count: two copies starting in the same frame would
    // otherwise each see the other and both go.
    for (const Ref<GameObject>& other : taggedObjects)
      if (other != gameObject() && !other->destroyRequested()) Destroy(gameObject());
  }
};

/// Keeps its object across loads and hides three objects when it starts.
class PersistentObject : public MonoBehaviour {
 public:
  Ref<GameObject> hiddenObjectA;
  Ref<GameObject> hiddenObjectB;
  Ref<GameObject> hiddenObjectC;

  void Start() {
    DontDestroyOnLoad(gameObject());
    hiddenObjectA->SetActive(false);
    hiddenObjectB->SetActive(false);
    hiddenObjectC->SetActive(false);
  }
};

/// Travels from scene to scene. In CarrierSceneA it claims the scene by taking a name of its own and
/// removes the copy of itself that the scene brings; in FirstScene the player's walk drives a sound's
/// volume and the music's pitch.
class PersistentSceneCarrier : public MonoBehaviour {
 public:
  static constexpr std::string_view CarrierSceneA = "CarrierSceneA";
  static constexpr std::string_view CarrierOriginalName = "CarrierOriginalName";
  static constexpr std::string_view CarrierHiddenObject = "CarrierHiddenObject";
  static constexpr std::string_view CarrierShownObject = "CarrierShownObject";
  static constexpr float kVolumePerSpeed = -700;  ///< horizontal speed per unit of volume, per 1/60 s
  static constexpr float kPitchPerSpeed = -8500;  ///< horizontal speed per unit of pitch, per 1/60 s

  Ref<player::PlayerController> player;
  bool claimed = false;
  Ref<GameObject> soundObject;  ///< carries the AudioSource whose volume the walk drives

  void Start() {
    transform()->SetParent({});
    DontDestroyOnLoad(gameObject());
    player = player::FindPlayer();
  }

  void Update() {
    if (CurrentScene() == CarrierSceneA) {
      if (const Ref<GameObject> copy = GameObject::Find(CarrierOriginalName); claimed && copy) {
        Destroy(copy);
      } else {
        MusicA()->targetVolume = 1;
        claimed = true;
        gameObject()->SetName(names::CarrierActiveName);
      }
    }
    if (CurrentScene() == CarrierSceneA && claimed)
      if (const Ref<GameObject> copy = GameObject::Find(CarrierOriginalName)) Destroy(copy);
    if (const Ref<GameObject> hidden = GameObject::Find(CarrierHiddenObject)) {
      hidden->SetActive(false);
      if (const Ref<GameObject> shown = GameObject::Find(CarrierShownObject)) shown->SetActive(true);
    }
    if (CurrentScene() == names::FirstScene) {
      MusicA()->targetVolume = 1;
      if (const Ref<Transform> parent = transform()->parent()) {
        const Ref<Transform> root = GameObject::Find(names::FirstScene)->transform();
        if (parent != root) transform()->SetParent(root);
      }
    }
    if (CurrentScene() != names::FirstScene) return;
    const float walk = player->body->velocity().x * Time::deltaTime() * float(player->normalSmoothing);
    const Ref<AudioSource> sound = soundObject->GetComponent<AudioSource>();
    sound->SetVolume(sound->volume() + walk / kVolumePerSpeed);
    const Ref<AudioSource> music = GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>();
    music->SetPitch(music->pitch() + walk / kPitchPerSpeed);
  }

 private:
  std::string CurrentScene() const { return state::CurrentSceneName(player->store); }
  static Ref<presentation::MusicCrossfader> MusicA() {
    return GameObject::Find(names::MusicObjectA)->GetComponent<presentation::MusicCrossfader>();
  }
};

/// Clears the world for a fresh start: everything active but its own object and those named
/// KeepObjectName goes. Afterwards it runs an idle timer that restarts when the player lets go of
/// the watched button.
class PersistentDuplicateKiller : public MonoBehaviour {
 public:
  static constexpr std::string_view KeepObjectName = "KeepObjectName";
  static constexpr float kIdleWrap = 20;  ///< seconds

  Ref<input::InputState> input;
  int startMonth = 0;  ///< 1 to 12, the local month at start
  Ref<GameObject> shownObject;
  float idleTime = 0;  ///< seconds
  bool buttonHeld = false;

  void Start() {
    DestroyOthers();
    shownObject->SetActive(true);
    startMonth = DateTime::Now().Month();
    input = GameObject::Find(names::InputObject)->GetComponent<input::InputState>();
  }

  void DestroyOthers() {
    for (const Ref<GameObject>& object : FindObjectsOfType<GameObject>())
      if (object != gameObject() && object->name() != KeepObjectName) Destroy(object);
  }

  void Update() {
    idleTime += Time::deltaTime();
    if (idleTime > kIdleWrap) idleTime = 0;
    // The input object is among those cleared away unless it carries the keep name; once it is
    // gone, no button is held.
    const bool pressed = input && input->submit;
    if (pressed) {
      buttonHeld = true;
    } else if (buttonHeld) {
      idleTime = 0;
      buttonHeld = false;
    }
  }
};

}  // namespace state

COMPONENT(state::PersistentSingleton, FIELDS(keepAcrossLoads, uniqueTag, taggedObjects));
COMPONENT(state::PersistentObject, FIELDS(hiddenObjectA, hiddenObjectB, hiddenObjectC));
COMPONENT(state::PersistentSceneCarrier, FIELDS(player, claimed, soundObject));
COMPONENT(state::PersistentDuplicateKiller, FIELDS(input, startMonth, shownObject, idleTime, buttonHeld),
          OPERATIONS(DestroyOthers));
