// A row of pages of which one is shown: the slider glides to the page whose index progress holds.

#include <algorithm>

#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "story/story_links.h"

namespace story {

/// Shows the page stored under HandOverValueKey (the conversations store the page they reached there),
/// steps forward and back on its two controls, hides each control at the end it cannot pass, and holds
/// the player's controls while the scene runs. At start it sends the milestone of the eleven set keys
/// when all are 1, as the player's progress restore does.
class PageSlider : public MonoBehaviour {
 public:
  int pageIndex = 0;
  List<Ref<GameObject>> pages;  ///< left to right; only their x is used
  Ref<player::PlayerController> player;
  Ref<GameObject> nextControl;
  Ref<GameObject> previousControl;
  Ref<GameObject> fadeObject;  ///< carries an Image
  bool fadeImage = false;
  Ref<GameObject> slider;

  void Start() {
    if (GameObject::Find(names::PlayerObject)) {
      player = FindPlayer();
      player->scriptedControl = true;
      Debug::Log("Page slider holds the player");
    }
    pageIndex = StoredIndex();
    if (pageIndex >= LastIndex()) {
      nextControl->SetActive(false);
      pageIndex = LastIndex();
    } else if (pageIndex == 0) {
      previousControl->SetActive(false);
    }
    const Vector3 at = slider->transform()->position();
    slider->transform()->SetPosition(Vector3(PageX(), at.y, at.z));
    SendMilestoneWhenSetIsComplete();
  }

  void Update() {
    const Vector3 at = slider->transform()->position();
    slider->transform()->SetPosition(Vector3(at.x + (PageX() - at.x) * Time::deltaTime() * 4, at.y, at.z));
    if (!fadeImage) return;
    const Ref<Graphic> image = fadeObject->GetComponent<Image>();
    image->color.a -= Time::deltaTime();  // no lower bound
  }

  void Next() {
    Debug::Log("Page slider: next");
    if (pageIndex < LastIndex()) {
      previousControl->SetActive(true);
      Store(StoredIndex() + 1);
    } else {
      pageIndex = LastIndex();
    }
    pageIndex = StoredIndex();
    if (pageIndex >= LastIndex()) nextControl->SetActive(false);
  }

  /// Steps back from the page shown: a stored index past the last page counts as the last page.
  void Previous() {
    Debug::Log("Page slider: previous");
    if (pageIndex != 0) {
      Debug::Log("Page slider: back one page");
      nextControl->SetActive(true);
      Store(StoredIndex() - 1);
    } else {
      Debug::Log("Page slider: already on the first page");
      pageIndex = 0;
    }
    pageIndex = StoredIndex();
    if (pageIndex == 0) previousControl->SetActive(false);
  }

 private:
  int LastIndex() const { return pages.Count() - 1; }

  /// The stored page, a value past the last page counting as the last, a negative one as the first.
  int StoredIndex() const {
    const int stored = player->store->GetInt(std::string(names::HandOverValueKey));
    return std::max(0, stored >= pages.Count() ? LastIndex() : stored);
  }

  void Store(int index) { player->store->SetInt(std::string(names::HandOverValueKey), index); }

  float PageX() const { return pages[pageIndex]->transform()->position().x; }

  void SendMilestoneWhenSetIsComplete() {
    for (std::string_view key : names::MilestoneSetKeys)
      if (player->store->GetInt(std::string(key)) != 1) return;
    if (!GameObject::Find(names::MilestoneObject)) return;
    SendToScript(names::MilestoneObject, names::RestoreTargetScript, names::MilestoneSetMessage);
  }

  friend Binding<PageSlider>;
};

}  // namespace story

COMPONENT(story::PageSlider,
          FIELDS(pageIndex, pages, player, nextControl, previousControl, fadeObject, fadeImage, slider),
          OPERATIONS(Next, Previous));
