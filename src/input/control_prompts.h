#pragma once

#include <string>
#include <string_view>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace input {

/// On PlayerObject: whether prompts and buttons show their controller or their touch variant, and the
/// values that several scripts share through PlayerController::controlPrompts (the carried items, the goal
/// thresholds, the note tables, the scene lists of the levels and the overlay's colours).
class ControlPrompts : public MonoBehaviour {
 public:
  /// The carried item numbers (1 to 9) in pickup order; restored at start from the five slot keys.
  List<int> savedItems;
  int destroyMode = 0;  ///< 1 destroys destroyTarget at start
  /// The name the last refresh was given; also called deviceName (InputState::deviceName is another).
  std::string lastDeviceName;
  Ref<GameObject> destroyTarget;
  bool refreshStarted = false;
  Ref<Sprite> itemStageIcon2;
  Ref<Sprite> itemStageIcon1;
  Ref<Sprite> itemStageIcon3;
  int itemCapacity = 5;  ///< the number of item slots
  // The note tables, read by name through TextTableNamed: letters of keys and controller buttons.
  List<std::string> letterTableA = {"A", "B", "A", "Y", "B"};
  List<std::string> letterTableB = {"Y", "A", "B", "B", "Y", "A"};
  List<std::string> letterTableC = {"A", "A", "B", "Y", "X", "B", "Y", "A", "X", "B"};
  List<std::string> buttonLabelTable = {"Left Bumper",   "Right Bumper",  "Right Trigger",
                                        "Right Trigger", "Right Trigger", "Left Bumper"};
  int counterTargetA = 20;     ///< CaughtCount goal; also caughtGoal
  int counterTargetB = 1000;   ///< CollectibleCount goal; also collectibleMilestone
  int counterTargetC = 10;     ///< CritterCount goal; also critterGoal
  float durationValue = 3600;  ///< seconds of play the ending compares with; also playTimeLimit
  bool controllerInUse = false;
  std::string platformTextA;
  std::string platformTextB;
  std::string platformTextC;
  std::string platformTextD;
  Ref<player::PlayerController> player;
  /// The scene names of levels 1 to 8, which the scene-list loader loads with a level.
  List<List<std::string>> sceneLists = List<List<std::string>>::WithCount(8);
  /// The overlay colour of each level's list.
  List<Color> sceneListColors = List<Color>::WithCount(8);
  Color exitColor;   ///< red, green and blue of the overlay after an exit while GameMode is 2
  Color deathColor;  ///< the overlay's colour when the character dies
  /// The item icons 1 to 8 that the item slots show (item 5 shares icon 4).
  List<Ref<Sprite>> itemIcons = List<Ref<Sprite>>::WithCount(8);

  void Start();
  void Update();
  /// Sets controllerInUse from the device's name, then refreshes the prompts of the item bar, the HUD
  /// button and the viewer's button panel.
  Coroutine ShowDevice(std::string deviceName);
  /// Appends the item number to savedItems unless it is already there.
  void AddIfMissing(int itemNumber);
  /// The note table whose field name is `fieldName` ("letterTableA" to "letterTableC", and
  /// "letterTableD" for buttonLabelTable); any other name raises the null-reference error.
  const List<std::string>& TextTableNamed(std::string_view fieldName) const;
};

}  // namespace input
