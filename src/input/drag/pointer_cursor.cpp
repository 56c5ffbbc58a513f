#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/input.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// A piece's saved position: this prefix, the CurrentScene text, the piece number and an axis suffix,
/// holding ten times the coordinate, rounded.
constexpr std::string_view PositionKeyPrefix = "PiecePosition";
constexpr std::string_view XSuffix = "X";
constexpr std::string_view YSuffix = "Y";
/// 1 once a piece's first layout is saved: this prefix, the CurrentScene text and the piece number.
constexpr std::string_view LayoutSavedPrefix = "PieceLayoutSaved";
/// The piece that stays hidden and out of reach until its key is 1.
constexpr std::string_view SpecialPieceName = "SpecialPiece";
constexpr std::string_view SpecialPieceUnlockKey = "SpecialPieceUnlocked";
// Input-manager buttons.
constexpr std::string_view SaveButton = "SaveLayout";
constexpr std::string_view SelectButton = "SelectPiece";

}  // namespace

/// Makes a puzzle piece draggable by mouse or finger and, with a controller in use, lets the player pick
/// one of up to six pieces and move it with the movement axes. It sits on the child of the piece that
/// carries the collider; the piece is its parent. Positions are saved per scene and piece, so that a
/// layout survives scene changes and restarts.
class PointerCursor : public MonoBehaviour {
 public:
  bool dragging = false;
  Vector3 pointerWorld;
  Vector3 dragOffset;  ///< the piece's position minus the pointer's when the drag began
  RaycastHit hit;
  bool controllerEnabled = false;  ///< this one runs the controller cursor
  Vector3 screenCorner;            ///< the world point of the screen's top-right corner
  Ref<player::PlayerController> player;
  int pieceId = 0;
  float maxIndex = 5;
  float selectIndex = 1;
  bool blinking = false;  ///< a selection step is in progress
  float blinkTimer = 0;   ///< seconds
  Ref<GameObject> targetA;
  Ref<GameObject> targetB;
  Ref<GameObject> targetC;
  Ref<GameObject> targetD;
  Ref<GameObject> targetE;
  Ref<GameObject> targetF;
  Ref<GameObject> currentTarget;  ///< the piece the controller cursor moves
  Color normalColor;
  Vector3 baseScale;

  void Start() {
    baseScale = Piece()->localScale();
    player = player::FindPlayer();
    if (!player->controlPrompts->controllerInUse) GetComponent<Animation>()->Stop();
    if (Store().GetInt(LayoutSavedKey()) == 1) {
      const Vector3 at = Piece()->position();
      Piece()->SetPosition(Vector3(float(Store().GetInt(PositionKey(XSuffix))) / 10, at.y, at.z));
      const Vector3 now = Piece()->position();
      Piece()->SetPosition(Vector3(now.x, float(Store().GetInt(PositionKey(YSuffix))) / 10, now.z));
      Debug::Log("Piece " + std::to_string(pieceId) + " restored at x " + FormatFloat(Piece()->position().x) +
                 ", stored y " + std::to_string(Store().GetInt(PositionKey(YSuffix))));
    }
    SaveFirstLayout();
  }

  void Update() { UpdateDrag(); }
  void LateUpdate() { UpdateCursor(); }

  /// Saves the layout as it stands the first time the piece starts in this scene.
  void SaveFirstLayout() {
    if (Store().GetInt(LayoutSavedKey()) == 1) return;
    SavePosition();
    Debug::Log("Piece " + std::to_string(pieceId) + " saved its first layout.");
    Store().SetInt(LayoutSavedKey(), 1);
  }

  void UpdateDrag() {
    pointerWorld = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    UpdateAvailability();
    if (Input::GetMouseButtonDown(0)) {
      Debug::DrawRay(pointerWorld, Vector3(0, 0, 100), Color::green, 100);
      if (Physics::Raycast(pointerWorld, Vector3(0, 0, 100), hit, 100) &&
          hit.collider->gameObject() == gameObject())
        Grab();
    }
    if (Input::GetMouseButtonUp(0)) {
      if (dragging) Drop();
    } else if (dragging) {
      const Vector3 at = Piece()->position();
      Piece()->SetPosition(Vector3(pointerWorld.x + dragOffset.x, at.y, at.z));
      const Vector3 now = Piece()->position();
      Piece()->SetPosition(Vector3(now.x, pointerWorld.y + dragOffset.y, now.z));
    }
  }

  /// The special piece is shown and reachable only once it is unlocked; until then the cursor cycles
  /// through six selections.
  void UpdateAvailability() {
    if (Piece()->gameObject()->name() != SpecialPieceName) return;
    const bool unlocked = Store().GetInt(std::string(SpecialPieceUnlockKey)) == 1;
    GetComponent<Collider>()->SetEnabled(unlocked);
    Piece()->GetComponent<Renderer>()->SetEnabled(unlocked);
    if (!unlocked) maxIndex = 6;
  }

