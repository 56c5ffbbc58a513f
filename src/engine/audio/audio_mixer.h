#pragma once
// AudioMixer: groups that sources play into, each with a volume in decibels, and snapshots that move the
// groups' volumes together over a time. A mixer is a data file, `sound/mixer.yaml`:
//
//   groups:                      # the first is the master; the others play into their parent (the master
//     Master: {}                 # when none is named), which must stand above them
//     Music: {parent: Master}
//     Effects: {}
//   snapshots:                   # decibels of the groups (a group left out is at 0); the first is where
//     Day: {Music: 0, Effects: 0}   # the mixer starts
//     Night: {Music: -12, Effects: -80}
//
// Data files name a group or a snapshot as `sound/mixer.yaml#Music`. At -80 dB a group is silent.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/platform/document_fwd.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
 public:
  Ref<AudioMixer> audioMixer() const;
  /// The group's own volume now, in decibels.
  float volume() const;
  /// What the group passes on: its volume and all its parents', as a factor.
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  int index_ = 0;
};

class AudioMixerSnapshot final : public Object {
 public:
  Ref<AudioMixer> audioMixer() const;
  /// Moves every group of the mixer from where it stands to this snapshot's volume, in a straight line
  /// in decibels over `timeToReach` unscaled seconds (at once for 0 or less).
  void TransitionTo(float timeToReach);

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  std::vector<float> volumes_;  ///< decibels, one a group
};

class AudioMixer final : public Object {
 public:
  AudioMixer();
  ~AudioMixer() override;

  /// The snapshot of that name; unset when there is none.
  Ref<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
  Ref<AudioMixerGroup> FindGroup(std::string_view name) const;

  // For the engine.
  /// Reads the mixer's data file; throws DataError at the faulty line.
  void Load(const DataNode& root);
  /// Moves a running transition on by `seconds`; false once it has arrived.
  bool Advance(float seconds);

 private:
  friend class AudioMixerGroup;
  friend class AudioMixerSnapshot;
  void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<int> parents_;  ///< a group's parent, -1 for the master
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::vector<float> volumes_, from_, to_;  ///< decibels, one a group
  double elapsed_ = 0, duration_ = 0;       ///< unscaled seconds
};

}  // namespace engine
