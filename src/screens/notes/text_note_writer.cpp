#include "engine/animation.h"
#include "engine/platform/files.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace screens {

namespace {

/// Under the writable data folder; it begins with the separator, as the path is joined by plain text.
constexpr std::string_view kNoteFileName = "/notes.txt";
constexpr std::string_view kNoteSeparator = " | ";
constexpr std::string_view kConfirmationState = "NoteSavedState";
/// Where the panel's leave button goes.
constexpr std::string_view kLeaveTargetScene = "Title";

}  // namespace

/// The note panel: saving appends the two entered texts as one line of the note file and swaps the
/// entry panel for its confirmation; a second button leaves for another scene.
class TextNoteWriter : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  std::string noteFileName = std::string(kNoteFileName);
  Ref<Text> firstText;
  Ref<Text> secondText;
  Ref<GameObject> confirmationObject;
  Ref<GameObject> entryPanel;
  std::string notePath;

  virtual void Start() {
    if (const Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject))
      player = playerObject->GetComponent<player::PlayerController>();
    notePath = Application::dataPath() + noteFileName;
  }

  /// One line: the first text, the separator, the second text. A failed write is logged, and the panel
  /// stays as it was, since nothing was saved.
  virtual void Append() {
    const std::string line = firstText->text() + std::string(kNoteSeparator) + secondText->text() + "\n";
    std::string error;
    if (!AppendToFile(notePath, line, &error)) {
      Debug::LogError("The note was not saved: " + error);
      return;
    }
    confirmationObject->SetActive(true);
    entryPanel->SetActive(false);
    GetComponent<Animator>()->Play(kConfirmationState);
  }

  virtual void LeaveToScene() {
    if (GameObject::Find(names::PlayerObject)) player->LoadSceneAndLeave(std::string(kLeaveTargetScene));
  }

  virtual ~TextNoteWriter() = default;
};

}  // namespace screens

COMPONENT(screens::TextNoteWriter,
          FIELDS(player, noteFileName, firstText, secondText, confirmationObject, entryPanel, notePath),
          OPERATIONS(Append, LeaveToScene));
