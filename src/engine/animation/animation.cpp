/*
 * Plays clips by name, with one state per clip holding its time, speed and wrap mode. States are
 * made on demand from the default clip and the clip list, so a lookup by name syncs them first.
 * Each Advance moves the playing states, poses the object through the state's binding, and then
 * sends the clip events that the step crossed. Event handlers may change or destroy what is being
 * played, so the order of steps and the checks in Advance matter.
 */
#include "engine/animation/animation.h"

#include "engine/animation/detail/clip_binding.h"
#include "engine/animation/detail/timeline.h"
#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/debug.h"

namespace engine {

// ---- AnimationState ----------------------------------------------------------------------------------

AnimationState::AnimationState(Ref<AnimationClip> clip, WrapMode wrapMode)
    : clip_(clip), wrapMode_(wrapMode) {
  SetName(clip->name());
}

AnimationState::~AnimationState() = default;

// Clearing the flag marks events at the new time as already dealt with, even when a playing state
// is moved back to 0.
void AnimationState::SetTime(float seconds) {
  time_ = seconds;
  fresh_ = false;
}

float AnimationState::length() const { return clip_ ? clip_->length() : 0.0f; }

// A missing or zero-length clip gives 0 here rather than a division by zero.
float AnimationState::normalizedTime() const { return length() > 0 ? float(time_ / length()) : 0.0f; }

void AnimationState::SetNormalizedTime(float fraction) { SetTime(fraction * length()); }

// Unlike Play, this leaves the other states alone, so several can play at once. Disabling keeps
// the time, and enabling resumes from it; events at the start are due again only when the time is
// exactly 0.
void AnimationState::SetEnabled(bool playing) {
  if (playing && !playing_) fresh_ = time_ == 0;
  playing_ = playing;
}

// The state's own mode wins, then the clip's, and Once is used when both are Default.
WrapMode AnimationState::EffectiveWrapMode() const {
  if (wrapMode_ != WrapMode::Default) return wrapMode_;
  return clip_ && clip_->wrapMode() != WrapMode::Default ? clip_->wrapMode() : WrapMode::Once;
}

// ---- Animation ---------------------------------------------------------------------------------------

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::SetClip(Ref<AnimationClip> clip) { clip_ = clip; }

// Null entries and clips that already have a state are skipped. Matching is by clip, not name, so
// two clips with one name get two states and FindState returns the earlier. A state stays when its
// clip leaves the list.
void Animation::SyncStates() const {
  auto add = [this](const Ref<AnimationClip>& clip) {
    if (!clip) return;
    for (const auto& state : states_)
      if (state->clip_ == clip) return;
    states_.push_back(std::unique_ptr<AnimationState>(new AnimationState(clip, wrapMode_)));
  };
  add(clip_);
  for (const Ref<AnimationClip>& clip : clips) add(clip);
}

AnimationState* Animation::FindState(std::string_view name) {
  SyncStates();
  for (const auto& state : states_)
    if (state->name() == name) return state.get();
  return nullptr;
}

const AnimationState* Animation::FindState(std::string_view name) const {
  return const_cast<Animation*>(this)->FindState(name);
}

// The mode is also stored, because states made by a later sync start with it.
void Animation::SetWrapMode(WrapMode mode) {
  wrapMode_ = mode;
  SyncStates();
  for (const auto& state : states_) state->wrapMode_ = mode;
}

bool Animation::isPlaying() const {
  for (const auto& state : states_)
    if (state->playing_) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = FindState(name);
  return state && state->playing_;
}

bool Animation::Play() {
  if (!clip_) {
    Debug::LogWarning("The Animation of \"" + name() + "\" has no default clip to play");
    return false;
  }
  return Play(clip_->name());
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = FindState(name);
  if (!state) {
    Debug::LogWarning("The Animation of \"" + this->name() + "\" has no clip " + std::string(name) +
                      " to play");
    return false;
  }
  if (!state->playing_) StartState(*state);
  return true;
}

bool Animation::Play(std::string_view name, float normalizedTime) {
  AnimationState* state = FindState(name);
  if (!state) {
    Debug::LogWarning("The Animation of \"" + this->name() + "\" has no clip " + std::string(name) +
                      " to play");
    return false;
  }
  // The time is set before StartState, which decides from it whether events at the start are due.
  // For a clip of 2 seconds, 0.5 gives a time of 1.
  state->time_ = double(normalizedTime) * state->length();
  StartState(*state);
  state->fresh_ = state->time_ == 0;
  Show(*state);
  return true;
}

// Stopping the others also rewinds them, while this state keeps its own time and so resumes where
// it was paused or moved to.
void Animation::StartState(AnimationState& state) {
  for (const auto& other : states_)
    if (other.get() != &state) StopState(*other);
  state.fresh_ = state.time_ == 0;
  state.playing_ = true;
}

void Animation::StopState(AnimationState& state) {
  state.playing_ = false;
  state.time_ = 0;
  state.fresh_ = true;
}

void Animation::Stop() {
  for (const auto& state : states_) StopState(*state);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = FindState(name)) StopState(*state);
}

