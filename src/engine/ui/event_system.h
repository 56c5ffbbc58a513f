#pragma once
// The event system: pointers and navigation for the canvas.
//
// Each frame, after input, the current EventSystem finds what each pointer is over (each finger is its own
// pointer; finger 0 is also the mouse) and sends the UI handlers: OnPointerEnter/Exit, OnPointerDown, then
// on release OnPointerUp to what was pressed (always, even when it has since been hidden) and OnPointerClick
// when the release is over the same object; OnBeginDrag, OnDrag and OnEndDrag when a pressed pointer
// moves. A press selects the Selectable under it or, over none, clears the selection. Keys and a controller
// move the selection through the "Horizontal" and "Vertical" axes and press it with "Submit".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handlers.h"
#include "engine/math/vector.h"

namespace engine {

class EventSystem;
class Selectable;
struct Touch;

/// Where keys or a stick move the selection.
enum class MoveDirection { Left, Up, Right, Down };

class BaseEventData {
 public:
  BaseEventData() = default;
  explicit BaseEventData(const Ref<EventSystem>& eventSystem) : eventSystem(eventSystem) {}
  virtual ~BaseEventData() = default;

  Ref<EventSystem> eventSystem;
  /// The event system's selected object.
  Ref<GameObject> selectedObject() const;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left, Right, Middle };

  using BaseEventData::BaseEventData;

  int pointerId = 0;  ///< the finger; 0 is also the left mouse button
  InputButton button = InputButton::Left;
  Vector2 position;       ///< pixels from the bottom left
  Vector2 delta;          ///< moved since the last frame
  Vector2 pressPosition;  ///< where the press began
  float clickTime = 0;    ///< unscaled seconds of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  ///< false: a drag begins with the first move

  Ref<GameObject> pointerEnter;     ///< the object the pointer is over
  Ref<GameObject> pointerPress;     ///< what took the press, and gets its release
  Ref<GameObject> rawPointerPress;  ///< what the press landed on
  Ref<GameObject> pointerDrag;      ///< what takes the drag
  std::vector<Ref<GameObject>> hovered;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

/// Sends one UI handler to one object, as the event system does.
class ExecuteEvents {
 public:
  static constexpr Handler pointerEnterHandler = Handler::OnPointerEnter;
  static constexpr Handler pointerExitHandler = Handler::OnPointerExit;
  static constexpr Handler pointerDownHandler = Handler::OnPointerDown;
  static constexpr Handler pointerUpHandler = Handler::OnPointerUp;
  static constexpr Handler pointerClickHandler = Handler::OnPointerClick;
  static constexpr Handler beginDragHandler = Handler::OnBeginDrag;
  static constexpr Handler dragHandler = Handler::OnDrag;
  static constexpr Handler endDragHandler = Handler::OnEndDrag;
  static constexpr Handler selectHandler = Handler::OnSelect;
  static constexpr Handler deselectHandler = Handler::OnDeselect;
  static constexpr Handler submitHandler = Handler::OnSubmit;

  /// Calls `handler` on every active and enabled component of `target` that has it; true when one did.
  /// Pointer-up also reaches a hidden object or a disabled component, so that a release always reaches
  /// what was pressed. A pointer handler needs PointerEventData; anything else raises ArgumentException.
  static bool Execute(const Ref<GameObject>& target, const BaseEventData& data, Handler handler);
  /// Execute on `root` and then up its parents, until one handles it; that object, or none.
  static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, const BaseEventData& data,
                                          Handler handler);
  /// The first of `root` and its parents that would handle `handler`.
  static Ref<GameObject> GetEventHandler(const Ref<GameObject>& root, Handler handler);
  static bool CanHandleEvent(const Ref<GameObject>& target, Handler handler);
};

class EventSystem final : public Behaviour {
 public:
  /// The event system of the running world: the last one enabled. Unset when there is none.
  static Ref<EventSystem> current();

  Ref<GameObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  int pixelDragThreshold = 10;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string submitButton = "Submit";
  /// Held navigation repeats after `repeatDelay` seconds, then this many times a second (real time).
  float inputActionsPerSecond = 10;
  float repeatDelay = 0.5f;

  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  /// Deselects the old object and selects `selected` (none clears the selection).
  void SetSelectedGameObject(const Ref<GameObject>& selected);
  bool alreadySelecting() const { return selecting_; }
  /// True when the pointer (a finger; -1 or 0 for the mouse) is over a canvas element that takes
  /// pointers.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  /// The topmost canvas element that takes pointers at `screenPoint`, or none.
  Ref<GameObject> RaycastAt(Vector2 screenPoint) const;

  void OnEnable();
  void OnDisable();
  void Start();

  /// The event phase of the frame; the engine calls it on the current event system.
  void Process();

 private:
  struct Pointer {
    PointerEventData data;
    bool listed = false;  ///< seen this frame
  };
  void ProcessTouch(Pointer& pointer, const Touch& touch);
  void Press(Pointer& pointer, const Ref<GameObject>& hit);
  void Release(Pointer& pointer, const Ref<GameObject>& hit);
  void Drag(Pointer& pointer);
  void EnterAndExit(PointerEventData& data, const Ref<GameObject>& hit);
  void Navigate();
  void Move(const Ref<Selectable>& selectable);
  std::optional<MoveDirection> HeldDirection() const;
  bool AxisExists(const std::string& name) const;

  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::map<int, Pointer> pointers_;
  Pointer hover_;  ///< the mouse while no button is down
  std::optional<MoveDirection> moving_;
  double nextMoveTime_ = 0;
  int movesInRow_ = 0;
};

}  // namespace engine