  void UpdateCursor() {
    if (Input::GetButton(SaveButton)) SavePosition();
    if (!controllerEnabled) return;
    if (!player->controlPrompts->controllerInUse) {
      for (const Ref<GameObject>& target : {targetA, targetB, targetC, targetD, targetE, targetF})
        target->GetComponent<Renderer>()->material()->SetColor(normalColor);
      return;
    }
    if (Input::GetButtonDown(names::InteractAction) || (Input::GetButtonDown(SelectButton) && !blinking)) {
      currentTarget->GetComponent<Animation>()->Stop();
      currentTarget->GetComponent<Renderer>()->material()->SetColor(normalColor);
      blinking = true;
    } else if (blinking) {
      SelectionStep();
    }
    MoveTarget();
  }

  void SavePosition() {
    const Vector3 at = Piece()->position();
    Store().SetInt(PositionKey(XSuffix), Mathf::RoundToInt(at.x * 10));
    Store().SetInt(PositionKey(YSuffix), Mathf::RoundToInt(at.y * 10));
    Debug::Log("Piece " + std::to_string(pieceId) + " x " +
               std::to_string(Store().GetInt(PositionKey(XSuffix))));
    Debug::Log("Piece " + std::to_string(pieceId) + " y " +
               std::to_string(Store().GetInt(PositionKey(YSuffix))));
  }

 private:
  Ref<Transform> Piece() const { return transform()->parent(); }
  state::ProgressStore& Store() const { return *player->store; }

  std::string SceneName() const { return state::CurrentSceneName(player->store); }
  std::string PositionKey(std::string_view axis) const {
    return std::string(PositionKeyPrefix) + SceneName() + std::to_string(pieceId) + std::string(axis);
  }
  std::string LayoutSavedKey() const {
    return std::string(LayoutSavedPrefix) + SceneName() + std::to_string(pieceId);
  }

  void Grab() {
    Piece()->GetComponent<Animation>()->Play();
    Piece()->GetComponent<AudioSource>()->Play();
    Piece()->SetLocalScale(baseScale * 1.02f);
    dragOffset = Piece()->position() - Vector3(pointerWorld.x, pointerWorld.y, transform()->position().z);
    dragging = true;
  }

  void Drop() {
    Piece()->GetComponent<Renderer>()->material()->SetColor(normalColor);
    Piece()->GetComponent<Animation>()->Stop();
    Piece()->GetComponent<AudioSource>()->Play();
    SavePosition();
    Piece()->SetLocalScale(baseScale);
    dragging = false;
  }

  /// About a tenth of a second: the next piece is chosen on its first frame and blinks meanwhile.
  void SelectionStep() {
    const float timer = blinkTimer;
    if (blinkTimer == 0) {
      selectIndex += 1;
      if (selectIndex > maxIndex) selectIndex = 1;
      if (selectIndex < 0) selectIndex = maxIndex;
      currentTarget = TargetOf(selectIndex);
    }
    if (timer <= 0.1f) {
      currentTarget->GetComponent<Animation>()->Play();
      blinkTimer += Time::deltaTime();
    } else {
      blinkTimer = 0;
      blinking = false;
    }
  }

  Ref<GameObject> TargetOf(float selection) const {
    if (selection == 1) return targetA;
    if (selection == 2) return targetB;
    if (selection == 3) return targetC;
    if (selection == 4) return targetD;
    if (selection == 5) return targetE;
    if (selection == 6) return targetF;  // reachable only while the special piece is locked
    return currentTarget;
  }

  /// Moves the selected piece with the axes, kept inside the screen as seen around the world origin.
  void MoveTarget() {
    const float horizontal = Input::GetAxis(names::HorizontalAxisName);
    const float vertical = Input::GetAxis(names::VerticalAxisName);
    if (horizontal == 0 && vertical == 0) return;
    screenCorner =
        Camera::main()->ScreenToWorldPoint(Vector3(float(Screen::width()), float(Screen::height()), 0));
    Ref<Transform> target = currentTarget->transform();
    Vector3 at = target->position();
    at.x += horizontal * Time::deltaTime() * 7;
    at.y += vertical * Time::deltaTime() * 7;
    if (at.x > screenCorner.x) at.x = screenCorner.x - 0.1f;
    if (at.x < -screenCorner.x) at.x = 0.1f - screenCorner.x;
    if (at.y > screenCorner.y) at.y = screenCorner.y - 0.1f;
    if (at.y < -screenCorner.y) at.y = 0.1f - screenCorner.y;
    target->SetPosition(at);
  }
};

}  // namespace input

COMPONENT(input::PointerCursor,
          FIELDS(dragging, pointerWorld, dragOffset, hit, controllerEnabled, screenCorner, player, pieceId,
                 maxIndex, selectIndex, blinking, blinkTimer, targetA, targetB, targetC, targetD, targetE,
                 targetF, currentTarget, normalColor, baseScale),
          OPERATIONS(SaveFirstLayout, UpdateDrag, UpdateAvailability, UpdateCursor, SavePosition));