Ref<AnimationState> Animation::operator[](std::string_view name) {
  return Ref<AnimationState>(FindState(name));
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
  const AnimationState* state = FindState(name);
  return state ? state->clip_ : Ref<AnimationClip>();
}

int Animation::GetClipCount() const {
  SyncStates();
  return int(states_.size());
}

void Animation::OnEnable() {
  JoinAnimation();
  if (playAutomatically && clip_ && !isPlaying()) Play();
}

void Animation::OnDisable() {
  LeaveAnimation();
  if (!gameObject()->activeInHierarchy()) Stop();  // hiding rewinds; disabling only pauses
}

// The binding is built on the first showing and kept with the state. The stored time is not
// wrapped; LocalTime maps it into the clip for each sample.
void Animation::Show(AnimationState& state) {
  if (!state.clip_) return;
  if (!state.binding_)
    state.binding_ = std::make_unique<detail::ClipBinding>(state.clip_.Get(), gameObject().Get());
  const detail::Playback playback = detail::PlaybackOf(state.EffectiveWrapMode());
  state.binding_->Sample(detail::LocalTime(state.time_, state.length(), playback), false);
}

void Animation::Advance(float deltaTime) {
  // Events may play, stop or destroy anything; walk a snapshot of the states that play now.
  std::vector<Ref<AnimationState>> playing;
  for (const auto& state : states_)
    if (state->playing_) playing.emplace_back(state.get());
  for (const Ref<AnimationState>& ref : playing) {
    AnimationState* state = ref.Get();
    if (!state || !state->playing_ || !state->clip_) continue;
    const double from = state->time_;
    const double to = from + double(deltaTime) * state->speed_;
    const float length = state->length();
    const WrapMode mode = state->EffectiveWrapMode();
    const detail::Playback playback = detail::PlaybackOf(mode);
    // With a length of 1, a time of 0.95 and a step of 0.1 at speed 1, the new time 1.05 ends a
    // clamped clip; played backward it ends on reaching 0.
    const bool ends = playback == detail::Playback::Clamp && mode != WrapMode::ClampForever &&
                      (state->speed_ >= 0 ? to >= length : to <= 0);
    const bool fresh = state->fresh_;
    // The new time is stored before any event is sent, so a handler that seeks or stops the state
    // has the last word.
    state->time_ = to;
    state->fresh_ = false;
    Show(*state);
    const AnimationClip* clip = state->clip_.Get();
    detail::ForEachCrossing(clip->eventTimes(), length, playback, from, to, fresh, [&](size_t i) {
      // A handler may have destroyed this Animation and its states, so the Ref is tested before
      // anything else is touched. Stopping the state also drops the remaining events of this step.
      if (!ref || !state->playing_ || !gameObject()) return;
      const ClipEvent& event = clip->events()[i];
      if (!World::current().SendMessage(gameObject().Get(), event.functionName, &event.argument))
        Debug::LogError("The event " + event.functionName + " of the clip " + clip->name() + " on \"" +
                        name() + "\" has no receiver");
    });
    // A time that differs from the one stored above means a handler moved playback, which then
    // goes on. Stopping rewinds the time without sampling again, so the final pose stays.
    if (ends && ref && state->playing_ && state->time_ == to) StopState(*state);
  }
}

}  // namespace engine

COMPONENT(engine::Animation,
          PROPERTIES((clip, clip, SetClip), (wrapMode, wrapMode, SetWrapMode), (isPlaying, isPlaying)),
          FIELDS(clips, playAutomatically));
