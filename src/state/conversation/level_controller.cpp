/*
 * Runs one conversation in the world, from the moment it opens to its rewards and its stored
 * outcome. Start restores the variant and state from the progress store. After that, Update polls
 * a viewer found by name and reacts to its line numbers, driving pictures, voices, music, rewards
 * and the hand-over page by page. The viewer's entryName decides whose turn it is: most page steps
 * act only while it equals this object's name, which changes with the variant. The player's
 * levelInputBlock marks a talk in progress. Open sets it, End runs at the last line, and AfterEnd
 * waits until the block is lifted.
 */
#include "state/conversation/level_controller.h"

#include <array>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_texture.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/dialogue/hud_overlay.h"
#include "text/localized_text_table.h"

namespace state {

namespace {

constexpr std::string_view VariantKeySuffix = "VariantKeySuffix";
constexpr std::string_view HandOverCountKey = "HandOverCountKey";
constexpr std::string_view FirstLinesSuffix = "FirstLinesSuffix";
constexpr std::string_view SecondLinesSuffix = "SecondLinesSuffix";
constexpr std::string_view AlternateEndHiddenObject = "AlternateEndHiddenObject";
constexpr std::string_view GrantHiddenObjectA = "GrantHiddenObjectA";
constexpr std::string_view GrantHiddenObjectB = "GrantHiddenObjectB";
constexpr std::string_view HandOverReceiverObject = "HandOverReceiverObject";
constexpr std::string_view LinesClearedLog = "The conversation's line lists are cleared in this state.";
constexpr std::string_view ConditionUnmetLog =
    "The conversation's condition is not met: its lines are cleared.";
/// Objects on which a falling controller comes to rest.
constexpr std::array<std::string_view, 5> LandingObjectNames = {
    "LandingObjectA", "LandingObjectB", "LandingObjectC", "LandingObjectD", "LandingObjectE"};

/// The pages a conversation shows: its lines up to the last one that holds text. The table pads
/// entries with blank lines; a blank page at the end would only show an empty box to press on.
int PagesWithText(const List<std::string>& lines) {
  // Only blanks at the end are dropped: "a", "", "b", "" gives 3. The first page stays even when
  // it is blank, and an empty list gives 0 without being indexed.
  int pages = lines.Count();
  while (pages > 1 && lines[pages - 1].empty()) --pages;
  return pages;
}

}  // namespace

// ---- start-up and the per-frame flow

void LevelController::Start() {
  player = player::FindPlayer();
  // Taken before any renaming, because the variant number is stored under this unnumbered name.
  baseName = gameObject()->name();
  takeover = GetComponent<player::CameraTakeover>();
  int savedVariant = Store().GetInt(baseName + std::string(VariantKeySuffix));
  // 0 and 1 both leave the authored name and variant as they are; only a later variant adds its
  // number to the name.
  if (savedVariant != 0 && savedVariant != 1) {
    variant = savedVariant;
    ResetViewerSelection();
    gameObject()->SetName(baseName + std::to_string(savedVariant));
  }
  SelectVoiceClips();
  playerObject = GameObject::Find(names::PlayerObject);
  viewer = GameObject::Find(names::ViewerObject)->GetComponent<screens::GuiTextOverlay>();
  textTable = playerObject->GetComponent<text::LocalizedTextTable>();
  // Must follow the renaming and the lookup of textTable, since the entry names are built from the
  // object's current name.
  LoadPageLines();
  if (persistState) {
    std::string saved = Store().GetString(StateKey());
    if (!saved.empty()) state = saved;
  } else {
    state = names::DefaultStateText;
  }
  // A conversation finished in an earlier run goes straight to its end result, without Finish and
  // so without granting its rewards again.
  if (state == names::FinishedStateText) {
    if (hideWhenFinished) hideWhenFinished->SetActive(false);
    if (variant == variantCount && animator) animator->Play(openAnimation, -1, 1.0f);  // its end pose
    if (destroyOnFinish) Destroy(destroyOnFinish);
    gameObject()->SetActive(false);
  }
  // Comes after LoadPageLines, because it blanks an option in the list loaded there.
  CheckCost();
}

void LevelController::Update() {
  // With ownActivation set, Update leaves the flag alone, and it stays up until
  // ResetCameraTakeoverFlags lowers it.
  if (!ownActivation) activated = takeover->engagedThisFrame;
  if (activated && viewer->lineIndex == 0) Open();
  // Finish leaves the object active; it is hidden from here, once the talk no longer blocks input.
  if (!player->levelInputBlock && state == names::FinishedStateText) {
    if (hideWhenFinished) hideWhenFinished->SetActive(false);
    if (takeover->companionTarget) takeover->companionTarget->SetActive(false);
    StartCoroutine(DisableTakeoverThenHide());
  }
  PictureStep();
  VoiceStep();
  RewardStep();
  if (OwnsViewer()) {
    if (viewer->lineIndex == musicPage && musicPage != 0) PlayMusicOnce();
    HandOverStep();
    // With three pages of text and no split, OpenViewer sets the last line to 3, so End runs in
    // the frame the request reaches 3. The ended flag keeps it to one run per talk, and a last
    // line of 0 means that no pages are set.
    if (viewer->requestedLineIndex == viewer->lastLineIndex && !ended && viewer->lastLineIndex != 0) End();
  }
  if (ended && !player->levelInputBlock) AfterEnd();
  // Rewinds the viewer after a talk, once the takeover no longer names this object. Clearing ended
  // lets the next talk reach End again. With finishAfterEnd set it is kept, because AfterEnd still
  // needs it to call Finish.
  if (takeover->controllerName != gameObject()->name() && viewer->lineIndex != 0 &&
      viewer->requestedLineIndex != 0 && !player->levelInputBlock) {
    viewer->lineIndex = 0;
    viewer->requestedLineIndex = 0;
    if (!finishAfterEnd) {
      ended = false;
      pictureStarted = false;
    }
    opened = false;
  }
  // During a talk the viewer must keep its owner, so proximity claims it only while input is free.
  if (player->levelInputBlock) return;
  float x = playerObject->transform()->position().x;
  float own = transform()->position().x;
  // Only x counts, and the edges are excluded: at x 100 with ranges 3 and 5, a player between 97
  // and 105 claims the viewer for this object.
  if (x > own - static_cast<float>(leftRange) && x < own + static_cast<float>(rightRange)) {
    viewer->entryName = gameObject()->name();
  }
}

void LevelController::Open() {
  OpenViewer();
  if (handOver) {
    // The companion comes out for the hand-over.
    player->startObject->SetActive(true);
    player->startObject->GetComponent<Animator>()->SetBool(names::HudShowBool, true);
  }
  // Also the path of a repeated call during a talk: the flags are cleared so that the activation
  // does not linger.
  if (player->levelInputBlock || state == names::FinishedStateText) {
    ResetCameraTakeoverFlags();
    return;
  }
  // An openAnimationVariant of 0 plays the animation for every variant.
  if (animator && (openAnimationVariant == 0 || openAnimationVariant == variant))
    animator->Play(openAnimation);
  player->levelInputBlock = true;
  if (musicPage == 0) PlayMusicOnce();
  // Hides the HUD bar and starts the opening sound once per talk; Update clears the flag when it
  // rewinds the viewer.
  if (!opened) {
    player->hudBar->gameObject()->SetActive(false);
    auto source = GetComponent<AudioSource>();
    if (source->loop()) {
      source->Play();
    } else if (state == names::AlternateStateText && openClip) {
      source->PlayOneShot(openClip);
    }
    opened = true;
  }
}

void LevelController::End() {
  GetComponent<AudioSource>()->SetVolume(endVolume);
  FadeToAltMusic();
  if (!doneKey.empty()) Store().SetInt(doneKey, 1);
  auto voice = player->voiceObject->GetComponent<AudioSource>();
  if (state == names::AlternateStateText) {
    if (alternateEndClip) voice->PlayOneShot(alternateEndClip);
    ended = true;
    if (Ref<GameObject> hidden = GameObject::Find(AlternateEndHiddenObject)) hidden->SetActive(false);
  }
  // A variantCount of 0 switches variants off. With 3, successive talks go 1, 2, 3, and the third
  // either finishes the conversation or returns to 1.
  if (variantCount != 0 && variant <= variantCount) {
    // Compared before the number advances, so it refers to the variant that has just been played.
    if (variantObjectAt != 0 && variantObjectAt == variant) variantObject->SetActive(true);
    if (variant == variantCount) {
      if (finishAfterLastVariant) {
        finishAfterEnd = true;
      } else {
        variant = 1;
        gameObject()->SetName(baseName);
      }
    } else {
      variant += 1;
    }
    // Stored under baseName, where Start looks before it has renamed the object.
    Store().SetInt(baseName + std::string(VariantKeySuffix), variant);
    if (variant != 1) {
      // The name must change before LoadPageLines reads it. It also stops matching the viewer's
      // entryName, so the page steps rest until the range check or OpenViewer writes the new name.
      gameObject()->SetName(baseName + std::to_string(variant));
      ResetViewerSelection();
      LoadPageLines();
    }
  }
  if (endClip) voice->PlayOneShot(endClip);
  ended = true;
}

void LevelController::AfterEnd() {
  // Update calls this method in every frame while the talk stays ended and input is free, so each
  // one-time step below needs its own guard.
  pictureStarted = true;
  if (keepControlsLocked) {
    player->walkTarget = player->gameObject();
  } else if (!controlsReleased) {
    // Sent once per talk; OpenViewer locks the controls again and rearms the flag.
    player->gameObject()->SendMessage("UnlockControls", SendMessageOptions::DontRequireReceiver);
    controlsReleased = true;
  }
  // A hand-over completes once, however many frames the conversation stays ended.
  if (handOver && !handOverCompleted && Store().GetInt(rewardKey) == 1) {
    handOverCompleted = true;
    Finish();
    Store().SetInt(std::string(names::HandOverValueKey), handOverValue);
    std::string count(HandOverCountKey);
    Store().SetInt(count, Store().GetInt(count) + 1);
    player->startObject->SendMessage("SendPointerUp", SendMessageOptions::DontRequireReceiver);
  }
  // Repeated calls do nothing, as Finish returns at once when the state is already the finished
  // one.
  if (finishAfterEnd) Finish();
  // Runs after Finish, so that a conversation finished in this frame is stored as finished and not
  // under its earlier state.
  if (persistState) SaveNamedString(state);
}

void LevelController::OnTriggerEnter(Ref<Collider> other) {
  auto body = GetComponent<Rigidbody>();
  // Only a real fall counts: a body moving down at exactly 2 units a second, or slower, is
  // ignored.
  if (!body || !(body->velocity().y < -2.0f)) return;
  for (std::string_view name : LandingObjectNames) {
    if (other->gameObject()->name() == name) {
      // A kinematic body is no longer moved by gravity or forces, so it stays where it landed.
      body->SetIsKinematic(true);
      return;
    }
  }
}

void LevelController::Finish() {
  if (state == names::FinishedStateText) return;
  // Set before the effects below, so that a second call stops at the check above and grants
  // nothing twice.
  state = names::FinishedStateText;
  if (destroyOnFinish) Destroy(destroyOnFinish);
  // RewardStep holds back a reward marked rewardOnFinish; this is where it is granted.
  if (rewardOnFinish) ApplyViewerProgress();
  if (showOnFinish) showOnFinish->SetActive(true);
  Vector3 position = transform()->position();
  // Moves the object, and with it the x range that claims the viewer, far off while it is still
  // active.
  position.x = 10000;
  transform()->SetPosition(position);
  if (finishTarget) {
    Ref<Component> script = finishTarget->GetComponent(finishScript);
    CallScript(script, finishMessage);
  }
  // Written even without persistState, though Start reads it back only when persistState is set.
  SaveNamedString(std::string(names::FinishedStateText));
}

void LevelController::OpenViewer() {
  viewer->firstOptionLabels = firstLines;
  viewer->secondOptionLabels = secondLines;
  viewer->choiceLineIndex = choicePage;
  player->gameObject()->SendMessage("SetControlsLocked", true, SendMessageOptions::DontRequireReceiver);
  // These three flags are rearmed for each talk, so that End, the release of the controls and the
  // hand-over can happen again.
  controlsReleased = false;
  ended = false;
  handOverCompleted = false;
  // The viewer fetches its entry only while it draws: before the first conversation of a run it holds
  // none, and later the last one's, so that it would end at once or at another's end page.
  if (textTable->HasEntry(gameObject()->name()))
    viewer->entryLines = textTable->FindEntry(gameObject()->name());
  if (viewer->entryLines.Count() > 0) {
    int pages = PagesWithText(viewer->entryLines);
    // Outside lineState, and without lineKey at 1, the option lists are emptied but the talk still
    // runs through all its pages.
    if (state != lineState && Store().GetInt(lineKey) != 1) {
      firstLines = {};
      secondLines = {};
      Debug::Log(std::string(LinesClearedLog));
      viewer->lastLineIndex = pages;
    } else if (splitPage != 0) {
      // With splitPage 4 and 9 pages, the talk first ends at 4, and the viewer receives 4 and 9 as
      // its two end pages. Without a split these are 9 and 0.
      viewer->lastLineIndex = splitPage;
      viewer->stopEndPage = splitPage;
      viewer->continueEndPage = pages;
    } else {
      viewer->lastLineIndex = pages;
      viewer->stopEndPage = pages;
      viewer->continueEndPage = 0;
    }
    if (!conditionKey.empty() && Store().GetInt(conditionKey) != 1) {
      Debug::Log(std::string(ConditionUnmetLog));
      firstLines = {};
      secondLines = {};
    }
  }
  SetPicture(pagePicture);
  viewer->SetEnabled(true);
  viewer->GetComponent<GUITexture>()->SetEnabled(true);
  viewer->ShowOptions();
  // From here on OwnsViewer holds, and the page steps in Update act for this conversation.
  viewer->entryName = gameObject()->name();
}

// ---- rewards and the hand-over

void LevelController::RewardStep() {
  // A rewardPage of 0 grants on whichever page is showing. The rewarded flag stops the next frames
  // from granting again.
  if (player->levelInputBlock && OwnsViewer() && state == rewardState &&
      (conditionKey.empty() || Store().GetInt(conditionKey) == 1) && !rewarded &&
      (viewer->lineIndex == rewardPage || rewardPage == 0) && !rewardOnFinish) {
    ApplyViewerProgress();
  }
  // The sound waits until the talk has released input, even though the reward came during it.
  if (!player->levelInputBlock && !rewardSoundPlayed && rewarded) {
    if (rewardClip) GetComponent<AudioSource>()->PlayOneShot(rewardClip);
    rewardSoundPlayed = true;
  }
}

void LevelController::ApplyViewerProgress() {
  if (rewardPicture) SetPicture(rewardPicture);
  // Read before the key is written below; otherwise a first grant would look like a repeat and its
  // item would be left out. Only a stored 1 counts as granted.
  bool alreadyGranted = !rewardKey.empty() && Store().GetInt(rewardKey) == 1;
  if (!alreadyGranted && countKey.empty() && itemId != 0 && itemId != -1) {
    AddItem(itemId);
    RefreshItemBar();
    rewarded = true;
  }
  if (!rewardKey.empty()) {
    Store().SetInt(rewardKey, rewardValue);
    if (!secondRewardKey.empty()) Store().SetInt(secondRewardKey, secondRewardValue);
    rewarded = true;
    if (rewardMessage.Count() > 0) SendRewardMessage();
    RefreshItemBar();
  }
  if (countKey.empty()) return;
  // "None" is never carried: 0 and -1 only raise the counter.
  if (Store().GetInt(countKey) == 0 && itemId != 0 && itemId != -1) AddItem(itemId);
  // Raised after the test above: with itemId 7, the first grant adds item 7 and takes the counter
  // from 0 to 1, and the second takes it to 2 and adds nothing.
  Store().SetInt(countKey, Store().GetInt(countKey) + 1);
  rewarded = true;
  if (Ref<GameObject> hidden = GameObject::Find(GrantHiddenObjectA)) hidden->SetActive(false);
  GameObject::Find(GrantHiddenObjectB)->SetActive(false);
  RefreshItemBar();
  if (rewardMessage.Count() > 0) SendRewardMessage();
}

void LevelController::HandOverStep() {
  if (handOverPicture && viewer->lineIndex == handOverPage && viewer->lastLineIndex != viewer->lineIndex) {
    SetPicture(handOverPicture);
  }
  if (viewer->lineIndex != handOverPage + 1 || handedOver || viewer->lastLineIndex == viewer->lineIndex)
    return;
  // A player who cannot pay hands nothing over: the counter is not run into debt for an item.
  if (!costKey.empty() && Store().GetInt(costKey) >= cost) {
    // Paying is what lets AfterEnd finish the conversation. Holding exactly the cost is enough: 5
    // at a cost of 5 leaves 0.
    finishAfterEnd = true;
    Store().SetInt(costKey, Store().GetInt(costKey) - cost);
    if (Ref<GameObject> receiver = GameObject::Find(HandOverReceiverObject)) {
      receiver->SendMessage("Refresh", SendMessageOptions::DontRequireReceiver);
    }
    player->inventoryPanel->gameObject()->SendMessage("UseAllSlots", SendMessageOptions::DontRequireReceiver);
  }
  // Set whether or not the player could pay, so the price is tried once and not in every frame of
  // the page.
  handedOver = true;
}

void LevelController::CheckCost() {
  // An empty costKey means there is no price, and the hand-over stays open.
  if (costKey.empty() || Store().GetInt(costKey) >= cost) return;
  // Needs costLineIndex to lie within secondLines. Blanking the option goes together with dropping
  // the hand-over and its rewardKey, so that AfterEnd cannot complete an unpaid one.
  secondLines[costLineIndex] = "";
  handOver = false;
  rewardKey = "";
}

Coroutine LevelController::DisableTakeoverThenHide() {
  // Switched off before the wait, so the takeover is already disabled during the two seconds in
  // which the object is still there.
  takeover->SetEnabled(false);
  co_await WaitForSeconds(2.0f);
  gameObject()->SetActive(false);
}

void LevelController::ResetCameraTakeoverFlags() {
  takeover->engagedThisFrame = false;
  takeover->alreadyDone = false;
  takeover->engageRequested = false;
  // Cleared here as well, because Update does not overwrite it when ownActivation is set.
  activated = false;
}

void LevelController::SaveNamedString(std::string text) { Store().SetString(StateKey(), text); }

// ---- page media

void LevelController::PictureStep() {
  if (state != pictureState || !OwnsViewer()) return;
  int requested = viewer->requestedLineIndex;
  // The requested line is used, so the picture changes as soon as a page is asked for.
  // pictureStarted limits this branch to one run per talk.
  if (requested == firstPicturePage && !pictureStarted) {
    if (firstPicture) SetPicture(firstPicture);
    pictureStarted = true;
  } else if (specialPicturePage != 0 && requested == specialPicturePage) {
    if (firstPicture) SetPicture(firstPicture);
  } else if (firstPicture && requested != firstPicturePage && requested != viewer->lastLineIndex &&
             requested != rewardPage && !holdPicture) {
    SetPicture(pagePicture);
  }
}

void LevelController::VoiceStep() {
  if (voiceClips.Count() == 0) {
    voiceStarted = false;
    return;
  }
  // The two indices agree once a page has settled. While they differ, the flag below is cleared,
  // which lets the next page start its own voice.
  if (player->levelInputBlock && viewer->requestedLineIndex == viewer->lineIndex && OwnsViewer()) {
    int page = viewer->lineIndex;
    // A page without a clip starts no sequence, and so its page animation does not play either.
    if (page < voiceClips.Count() && voiceClips[page] && page <= voiceClips.Count() && !voiceStarted) {
      StartCoroutine(PlaySequence());
      voiceStarted = true;
    }
    return;
  }
  voiceStarted = false;
}

Coroutine LevelController::PlaySequence() {
  co_await WaitForSeconds(0.1f);
  // On the first page of a talk with music the voice starts after 0.6 s in all, elsewhere after
  // 0.1 s.
  if (viewer->requestedLineIndex == 0 && music) co_await WaitForSeconds(0.5f);
  auto voice = player->voiceObject->GetComponent<AudioSource>();
  voice->Stop();
  SelectVoiceClips();
  // Read after the waits, so the clip belongs to the page requested now and not to the one that
  // started the sequence.
  int page = viewer->requestedLineIndex;
  voice->SetClip(voiceClips[page]);
  voice->Play();
  if (page < pageAnimations.Count() && !pageAnimations[page].empty() && animatedObject) {
    animatedObject->GetComponent<Animator>()->Play(pageAnimations[page]);
  }
}

void LevelController::SelectVoiceClips() {
  if (variant == 1 || singleVoiceList) {
    voiceClips = firstVoiceClips;
  } else {
    // Variant 2 uses list 0, so three variants need two lists here besides firstVoiceClips.
    voiceClips = variantVoiceClips[variant - 2];
  }
}

void LevelController::ResetViewerSelection() {
  if (variantPicture) {
    pagePicture = variantPicture;
    firstPicture = variantPicture;
  }
  // Comes after the general variant picture so that it wins on the last variant; firstPicture
  // keeps the general one.
  if (variant == variantCount && lastVariantPicture) pagePicture = lastVariantPicture;
  takeover->alreadyDone = false;
  // Both callers load the lines again afterwards, which fills the lists if the new name has
  // entries. The page numbers stay 0, so the new variant has no split.
  if (resetLinesOnVariant) {
    firstLines = {};
    secondLines = {};
    handOverPage = 0;
    splitPage = 0;
  }
}

void LevelController::LoadPageLines() {
  std::string name = gameObject()->name();
  std::string first = name + std::string(FirstLinesSuffix);
  std::string second = name + std::string(SecondLinesSuffix);
  // Both entries must exist; if either is missing, the lists stay as they are, so the two sets of
  // options are never mixed.
  if (!textTable->HasEntry(first) || !textTable->HasEntry(second)) return;
  firstLines = textTable->FindEntry(first);
  secondLines = textTable->FindEntry(second);
}

void LevelController::PlayMusicOnce() {
  // Open and the page check in Update both come here; the flag keeps the music from restarting in
  // each frame.
  if (!music || musicStarted) return;
  player->musicA->PlayClip(music, true, true);
  musicStarted = true;
}

void LevelController::FadeToAltMusic() {
  // A conversation without music of its own leaves the current music playing at its end.
  if (!music || keepMusic) return;
  player->musicA->PlayClip(endMusic, true, false);
}

// ---- helpers

ProgressStore& LevelController::Store() { return *player->store; }

std::string LevelController::StateKey() const {
  // Follows the current name: variant 2 of an object "Guard" keeps its state under "Guard2" after
  // the prefix, apart from that of variant 1.
  return std::string(names::StateKeyPrefix) + gameObject()->name();
}

bool LevelController::OwnsViewer() const { return viewer->entryName == gameObject()->name(); }

void LevelController::SetPicture(Ref<Texture> picture) {
  viewer->panel->iconObject->GetComponent<GUITexture>()->texture = picture;
}

void LevelController::AddItem(int item) {
  player->controlPrompts->gameObject()->SendMessage("AddIfMissing", item,
                                                    SendMessageOptions::DontRequireReceiver);
}

void LevelController::RefreshItemBar() {
  player->inventoryPanel->gameObject()->SendMessage("RefreshAllSlots",
                                                    SendMessageOptions::DontRequireReceiver);
}

void LevelController::SendRewardMessage() {
  // The list holds an object name, a script name and an operation, in that order. Callers check
  // only that it is not empty, so a filled list needs all three.
  Ref<Component> script = GameObject::Find(rewardMessage[0])->GetComponent(rewardMessage[1]);
  CallScript(script, rewardMessage[2]);
}

}  // namespace state

