/*
 * Plays animations on numbered tracks and poses a skeleton from them. Update moves each track's
 * clock, hands over to queued entries and records the events it crosses; Apply writes the pose;
 * FireEvents then calls the listeners. Recorded events refer to their entries, so an entry taken
 * off a track goes to a retired list that keeps it alive until FireEvents has delivered them.
 * Keeping delivery apart from the advance also means that no listener runs while the tracks are
 * being stepped.
 */
#include "engine/animation/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/detail/timeline.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine::skeletal {

namespace {
// Scripts name tracks by small numbers; a larger one is a mistake, not a reason to allocate.
constexpr int kMaxTracks = 64;
}  // namespace

TrackEntry::TrackEntry(const AnimationData* animation, int track, bool loop)
    : loop(loop), animation_(animation), track_(track) {
  SetName(animation->name);
}

AnimationState::AnimationState(const SkeletonData* data) : data_(data) {}

AnimationState::~AnimationState() = default;

AnimationState::Track& AnimationState::TrackAt(int index) {
  if (index < 0 || index >= kMaxTracks)
    throw ArgumentException("Track " + std::to_string(index) + " is out of range 0 to " +
                            std::to_string(kMaxTracks - 1));
  // Tracks appear on demand: the first use of track 3 makes 0 to 3. Growing can move the Track
  // objects, so a Track reference taken earlier must not be used after this call; the entries
  // themselves are held by pointer and stay put.
  if (size_t(index) >= tracks_.size()) tracks_.resize(size_t(index) + 1);
  return tracks_[size_t(index)];
}

const AnimationData& AnimationState::Find(std::string_view name) const {
  const AnimationData* animation = data_->FindAnimation(name);
  if (!animation) throw ArgumentException("Animation not found: " + std::string(name));
  return *animation;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
  if (entry) retired_.push_back(std::move(entry));
}

Ref<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  // Looked up before the track is touched, so an unknown name throws and leaves what is playing as
  // it was.
  const AnimationData& animation = Find(animationName);
  Track& slot = TrackAt(track);
  Retire(std::move(slot.current));
  for (auto& queued : slot.queue) Retire(std::move(queued));
  slot.queue.clear();
  slot.current.reset(new TrackEntry(&animation, track, loop));
  return Ref<TrackEntry>(slot.current.get());
}

Ref<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animationName, bool loop,
                                             float delay) {
  const AnimationData& animation = Find(animationName);
  Track& slot = TrackAt(track);
  std::unique_ptr<TrackEntry> entry(new TrackEntry(&animation, track, loop));
  // The new entry's delay is measured on the clock of the entry it will follow: the last one
  // queued, or the current one when the queue is empty.
  const TrackEntry* before = slot.queue.empty() ? slot.current.get() : slot.queue.back().get();
  if (!before) {
    entry->delay_ = std::max(delay, 0.0f);
    if (entry->delay_ == 0) {
      slot.current = std::move(entry);
      return Ref<TrackEntry>(slot.current.get());
    }
  } else if (delay > 0) {
    entry->delay_ = delay;
  } else {
    // Counted from the end of the entry before: for one that loops now, the end of its current round.
    const double duration = before->animation_->duration;
    double end = duration;
    // Only the current entry can have rounds behind it; a queued one has not started, so its end
    // is its plain duration. With duration 2 and time 5, floor(2.5) + 1 is 3 rounds, so the end is
    // 6, and a delay of -0.5 starts the new entry at 5.5. The duration check also keeps the
    // division away from zero.
    if (before == slot.current.get() && before->loop && duration > 0)
      end = duration * (std::floor(before->time_ / duration) + 1);
    entry->delay_ = float(std::max(0.0, end + double(delay)));
  }
  slot.queue.push_back(std::move(entry));
  return Ref<TrackEntry>(slot.queue.back().get());
}

void AnimationState::ClearTrack(int track) {
  // Clearing a track that was never used does nothing, where TrackAt would throw or create it.
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  Track& slot = tracks_[size_t(track)];
  Retire(std::move(slot.current));
  for (auto& queued : slot.queue) Retire(std::move(queued));
  slot.queue.clear();
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

Ref<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return {};
  return Ref<TrackEntry>(tracks_[size_t(track)].current.get());
}

void AnimationState::AddEventListener(const Component* owner, EventListener listener) {
  listeners_.push_back({Ref<Component>(const_cast<Component*>(owner)), std::move(listener)});
}

// ---- The frame ---------------------------------------------------------------------------------------

void AnimationState::Collect(TrackEntry& entry, double from, double to, bool includeFrom) {
  const AnimationData& animation = *entry.animation_;
  const detail::Playback playback = entry.loop ? detail::Playback::Loop : detail::Playback::Clamp;
  // Events are only recorded here. `includeFrom` is set on an entry's first step so that events at
  // its very start count; later steps begin where the previous one ended, and counting that moment
  // again would fire its events twice.
  detail::ForEachCrossing(animation.eventTimes, animation.duration, playback, from, to, includeFrom,
                          [&](size_t i) {
                            fired_.push_back({Ref<TrackEntry>(&entry), &animation.events[i]});
                          });
  entry.fresh_ = false;
}

