#include "state/conversation/talk_scene.h"

namespace talk_test {

List<std::string> TalkTextTable::FindEntry(std::string name) {
  auto entry = entries.find(name);
  if (entry == entries.end()) throw KeyNotFoundException("no text entry " + name);
  return entry->second;
}

}  // namespace talk_test

COMPONENT(talk_test::TalkPlayer, FIELDS(store, linkedScript, voiceObject, hudBar, startObject,
                                        levelInputBlock, normalSmoothing, walkTarget));
COMPONENT(talk_test::TalkInput, FIELDS(submit, stepRight, stepLeft, leftStick));
COMPONENT(talk_test::TalkPrompts, FIELDS(controllerInUse, savedItems), OPERATIONS(AddIfMissing));
COMPONENT(talk_test::TalkItemBar, FIELDS(refreshes), OPERATIONS(RefreshAllSlots, UseAllSlots));
COMPONENT(talk_test::TalkTakeover,
          FIELDS(engagedThisFrame, alreadyDone, engageRequested, controllerName, companionTarget));
COMPONENT(talk_test::TalkTextTable, OPERATIONS(FindEntry));
