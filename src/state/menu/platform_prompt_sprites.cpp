// A button prompt's picture: the touch picture, or the controller picture that suits the active device.

#include "engine/render/renderer.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace state {

/// Chooses its prompt when it starts and whenever it is enabled again afterwards; a device change while it
/// stands does not change it. Shows the prompt through a SpriteRenderer, else through a UI Image.
class PlatformPromptSprites : public MonoBehaviour {
 public:
  // The input kit's profile names.
  static constexpr std::string_view PromptDeviceA = "Xbox 360 Controller";
  static constexpr std::string_view PromptDeviceB = "Xbox One Controller";
  static constexpr std::string_view PromptDeviceC = "Controller";
  static constexpr std::string_view PromptDeviceAlt = "PlayStation 4 Controller";
  static constexpr int kAltPlatform = 25;  ///< a platform whose controllers take the alternative prompt

  Ref<player::PlayerController> player;
  Ref<Sprite> controllerSprite;
  Ref<Sprite> altControllerSprite;  ///< for PromptDeviceAlt and on the alternative platform
  Ref<Sprite> touchSprite;

  void Start() {
    started_ = true;
    FindAndRefresh();
  }
  // The first enable comes before the player has found its prompts and input state.
  void OnEnable() {
    if (started_) FindAndRefresh();
  }

  void Refresh() {
    const Ref<Sprite> sprite = Choose();
    if (const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>())
      renderer->SetSprite(sprite);
    else if (const Ref<Image> image = GetComponent<Image>())
      image->sprite = sprite;
  }

 private:
  bool started_ = false;

  void FindAndRefresh() {
    player = player::FindPlayer();
    Refresh();
  }

  Ref<Sprite> Choose() const {
    if (!player->controlPrompts->controllerInUse) return touchSprite;
    const std::string& device = player->inputState->deviceName;
    if (device == PromptDeviceA || device == PromptDeviceB || device == PromptDeviceC)
      return controllerSprite;
    if (device == PromptDeviceAlt || int(Application::platform()) == kAltPlatform) return altControllerSprite;
    return controllerSprite;
  }
};

}  // namespace state

COMPONENT(state::PlatformPromptSprites, FIELDS(player, controllerSprite, altControllerSprite, touchSprite),
          OPERATIONS(Refresh));
