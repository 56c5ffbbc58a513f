// The closing sequence of a play-through: the full wipe, the completion rewards, the slides one after
// another, the music let run through its track once more before the closing clip, and the way out.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "input/control_prompts.h"
#include "names/objects.h"
#include "presentation/audio/audio_links.h"

namespace presentation {

namespace {

constexpr std::string_view TimedRewardKey = "TimedRewardKey";  ///< 1: finished within the time limit
constexpr std::string_view RewardCheckKey = "RewardCheckKey";  ///< 1: the completion reward is not due
constexpr std::string_view CompletionRewardKey = "CompletionRewardKey";
constexpr std::string_view FinalSlideName = "FinalSlide";  ///< the sprite that ends the sequence
constexpr std::string_view SceneAfterEnding = "Title";
constexpr std::string_view WipedLog = "The ending has wiped the preferences and the progress.";
constexpr std::string_view LastSlideShownLog = "The ending shows its last slide.";
constexpr std::string_view SlowedLog = "The ending slows down on its last slide.";

}  // namespace

/// In the closing scene, beside the Animator whose events turn the slides.
class SoundtrackSequencer : public MonoBehaviour {
 public:
  Ref<GameObject> slideObject;  ///< a UI Image that shows the slides
  int slideIndex = 0;
  List<Ref<Sprite>> slides;
  int lastSlide = 15;  ///< the slides' count less one from the start on
  Ref<player::PlayerController> player;
  bool fadeListener = false;
  float trackTime = 0;    ///< seconds into the first music object's clip
  float trackLength = 0;  ///< seconds of the clip it held at the start
  Ref<AudioSource> musicSource;
  int reachedTrackEnd = 0;  ///< 1 once the track has been inside its last second
  Ref<AudioClip> nextClip;  ///< the closing clip
  bool trackWrapped = false;
  /// The script on the milestone object that hands out the rewards (its MilestoneScript), and the
  /// milestone messages it is sent for each. Scenes
  /// set them; unset, the rewards are only recorded in their keys.
  std::string rewardsScript;
  std::string timedRewardMessage;
  std::string completionRewardMessage;

  void Start() {
    player = FindPlayer();
    musicSource = GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>();
    WipeProgress();
    StartCoroutine(player->StartRestoreProgress());
    if (const Ref<GameObject> rewards = GameObject::Find(names::MilestoneObject)) GrantRewards(rewards);
    if (musicSource->clip()) trackLength = musicSource->clip()->length();
    ShowSlide();
    lastSlide = slides.Count() - 1;
  }

  void Update() {
    trackTime = musicSource->time();
    const float lastSecond = Mathf::Abs(trackLength - 1);
    if (trackTime < lastSecond) {
      if (reachedTrackEnd != 0 && !trackWrapped) trackWrapped = true;
    } else if (reachedTrackEnd == 0) {
      reachedTrackEnd = 1;
    } else if (trackWrapped && musicSource->clip() != nextClip) {
      StartCoroutine(SwitchMusic());
    }
    if (fadeListener) AudioListener::SetVolume(AudioListener::volume() + Time::deltaTime() * -0.25f);
  }

  void NextSlide() {
    slideIndex += 1;
    ShowSlide();
  }

  void ShowSlide() {
    if (slideIndex >= slides.Count()) return;
    const Ref<Sprite> slide = slides[slideIndex];
    slideObject->GetComponent<Image>()->sprite = slide;
    const Ref<RectTransform> rect = slideObject->GetComponent<RectTransform>();
    rect->sizeDelta = Vector2(slide->rect().width, rect->sizeDelta.y);
    rect->sizeDelta = Vector2(rect->sizeDelta.x, slide->rect().height);
    if (slideIndex >= lastSlide) Debug::Log(LastSlideShownLog);
  }

  void SlowOnLastSlide() {
    if (slideIndex < lastSlide) return;
    Debug::Log(SlowedLog);
    GetComponent<Animator>()->SetSpeed(0.3f);
  }

  Coroutine FinishIfFinalSlide() {
    const Ref<Sprite> shown = slideObject->GetComponent<Image>()->sprite;
    if (shown->name() != FinalSlideName) {
      co_await nullptr;
      co_return;
    }
    GetComponent<Animator>()->SetEnabled(false);
    fadeListener = true;
    co_await WaitForSeconds(4);  // the listener falls silent meanwhile
    player->LoadSceneAndLeave(std::string(SceneAfterEnding));
    co_await nullptr;
  }

  void WipeProgress() {
    player->visualObject->GetComponent<AudioSource>()->SetVolume(0);
    PlayerPrefs::DeleteAll();
    player->store->Clear();
    Debug::Log(WipedLog);
  }

  Coroutine SwitchMusic() {
    musicSource->SetClip(nextClip);
    musicSource->Stop();
    musicSource->Play();
    co_await WaitForSeconds(1.599f);
    GameObject::Find(names::MusicObjectB)->GetComponent<AudioSource>()->Stop();
    co_await nullptr;
  }

 private:
  /// After the wipe, so the check key reads 0 unless something wrote it since.
  void GrantRewards(const Ref<GameObject>& rewards) {
    const Ref<input::ControlPrompts> prompts = player->gameObject()->GetComponent<input::ControlPrompts>();
    if (player->playTime <= prompts->durationValue) {
      player->store->SetInt(std::string(TimedRewardKey), 1);
      Grant(rewards, timedRewardMessage);
    }
    if (player->store->GetInt(std::string(RewardCheckKey)) != 1) {
      player->store->SetInt(std::string(CompletionRewardKey), 1);
      Grant(rewards, completionRewardMessage);
    }
  }

  void Grant(const Ref<GameObject>& rewards, const std::string& message) const {
    if (!rewardsScript.empty()) rewards->GetComponent(rewardsScript)->SendMessage(message);
  }
};

}  // namespace presentation

COMPONENT(presentation::SoundtrackSequencer,
          FIELDS(slideObject, slideIndex, slides, lastSlide, player, fadeListener, trackTime, trackLength,
                 musicSource, reachedTrackEnd, nextClip, trackWrapped, rewardsScript, timedRewardMessage,
                 completionRewardMessage),
          OPERATIONS(NextSlide, ShowSlide, SlowOnLastSlide, FinishIfFinalSlide, WipeProgress, SwitchMusic));
