#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/script.h"
#include "names/input.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// The task's key is the CurrentScene text followed by this.
constexpr std::string_view DoneSuffix = "ItemsDelivered";
constexpr std::string_view ReceiverHitState = "ReceiverHitState";
constexpr std::string_view ReceiverDoneState = "ReceiverDoneState";
constexpr std::string_view CameraDoneState = "CameraDoneState";
constexpr std::string_view ParentDropState = "ParentDropState";

}  // namespace

/// On the item the dropper lets fall: set when it came with a container's contents.
class DroppedItem : public MonoBehaviour {
 public:
  bool released = false;
};

/// A dropper that a held finger moves inside a rectangle and that drops one item per quick tap, or per
/// press of the interact button while a finger is held. A container it touched is let loose with each drop
/// and counts down the drops still needed, shown on a 3D text; at zero the task is stored as done.
class TouchTextInteraction : public MonoBehaviour {
 public:
  int remaining = 10;  ///< drops that still count
  Ref<TextMesh> counterText;
  float tapTime = 0.25f;  ///< seconds: a touch shorter than this is a tap, from it on a hold
  float pressTime = 0;    ///< seconds since the touch began, while it is a tap
  float glideDivisor = 20;
  float targetX = 0;
  float targetY = 0;
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  Ref<GameObject> itemPrefab;
  Ref<GameObject> heldContainer;   ///< the container last touched
  Ref<Animator> receiverAnimator;  ///< its object plays the feed sound
  List<Ref<AudioClip>> startSounds;
  List<Ref<AudioClip>> stopSounds;
  Ref<AudioClip> dropSound;
  Ref<AudioClip> feedSound;
  bool moveSoundOn = false;
  bool busy = false;      ///< a drop was started by the interact button, which has not been let go since
  bool dropping = false;  ///< a drop is running
  bool done = false;      ///< the task is complete: all input is ignored
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    targetX = minX;
    const Vector3 at = transform()->position();
    transform()->SetPosition(Vector3(minX, at.y, at.z));
    ShowCount();
  }

  void Update() {
    if (done || Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (pressTime < tapTime)
      TapMode(touch);
    else
      HoldMode(touch);  // from tapTime on: the instant itself is a hold
  }

  void ShowCount() { counterText->SetText(std::to_string(remaining)); }

  void OnTriggerEnter(Ref<Collider> other) {
    heldContainer = other->gameObject();
    Debug::Log("The dropper holds " + heldContainer->name());
  }

  /// With the dropper as its own container, a drop releases nothing.
  void ClearContainer() {
    heldContainer = gameObject();
    Debug::Log("The dropper let go; it holds " + heldContainer->name());
  }

  Coroutine Drop();

 private:
  void TapMode(const Touch& touch) {
    if (touch.phase == TouchPhase::Ended) {
      StartCoroutine(Drop());
      Debug::Log("A tap drops an item.");
      pressTime = 0;
      Debug::Log("0");
    } else if (touch.phase == TouchPhase::Began) {
      pressTime = 0;
    }
    pressTime += Time::deltaTime();
  }

  void HoldMode(const Touch& touch) {
    if (touch.phase == TouchPhase::Ended) pressTime = 0;
    Glide();
    const Vector3 finger = Camera::main()->ScreenToWorldPoint(Vector3(touch.position));
    targetY = Mathf::Clamp(finger.y, minY, maxY);
    targetX = Mathf::Clamp(finger.x, minX, maxX);
    PlayMoveSounds();
    if (player->inputState->interact && !busy)
      StartCoroutine(Drop());
    else if (!player->inputState->interact && !dropping)
      busy = false;
  }

  void Glide() {
    const float step = Time::deltaTime() * float(player->normalSmoothing);
    Vector3 at = transform()->position();
    at.y += (targetY - at.y) / glideDivisor * step;
    transform()->SetPosition(at);
    at = transform()->position();
    at.x += (targetX - at.x) / glideDivisor * step;
    transform()->SetPosition(at);
  }

  void PlayMoveSounds() {
    const bool moving = player->inputState->leftStick != Vector2::zero ||
                        Input::GetAxis(names::VerticalAxisName) != 0 ||
                        Input::GetAxis(names::HorizontalAxisName) != 0;
    Ref<AudioSource> source = GetComponent<AudioSource>();
    if (moving && !moveSoundOn) {
      source->SetPitch(Random::Range(0.7f, 1.0f));
      source->PlayOneShot(startSounds[Random::Range(0, startSounds.Count())]);
      moveSoundOn = true;
    } else if (!moving && moveSoundOn) {
      source->PlayOneShot(stopSounds[Random::Range(0, stopSounds.Count())]);
      moveSoundOn = false;
    }
  }

  /// The container's contents go free into the scene's root object; the container goes and counts.
  void Deliver(const Ref<GameObject>& item) {
    const Ref<Transform> root = state::SceneRoot(player->store)->transform();
    const Ref<Transform> container = heldContainer->transform();
    std::vector<Ref<Transform>> contents;
    for (int i = 0; i < container->childCount(); ++i) contents.push_back(container->GetChild(i));
    for (const Ref<Transform>& content : contents) {
      Debug::Log(content->gameObject()->name());
      content->gameObject()->SetActive(true);
      content->SetParent(root);
    }
    Destroy(heldContainer);
    remaining -= 1;
    ShowCount();
    item->GetComponent<DroppedItem>()->released = true;

    Ref<AudioSource> receiver = receiverAnimator->GetComponent<AudioSource>();
    receiver->SetPitch(receiver->pitch() + 0.1f);
    receiver->PlayOneShot(feedSound);
    receiverAnimator->Play(ReceiverHitState);
    if (remaining == 0 && !done) {
      player->store->SetInt(state::CurrentSceneName(player->store) + std::string(DoneSuffix), 1);
      done = true;
      receiverAnimator->Play(ReceiverDoneState);
      Camera::main()->GetComponent<Animator>()->Play(CameraDoneState);
    }
  }
};

Coroutine TouchTextInteraction::Drop() {
  if (done) co_return;
  dropping = true;
  const Vector3 at = transform()->position();
  const Ref<GameObject> item = Instantiate(
      itemPrefab, Vector3(at.x - transform()->localScale().x, at.y, itemPrefab->transform()->position().z),
      Quaternion::identity);
  if (heldContainer && heldContainer != gameObject()) Deliver(item);
  transform()->parent()->GetComponent<Animator>()->Play(ParentDropState);
  const Vector3 angles = item->transform()->eulerAngles();
  item->transform()->SetEulerAngles(Vector3(angles.x, angles.y, float(Random::Range(0, 360))));
  GetComponent<AudioSource>()->PlayOneShot(dropSound);
  busy = true;
  co_await WaitForSeconds(0.5f);
  dropping = false;
}

}  // namespace input

COMPONENT(input::DroppedItem, FIELDS(released));
COMPONENT(input::TouchTextInteraction,
          FIELDS(remaining, counterText, tapTime, pressTime, glideDivisor, targetX, targetY, minX, maxX, minY,
                 maxY, itemPrefab, heldContainer, receiverAnimator, startSounds, stopSounds, dropSound,
                 feedSound, moveSoundOn, busy, dropping, done, player),
          OPERATIONS(ShowCount, ClearContainer, Drop));
