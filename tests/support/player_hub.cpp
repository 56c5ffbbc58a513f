/*
 * Builds scene YAML as text: one function writes the persistent root with overrides that point its
 * HUD at PlayerObject, another writes the player with fields that point back into that root. The
 * two refer to each other by object name and path alone, so a name changed in either prefab has to
 * change here too. Nothing is parsed here; indentation and closing braces inside the string pieces
 * carry the structure.
 */
#include "support/player_hub.h"

namespace test_support {

namespace {

// A YAML flow list of one call: "PressLeft" gives [{target: PlayerObject, call:
// PlayerController.PressLeft}].
std::string Calls(std::string_view call) {
  return "[{target: PlayerObject, call: PlayerController." + std::string(call) + "}]";
}

}  // namespace

std::string PlayerHub(std::string_view targetScene, std::string_view indent, bool doorRuns,
                      std::string_view set, std::string_view children) {
  // With the default indent of two, `in` is six spaces, the depth at which StillViewer writes its
  // entries.
  const std::string at(indent), in = at + "    ";
  std::string yaml =
      at + "- name: PersistentRoot\n" + at + "  prefab: prefabs/persistent_root.yaml\n" + at + "  set:\n";
  yaml += in + "Hud/LeftArrow: {EventTrigger: {pointerDown: " + Calls("PressLeft") +
          ", pointerUp: " + Calls("ReleaseLeft") + "}}\n";
  yaml += in + "Hud/RightArrow: {EventTrigger: {pointerDown: " + Calls("PressRight") +
          ", pointerUp: " + Calls("ReleaseRight") + "}}\n";
  // The key buttons press through the button's click and release through the pointer, where the
  // arrows use the pointer for both.
  yaml += in + "Hud/LeftKeyButton: {Button: {onClick: " + Calls("PressLeft") +
          "}, EventTrigger: {pointerUp: " + Calls("ReleaseLeft") + "}}\n";
  yaml += in + "Hud/RightKeyButton: {Button: {onClick: " + Calls("PressRight") +
          "}, EventTrigger: {pointerUp: " + Calls("ReleaseRight") + "}}\n";
  // Without its fades the cover would stay black: it starts clear and off.
  yaml += in + "Hud/OverlayObject: {" + (doorRuns ? "" : "Image: {color: [0, 0, 0, 0], enabled: false}, ") +
          "SceneExitDoor: {targetScene: \"" + std::string(targetScene) + "\"" +
          (doorRuns ? "" : ", enabled: false") + "}}\n";
  // Goes in verbatim, so each entry brings its own indentation and line end.
  yaml += std::string(set);
  if (!children.empty()) yaml += at + "  children:\n" + std::string(children);
  return yaml;
}

std::string PlayerHubLinks() {
  const std::string hud = "PersistentRoot/Hud/";
  // Ends in a comma and a space, so that either list below can go on directly after it.
  const std::string blockers = hud + "LeftArrow, " + hud + "RightArrow, " + hud + "JumpButton, ";
  const std::string shown = hud + "StartButton, " + hud + "ViewButton, " + hud + "ItemBar/ItemSlot1";
  return "store: PersistentRoot/StoreObject, keepAliveObject: PersistentRoot, healthIcon1: " + hud +
         "HealthIcon1, healthIcon2: " + hud + "HealthIcon2, healthIcon3: " + hud +
         "HealthIcon3, startObject: " + hud + "StartButton, hudPanelB: " + hud +
         "CounterIndicator, counterDisplayObject: " + hud +
         "CounterIndicator/CounterText, hudExtraObject: " + hud + "ViewButton, checkpointHideObject: " + hud +
         "ItemStageIcon, hudBar: PersistentRoot/ViewerObject/Pointer, hudCanvasGroup: PersistentRoot/Hud, "
         "hudExtraObjects: [" +
         hud + "BarTop, " + hud + "BarBottom], hudButtons: [" + blockers + hud + "LeftKeyButton, " + hud +
         "RightKeyButton, " + shown + "], touchIgnoreObjects: [" + blockers + shown + "]";
}

std::string StillViewer() {
  return "      ViewerObject: {GuiTextOverlay: {enabled: false, markerObject: "
         "PersistentRoot/ViewerObject/ButtonPanelObject}}\n"
         "      ViewerObject/ButtonPanelObject: {TextAdvanceButton: {enabled: false, player: "
         "PlayerObject}}\n";
}

// `more` lands right after the name and so begins with its own comma; `fields` gets its comma
// here.
std::string Player(std::string_view fields, std::string_view more) {
  return "  - {name: PlayerObject" + std::string(more) +
         ", prefab: prefabs/player.yaml, set: {.: {PlayerController: {" + PlayerHubLinks() +
         (fields.empty() ? "" : ", " + std::string(fields)) + "}}}}\n";
}

}  // namespace test_support