void AnimationState::Advance(Track& track, double delta) {
  if (!track.current) {
    // An empty track waits out the delay of its first queued entry.
    if (track.queue.empty()) return;
    TrackEntry& first = *track.queue.front();
    // The wait runs on the state's scaled time; the entry's own timeScale has no part in it until
    // the entry plays.
    first.waited_ += delta;
    if (first.waited_ < first.delay_) return;
    // Only the time past the delay is played: a delay of 0.5 with 0.6 waited leaves 0.1 for the
    // entry's first step.
    delta = first.waited_ - first.delay_;
    track.current = std::move(track.queue.front());
    track.queue.erase(track.queue.begin());
  }
  while (true) {
    TrackEntry& entry = *track.current;
    const double advance = delta * entry.timeScale;
    const double from = entry.time_, to = from + advance;
    TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
    // One long step can pass through several short entries, so the loop hands over until the time
    // is used up; each handover takes one entry off the queue, which ends it. Time running
    // backwards does not hand over. From 1.0 with delta 0.5, timeScale 2 and a next delay of 1.6,
    // `to` is 2.0, and the 0.4 left over is divided by 2 to give the next entry 0.2 seconds.
    if (next && advance >= 0 && to >= next->delay_) {
      // The next entry starts part-way through this step; it plays the rest of the step.
      double rest = delta;
      // When the start time of the next entry has already passed, as when it was queued late, the
      // current entry plays nothing more and the next one gets the whole step.
      if (next->delay_ > from) {
        Collect(entry, from, next->delay_, entry.fresh_);
        entry.time_ = next->delay_;
        rest = entry.timeScale != 0 ? (to - next->delay_) / entry.timeScale : 0.0;
      }
      Retire(std::move(track.current));
      track.current = std::move(track.queue.front());
      track.queue.erase(track.queue.begin());
      delta = rest;
      continue;
    }
    Collect(entry, from, to, entry.fresh_);
    entry.time_ = to;
    return;
  }
}

void AnimationState::Update(float deltaTime) {
  const double delta = double(deltaTime) * timeScale;
  for (Track& track : tracks_) Advance(track, delta);
}

void AnimationState::Apply(Skeleton& skeleton) const {
  // Bones start from the setup pose each frame, so one that no track keys any more returns to it.
  // Slots are not reset here: their colour and attachment stay until a key or a call writes them.
  skeleton.SetBonesToSetupPose();
  for (const Track& track : tracks_) {
    const TrackEntry* entry = track.current.get();
    if (!entry) continue;
    const AnimationData& animation = *entry->animation_;
    const float time = detail::LocalTime(entry->time_, animation.duration,
                                         entry->loop ? detail::Playback::Loop : detail::Playback::Clamp);
    for (const BoneTimeline& timeline : animation.bones) {
      Bone& bone = *skeleton.bones_[size_t(timeline.bone)];
      const BoneData& setup = bone.data();
      const std::array<float, 4> v = EvaluateKeys(timeline.keys, time, 2);
      // Each kind is combined with the setup pose and then assigned, so a higher track replaces a
      // lower one's value instead of adding to it. Rotation and position are offsets (setup 30
      // with key 15 gives 45), while scale is a factor.
      switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
          bone.rotation = setup.rotation + v[0];
          break;
        case BoneTimeline::Kind::Translate:
          bone.x = setup.x + v[0];
          bone.y = setup.y + v[1];
          break;
        case BoneTimeline::Kind::Scale:
          bone.scaleX = setup.scaleX * v[0];
          bone.scaleY = setup.scaleY * v[1];
          break;
      }
    }
    for (const SlotTimeline& timeline : animation.slots) {
      Slot& slot = *skeleton.slots_[size_t(timeline.slot)];
      // Before the first attachment key the slot keeps what it shows. The check also ensures that
      // `after` is past the first key, so std::prev has a key to return.
      if (!timeline.attachments.empty() && time >= timeline.attachments.front().time) {
        auto after = std::upper_bound(timeline.attachments.begin(), timeline.attachments.end(), time,
                                      [](float t, const AttachmentKey& key) { return t < key.time; });
        slot.attachment_ = std::prev(after)->name;
      }
      if (!timeline.colors.empty()) {
        const std::array<float, 4> c = EvaluateKeys(timeline.colors, time, 4);
        slot.color = Color(c[0], c[1], c[2], c[3]);
      }
    }
  }
}

void AnimationState::FireEvents() {
  std::vector<Fired> fired;
  // Both lists are taken over before any listener runs. A listener may call SetAnimation and
  // retire more entries; those go into the emptied member list, while the ones taken here live
  // until this function returns.
  fired.swap(fired_);
  std::vector<std::unique_ptr<TrackEntry>> retired;
  retired.swap(retired_);
  World& world = World::current();
  for (const Fired& item : fired) {
    const EventKey& key = *item.key;
    const Event event{data_->events()[size_t(key.event)], key.time, key.intValue, key.floatValue,
                      key.stringValue};
    // Listeners added by a listener hear from the next event on.
    const size_t count = listeners_.size();
    // An index is used because a listener may add another one, and the growing vector would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
      Component* owner = listeners_[i].owner.Get();
      if (!owner) continue;
      // Copied for the same reason: if the vector grew during the call, the function being run
      // would be moved from under it.
      EventListener call = listeners_[i].call;
      world.Guarded(owner, "animation event", [&] { call(item.entry, event); });
    }
  }
  // Listeners whose owner is gone are skipped above and removed only here, so the indices stay
  // valid during delivery.
  std::erase_if(listeners_, [](const Listener& listener) { return !listener.owner; });
}

}  // namespace engine::skeletal
