#pragma once
// The skeleton's AnimationState (not the legacy Animation's): tracks that each play one animation at a
// time, with a queue of the ones to follow, applied low track first so that a higher track overrides only
// what it keys. Events are delivered after every track has advanced and the pose is applied.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/skeleton.h"

namespace engine {
class Component;
}

namespace engine::skeletal {

class AnimationState;

/// One animation playing, or waiting to play, on a track.
class TrackEntry : public Object {
 public:
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return track_; }
  bool loop = false;
  /// Multiplies the state's and the skeleton component's time scales.
  float timeScale = 1;
  /// Seconds played; a finished entry that does not loop holds its last pose while this counts on.
  float trackTime() const { return float(time_); }
  /// For a queued entry: seconds of the entry before at which it starts.
  float delay() const { return delay_; }
  float animationEnd() const { return animation_->duration; }
  bool isComplete() const { return time_ >= animation_->duration; }

 private:
  friend class AnimationState;
  TrackEntry(const AnimationData* animation, int track, bool loop);
  const AnimationData* animation_;
  int track_;
  double time_ = 0;
  float delay_ = 0;
  double waited_ = 0;  ///< on an empty track: seconds since it was queued
  bool fresh_ = true;  ///< its events at time 0 are still to come
};

/// An event as an animation fires it: the skeleton's event with the values keyed for this moment.
struct Event {
  const EventData& data;
  float time;
  int intValue;
  float floatValue;
  std::string stringValue;
};

class AnimationState : public Object {
 public:
  explicit AnimationState(const SkeletonData* data);
  ~AnimationState() override;

  /// Multiplies every track's time, with the skeleton component's own time scale.
  float timeScale = 1;

  /// Plays the animation on the track from its start, whatever played there, and drops the track's
  /// queue. An unknown name raises ArgumentException.
  Ref<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
  /// Queues the animation after what the track plays: it starts `delay` seconds after the start of the
  /// entry before (with 0 or less, that many seconds after the entry before ends). On an empty track it
  /// starts after `delay` seconds.
  Ref<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  /// Empties the track and its queue; the pose it keyed goes back to the lower tracks' or the setup pose.
  void ClearTrack(int track);
  void ClearTracks();
  /// What the track plays; unset when nothing.
  Ref<TrackEntry> GetCurrent(int track) const;

  using EventListener = std::function<void(Ref<TrackEntry> entry, const Event& event)>;
  /// Calls `listener` for each event fired while `owner` lives; its errors are logged against `owner`.
  void AddEventListener(const Component* owner, EventListener listener);
  template <class T>
  void AddEventListener(T* owner, void (T::*handler)(Ref<TrackEntry>, const Event&)) {
    AddEventListener(owner, [owner, handler](Ref<TrackEntry> entry, const Event& event) {
      (owner->*handler)(std::move(entry), event);
    });
  }

  // For the skeleton component, once a frame in this order.
  void Update(float deltaTime);
  void Apply(Skeleton& skeleton) const;
  void FireEvents();

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::vector<std::unique_ptr<TrackEntry>> queue;
  };
  struct Fired {
    Ref<TrackEntry> entry;
    const EventKey* key;
  };
  struct Listener {
    Ref<Component> owner;
    EventListener call;
  };

  Track& TrackAt(int index);
  const AnimationData& Find(std::string_view name) const;
  void Retire(std::unique_ptr<TrackEntry> entry);
  void Collect(TrackEntry& entry, double from, double to, bool includeFrom);
  void Advance(Track& track, double delta);

  const SkeletonData* data_;
  std::vector<Track> tracks_;
  std::vector<Fired> fired_;
  // Entries replaced this frame stay alive until their events have been delivered.
  std::vector<std::unique_ptr<TrackEntry>> retired_;
  std::vector<Listener> listeners_;
};

}  // namespace engine::skeletal
