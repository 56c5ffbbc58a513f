#pragma once
// Animation: the legacy player of clips by name. Each clip it holds has a state (time, speed, wrap mode);
// playing one stops the others.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/detail/animated.h"
#include "engine/core/list.h"

namespace engine {

namespace detail {
class ClipBinding;
}

class Animation;

/// One clip of an Animation and how it plays.
class AnimationState : public Object {
 public:
  ~AnimationState() override;

  Ref<AnimationClip> clip() const { return clip_; }
  /// Seconds into the clip; writing it moves playback there (and skips the events between).
  float time() const { return float(time_); }
  void SetTime(float seconds);
  float normalizedTime() const;
  void SetNormalizedTime(float fraction);
  /// 1 plays forward; 0 holds; below 0 plays backward.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float length() const;
  /// Default follows the clip.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  /// True while it plays.
  bool enabled() const { return playing_; }
  void SetEnabled(bool playing);

 private:
  friend class Animation;
  AnimationState(Ref<AnimationClip> clip, WrapMode wrapMode);
  WrapMode EffectiveWrapMode() const;

  Ref<AnimationClip> clip_;
  std::unique_ptr<detail::ClipBinding> binding_;
  double time_ = 0;
  float speed_ = 1;
  WrapMode wrapMode_ = WrapMode::Default;
  bool playing_ = false;
  bool fresh_ = true;  ///< events at its start time are still to come
};

class Animation : public detail::Animated {
 public:
  Animation();
  ~Animation() override;

  /// The default clip, which Play() plays.
  Ref<AnimationClip> clip() const { return clip_; }
  void SetClip(Ref<AnimationClip> clip);
  /// Every clip it can play by name (the default one is added to them).
  List<Ref<AnimationClip>> clips;
  /// Plays the default clip whenever the object comes alive, unless it already plays.
  bool playAutomatically = true;

  /// Writing it sets the wrap mode of every state.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  /// Plays the default clip, or the named one, stopping the others. What already plays goes on from
  /// where it is; false, with a warning, when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  /// Plays from `normalizedTime` (1 is the end), restarting what already plays, and shows it at once.
  bool Play(std::string_view name, float normalizedTime);
  /// Stops every state (or one) and rewinds it.
  void Stop();
  void Stop(std::string_view name);

  /// The state of the clip of that name; unset when there is none.
  Ref<AnimationState> operator[](std::string_view name);
  Ref<AnimationClip> GetClip(std::string_view name) const;
  int GetClipCount() const;

  void OnEnable();
  void OnDisable();
  void Advance(float deltaTime) override;

 private:
  friend class AnimationState;
  AnimationState* FindState(std::string_view name);
  const AnimationState* FindState(std::string_view name) const;
  void SyncStates() const;
  void StartState(AnimationState& state);
  void StopState(AnimationState& state);
  void Show(AnimationState& state);

  Ref<AnimationClip> clip_;
  WrapMode wrapMode_ = WrapMode::Default;
  // Clips are listed by scenes and scripts at any time; states follow them when next looked at.
  mutable std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