COMPONENT(state::LevelController,
          FIELDS(playerObject, leftRange, rightRange, player, viewer, takeover, activated, endClip, openClip,
                 alternateEndClip, clipA, pictureState, firstPicturePage, specialPicturePage, holdPicture,
                 pictureStarted, voiceStarted, endVolume, controlsReleased, textTable, state, ended, opened,
                 finishAfterEnd, conditionKey, rewardPage, rewardOnFinish, rewardState, itemId, rewardClip,
                 rewardSoundPlayed, rewarded, rewardKey, rewardValue, secondRewardKey, secondRewardValue,
                 countKey, rewardMessage, doneKey, finishTarget, finishScript, finishMessage,
                 hideWhenFinished, handOver, handOverValue, pagePicture, firstPicture, rewardPicture,
                 showOnFinish, destroyOnFinish, ownActivation, persistState, splitPage, handOverPage,
                 choicePage, continueKey, stopKey, lineState, lineKey, handOverPicture, handedOver,
                 firstLines, secondLines, keepControlsLocked, costKey, cost, costLineIndex, music, musicPage,
                 musicStarted, endMusic, keepMusic, voiceClips, firstVoiceClips, variantVoiceClips,
                 pageAnimations, animatedObject, variantCount, variant, baseName, finishAfterLastVariant,
                 variantObject, variantObjectAt, animator, openAnimation, openAnimationVariant,
                 variantPicture, lastVariantPicture, resetLinesOnVariant, singleVoiceList),
          OPERATIONS(Finish, OpenViewer, ApplyViewerProgress, DisableTakeoverThenHide,
                     ResetCameraTakeoverFlags, SaveNamedString, PlaySequence, SelectVoiceClips,
                     ResetViewerSelection, LoadPageLines, PlayMusicOnce, FadeToAltMusic));
