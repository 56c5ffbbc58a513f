#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"
#include "names/keys.h"

namespace player {
class PlayerController;
class CameraTakeover;
}  // namespace player
namespace screens {
class GuiTextOverlay;
}
namespace text {
class LocalizedTextTable;
}

namespace state {

class ProgressStore;

/// Runs the conversation of one scene character or object: the text-table entry named after the object's
/// current name, shown by the shared viewer on ViewerObject. It claims the viewer while the player is in
/// range, opens the conversation when its own CameraTakeover engages, follows the viewer's pages with
/// pictures, voices, music and rewards, and at the end page writes progress, moves on to its next variant
/// and gives the controls back. An empty key setting means no key.
class LevelController : public MonoBehaviour {
 public:
  Ref<GameObject> playerObject;
  int leftRange = 4;   ///< the viewer is claimed while the player's x is above own x minus this
  int rightRange = 2;  ///< ... and below own x plus this
  Ref<player::PlayerController> player;
  Ref<screens::GuiTextOverlay> viewer;
  Ref<player::CameraTakeover> takeover;  ///< on the own object
  bool activated = false;
  Ref<AudioClip> endClip;           ///< on the player's voice object when the conversation ends
  Ref<AudioClip> openClip;          ///< on the own source at opening, in the alternate state only
  Ref<AudioClip> alternateEndClip;  ///< on the player's voice object at the end, in the alternate state
  Ref<AudioClip> clipA;             ///< a setting that nothing plays
  std::string pictureState{names::DefaultStateText};  ///< the state in which pictures switch per page
  int firstPicturePage = 1;
  int specialPicturePage = 0;  ///< 0 = none
  bool holdPicture = false;
  bool pictureStarted = false;
  bool voiceStarted = false;
  float endVolume = 1;
  bool controlsReleased = false;
  Ref<text::LocalizedTextTable> textTable;
  /// Empty, one of the three state texts of names/keys.h, or any text set in the scene.
  std::string state;
  bool ended = false;
  bool opened = false;
  bool finishAfterEnd = false;  ///< other scripts set and clear it too
  std::string conditionKey;
  int rewardPage = 0;  ///< 0 = any page
  bool rewardOnFinish = false;
  std::string rewardState{names::DefaultStateText};
  int itemId = 0;  ///< the item granted; 0 and -1 mean none
  Ref<AudioClip> rewardClip;
  bool rewardSoundPlayed = false;
  bool rewarded = false;
  std::string rewardKey;  ///< also read by the takeover at its start
  int rewardValue = 1;
  std::string secondRewardKey;
  int secondRewardValue = 1;
  std::string countKey;  ///< counts the grants
  /// Object name, script name and message name of the message a grant sends.
  List<std::string> rewardMessage;
  std::string doneKey;  ///< set to 1 when a conversation ends
  Ref<GameObject> finishTarget;
  /// The script on finishTarget that the controller calls when it finishes, and its operation.
  std::string finishScript;
  std::string finishMessage;
  Ref<GameObject> hideWhenFinished;
  bool handOver = false;  ///< the conversation hands counted items over to the companion
  int handOverValue = 0;
  Ref<Texture> pagePicture;
  Ref<Texture> firstPicture;
  Ref<Texture> rewardPicture;
  Ref<GameObject> showOnFinish;
  Ref<GameObject> destroyOnFinish;
  bool ownActivation = false;  ///< activated is set from outside instead of copied from the takeover
  bool persistState = false;
  int splitPage = 0;  ///< nonzero: the conversation first ends at this page
  int handOverPage = 0;
  int choicePage = 0;
  std::string continueKey;  ///< set to 1 by the choice buttons when the player continues
  std::string stopKey;      ///< set to 1 by the choice buttons when the player stops
  std::string lineState{names::DefaultStateText};
  std::string lineKey;
  Ref<Texture> handOverPicture;
  bool handedOver = false;
  List<std::string> firstLines;   ///< one line per page
  List<std::string> secondLines;  ///< one line per page
  /// After the end, the controls stay locked and the player's walkTarget is the player itself.
  bool keepControlsLocked = false;
  std::string costKey;
  int cost = 1;
  int costLineIndex = 0;
  Ref<AudioClip> music;
  int musicPage = 0;  ///< 0 = at opening
  bool musicStarted = false;
  Ref<AudioClip> endMusic;
  bool keepMusic = false;
  List<Ref<AudioClip>> voiceClips;  ///< the list of the current variant; entry i plays with page i
  List<Ref<AudioClip>> firstVoiceClips;
  /// The voice lists of variants 2, 3, …: entry 0 belongs to variant 2.
  List<List<Ref<AudioClip>>> variantVoiceClips;
  List<std::string> pageAnimations;  ///< an animator state per page; empty plays nothing
  Ref<GameObject> animatedObject;
  int variantCount = 0;  ///< 0 = no variants
  int variant = 1;       ///< 1-based
  std::string baseName;  ///< the object's name before any variant number
  bool finishAfterLastVariant = true;
  Ref<GameObject> variantObject;
  int variantObjectAt = 0;  ///< 0 = never
  Ref<Animator> animator;
  std::string openAnimation;
  int openAnimationVariant = 0;  ///< 0 = at every opening
  Ref<Texture> variantPicture;
  Ref<Texture> lastVariantPicture;
  bool resetLinesOnVariant = true;
  bool singleVoiceList = false;

  void Start();
  void Update();
  /// Stops the object's own falling body when it lands.
  void OnTriggerEnter(Ref<Collider> other);
  void Finish();
  void OpenViewer();
  void ApplyViewerProgress();
  Coroutine DisableTakeoverThenHide();
  void ResetCameraTakeoverFlags();
  void SaveNamedString(std::string text);
  /// The voice clip and animation of the current page.
  Coroutine PlaySequence();
  void SelectVoiceClips();
  void ResetViewerSelection();
  void LoadPageLines();
  void PlayMusicOnce();
  void FadeToAltMusic();

 private:
  friend Binding<LevelController>;
  void Open();
  void End();
  void AfterEnd();
  void RewardStep();
  void HandOverStep();
  void CheckCost();
  void PictureStep();
  void VoiceStep();
  ProgressStore& Store();
  std::string StateKey() const;
  bool OwnsViewer() const;
  void SetPicture(Ref<Texture> picture);
  void AddItem(int item);
  void RefreshItemBar();
  void SendRewardMessage();

  bool handOverCompleted = false;  ///< the current hand-over has completed
};

}  // namespace state
