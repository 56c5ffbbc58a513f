#include <array>

#include "engine/animation.h"
#include "engine/script.h"

namespace screens {

namespace {

/// The animator state that marks a button as pressed.
constexpr std::string_view kPressedState = "PressedState";
/// The buttons, told apart by their object's name.
constexpr std::array<std::string_view, 8> kButtonNames = {"MenuButton1", "MenuButton2", "MenuButton3",
                                                          "MenuButton4", "MenuButton5", "MenuButton6",
                                                          "MenuButton7", "MenuButton8"};
constexpr std::string_view kPageLog = "The second menu page is shown.";

constexpr float kEntriesOutX = 2000;  ///< local x beyond the visible menu
constexpr float kEntryThreeY = -417;
constexpr float kEntriesY = -128;  ///< entries 4 to 6

}  // namespace

/// One button of an animated menu. While its animator shows the pressed state it switches menu pages
/// according to which button it is, told by its object's name: it shows and hides pages, slides the
/// menu's entries off to the right or back, and sends messages. The first two buttons act once.
class AnimatorMenuButton : public MonoBehaviour {
 public:
  Ref<Animator> animator;
  Ref<GameObject> messageTarget;
  /// Sent to messageTarget by the first two buttons, and to menu object 7 by the seventh. Scenes set
  /// them; unset, nothing is sent.
  std::string firstMessage;
  std::string secondMessage;
  bool done = false;  ///< the first message went out; nothing more happens
  /// The menu's objects; entries 0 and 2 to 7 are used.
  List<Ref<GameObject>> menuObjects;
  Ref<GameObject> panelA;
  Ref<GameObject> panelB;

  virtual void Start() { animator = GetComponent<Animator>(); }

  virtual void Update() {
    if (done || !animator->GetCurrentAnimatorStateInfo(0).IsName(kPressedState)) return;
    const std::string& name = gameObject()->name();
    if (name == kButtonNames[0] || name == kButtonNames[1]) {
      if (!firstMessage.empty()) messageTarget->SendMessage(firstMessage);
      done = true;
    } else if (name == kButtonNames[2]) {
      menuObjects[0]->SetActive(true);
      menuObjects[2]->SetActive(false);
      PlaceEntries(kEntriesOutX);
    } else if (name == kButtonNames[3]) {
      menuObjects[0]->SetActive(false);
      menuObjects[2]->SetActive(true);
      PlaceEntries(0);
    } else if (name == kButtonNames[4]) {
      menuObjects[0]->SetActive(false);
      panelA->SetActive(true);
    } else if (name == kButtonNames[5]) {
      panelA->SetActive(false);
      PlaceEntries(0);
    } else if (name == kButtonNames[6]) {
      panelA->SetActive(false);
      panelB->SetActive(true);
      if (!secondMessage.empty()) menuObjects[7]->SendMessage(secondMessage);
      Debug::Log(kPageLog);
    } else if (name == kButtonNames[7]) {
      panelB->SetActive(false);
      PlaceEntries(0);
    }
  }

  virtual ~AnimatorMenuButton() = default;

 private:
  /// Entry 3 and entries 4 to 6 at local x, on their rows.
  void PlaceEntries(float x) {
    menuObjects[3]->GetComponent<Transform>()->SetLocalPosition(Vector3(x, kEntryThreeY, 0));
    for (int entry = 4; entry <= 6; ++entry)
      menuObjects[entry]->GetComponent<Transform>()->SetLocalPosition(Vector3(x, kEntriesY, 0));
  }
};

}  // namespace screens

COMPONENT(screens::AnimatorMenuButton,
          FIELDS(animator, messageTarget, firstMessage, secondMessage, done, menuObjects, panelA, panelB));
