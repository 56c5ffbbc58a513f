// Framing by screen aspect: the scenes are laid out for 16:9, and these fit them to other screens once a
// scene has started. The aspect is classed by rounding it to two decimals, compared exactly with class
// values rounded the same way.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/script.h"
#include "player/camera/camera_follow_2d.h"

namespace player {

namespace {

float AspectClass(float aspect) { return Mathf::Round(aspect * 100) / 100; }

// Scenes framed for other screens than 16:9.
constexpr std::string_view FramedScene1 = "FramedScene1";
constexpr std::string_view FramedScene2 = "FramedScene2";
constexpr std::string_view FramedScene3 = "FramedScene3";
constexpr std::string_view FramedScene4 = "FramedScene4";
constexpr std::string_view FramedScene5 = "FramedScene5";
constexpr std::string_view FramedScene6 = "FramedScene6";
constexpr std::string_view FramedScene7 = "FramedScene7";
constexpr std::string_view FramedScene8 = "FramedScene8";
constexpr std::string_view FramedScene9 = "FramedScene9";
constexpr std::string_view AspectLogLabel = "Screen aspect class: ";

}  // namespace

/// On the main camera: picks the size, position and backdrop scale for the active scene on a 4:3,
/// tablet or tall screen, and takes the camera from the follow where the scene needs a fixed frame.
class SceneCameraFramer : public MonoBehaviour {
 public:
  float aspectTall = AspectClass(19.5f / 9);
  float aspect4By3 = AspectClass(4.0f / 3);
  float aspect16By9 = AspectClass(16.0f / 9);
  float aspectTablet152 = AspectClass(2266.0f / 1488);
  float aspectTablet143 = AspectClass(2388.0f / 1668);
  float aspectTablet144 = AspectClass(2360.0f / 1640);
  Ref<GameObject> background;
  Ref<Camera> cameraComponent;
  std::string sceneName;
  float aspectClass = 0;

  void Start() {
    sceneName = SceneManager::GetActiveScene().name();
    cameraComponent = GetComponent<Camera>();
    aspectClass = AspectClass(cameraComponent->aspect());
    Debug::Log(std::string(AspectLogLabel) + FormatFloat(aspectClass));
    ApplyFraming();
  }

  void ApplyFraming() {
    if (aspectClass == aspectTall && sceneName == FramedScene1) SetBackgroundScale({23.232f, 13.068f, 0});
    if (aspectClass != aspect4By3 && aspectClass != aspectTablet152 && aspectClass != aspectTablet143 &&
        aspectClass != aspectTablet144)
      return;

    if (sceneName == FramedScene2) {
      Follow()->following = false;
      cameraComponent->SetOrthographicSize(6.5f);
      SetBackgroundScale({24.33134f, 13.68637f, 0});
      cameraComponent->SetOrthographicSize(6.5f);
    }
    if (sceneName == FramedScene3) {
      cameraComponent->SetOrthographicSize(7.922453f);
    } else if (sceneName == FramedScene4) {
      cameraComponent->SetOrthographicSize(6.64f);
    } else if (sceneName == FramedScene2) {
      cameraComponent->SetOrthographicSize(5.81f);
    } else if (sceneName == FramedScene5) {
      Frame(7.0f, Vector3(0, 1.77f, 0));
    } else if (sceneName == FramedScene6) {
      Frame(6.0f, Vector3(0, 0.5f, 0));
    } else if (sceneName == FramedScene7) {
      FrameFixed(11.0f, {}, {43, 24, 2});
    } else if (sceneName == FramedScene8) {
      FrameFixed(8.1f, {}, {29.44798f, 16.56449f, 1.533749f});
    } else if (sceneName == FramedScene9) {
      FrameFixed(6.29f, Vector3(0, 1, -3.618013f), {23.04f, 12.96f, 1.2f});
    }
  }

 private:
  Ref<CameraFollow2D> Follow() { return cameraComponent->GetComponent<CameraFollow2D>(); }
  void SetBackgroundScale(Vector3 scale) { background->transform()->SetLocalScale(scale); }

  /// A fixed frame: the size, a position when given, and the follow switched off.
  void Frame(float size, std::optional<Vector3> position) {
    cameraComponent->SetOrthographicSize(size);
    if (position) cameraComponent->transform()->SetPosition(*position);
    Follow()->following = false;
  }
  /// A fixed frame with its own backdrop scale and no zoom either.
  void FrameFixed(float size, std::optional<Vector3> position, Vector3 backgroundScale) {
    cameraComponent->SetOrthographicSize(size);
    if (position) cameraComponent->transform()->SetPosition(*position);
    SetBackgroundScale(backgroundScale);
    Follow()->following = false;
    Follow()->zoomWithDistance = false;
  }

  friend Binding<SceneCameraFramer>;
};

/// Halves its object on a 4:3 screen.
class AspectScaler : public MonoBehaviour {
 public:
  float aspect4By3 = AspectClass(4.0f / 3);

  void Start() { ApplyScale(); }

  void ApplyScale() {
    const bool fourByThree = AspectClass(Camera::main()->aspect()) == aspect4By3;
    transform()->SetLocalScale(fourByThree ? Vector3(0.5f, 0.5f, 0.5f) : Vector3(1, 1, 1));
  }
};

/// Moves its object to its 4:3 place on such a screen, and gives it its scale on every screen.
class AspectPositioner : public MonoBehaviour {
 public:
  float aspectTall = AspectClass(19.5f / 9);
  float aspect4By3 = AspectClass(4.0f / 3);
  float aspect16By9 = AspectClass(16.0f / 9);
  Ref<Camera> targetCamera;
  float aspectClass = 0;
  Vector3 position4By3;
  Vector3 scale;

  void Start() { aspectClass = AspectClass(targetCamera->aspect()); }

  /// Every frame; its inputs do not change after start, so the object keeps its place.
  void Update() { ApplyPlacement(); }

  void ApplyPlacement() {
    if (aspectClass == aspect4By3) transform()->SetPosition(position4By3);
    transform()->SetLocalScale(scale);
  }
};

}  // namespace player

COMPONENT(player::SceneCameraFramer,
          FIELDS(aspectTall, aspect4By3, aspect16By9, aspectTablet152, aspectTablet143, aspectTablet144,
                 background, cameraComponent, sceneName, aspectClass),
          OPERATIONS(ApplyFraming));
COMPONENT(player::AspectScaler, FIELDS(aspect4By3), OPERATIONS(ApplyScale));
COMPONENT(player::AspectPositioner,
          FIELDS(aspectTall, aspect4By3, aspect16By9, targetCamera, aspectClass, position4By3, scale),
          OPERATIONS(ApplyPlacement));
