/*
 * Builds a mixer from its parsed YAML, turns group decibels into gain factors and slides the group
 * volumes toward a snapshot. A group's parent, its current volume and its place in each snapshot's
 * list share one index, so Load fills these lists to the same length. TransitionTo stores the
 * start and end volumes; the audio system then calls Advance once a frame, which blends between
 * them until it returns false. Sources hear the result through a group's gain().
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/world.h"
#include "engine/platform/document.h"

namespace engine {

namespace {

constexpr float kSilentDecibels = -80;
/// A group may raise what it passes on, to +20 dB in all.
constexpr float kMaxGain = 10;

// Turns decibels into an amplitude factor: 0 gives 1, -20 gives 0.1 and 20 gives 10. At -80 the
// power would still give 0.0001, so the floor is cut to a true 0.
float GainOf(float decibels) { return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20); }

const AssetLoaderRegistration loader(typeid(AudioMixer), {".yaml"},
                                     [](const std::filesystem::path& file, std::string_view path) {
                                       auto mixer = std::make_unique<AudioMixer>();
                                       mixer->Load(ParseDataFile(file, path));
                                       return std::unique_ptr<Object>(std::move(mixer));
                                     });

const AssetPartsRegistration parts(typeid(AudioMixer), {typeid(AudioMixerGroup), typeid(AudioMixerSnapshot)},
                                   [](Object& container, std::string_view name,
                                      std::type_index type) -> Object* {
                                     auto& mixer = static_cast<AudioMixer&>(container);
                                     // Two part types are registered, so what is not a group is a
                                     // snapshot. The mixer keeps ownership of the object whose
                                     // pointer is returned.
                                     if (type == typeid(AudioMixerGroup)) return mixer.FindGroup(name).Get();
                                     return mixer.FindSnapshot(name).Get();
                                   });

}  // namespace

Ref<AudioMixer> AudioMixerGroup::audioMixer() const { return Ref<AudioMixer>(mixer_); }
float AudioMixerGroup::volume() const { return mixer_->volumes_[size_t(index_)]; }
float AudioMixerGroup::gain() const {
  // Walks from the group up to the master, whose parent is -1. Music at -12 dB under a master at
  // -6 dB gives 0.251 * 0.501 = 0.126, or -18 dB. One silent group on the way makes the product 0.
  // The cap applies to the product, so a loud group under a quiet parent is not cut early.
  float gain = 1;
  for (int group = index_; group >= 0; group = mixer_->parents_[size_t(group)])
    gain *= GainOf(mixer_->volumes_[size_t(group)]);
  return std::min(gain, kMaxGain);
}

Ref<AudioMixer> AudioMixerSnapshot::audioMixer() const { return Ref<AudioMixer>(mixer_); }
void AudioMixerSnapshot::TransitionTo(float timeToReach) { mixer_->TransitionTo(*this, timeToReach); }

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

Ref<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
  for (const auto& snapshot : snapshots_)
    if (snapshot->name() == name) return Ref<AudioMixerSnapshot>(snapshot.get());
  return {};
}

Ref<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_)
    if (group->name() == name) return Ref<AudioMixerGroup>(group.get());
  return {};
}

void AudioMixer::Load(const DataNode& root) {
  const DataNode* groups = root.Find("groups");
  if (!groups || groups->kind != DataNode::Kind::Map || groups->entries.empty())
    throw root.Error("a mixer has a map of groups, the master first");
  for (const auto& [name, node] : groups->entries) {
    if (FindGroup(name)) throw node.Error("a second group named " + name);
    // A group written with nothing after its colon is null and counts as one without settings.
    if (!node.IsNull() && node.kind != DataNode::Kind::Map) throw node.Error("a group is a map");
    int parent = groups_.empty() ? -1 : 0;
    for (const auto& [key, value] : node.entries) {
      if (key != "parent") throw value.Error("a group has no setting " + key);
      // The search sees just the groups already added, so a group cannot name itself or a later
      // one. Parents thus have lower indices than their children, which is what makes the walk in
      // gain() end.
      Ref<AudioMixerGroup> found = FindGroup(value.AsString());
      if (!found) throw value.Error("no group " + value.AsString() + " above this one");
      parent = found->index_;
    }
    if (groups_.empty() && !node.entries.empty()) throw node.Error("the master group plays into no other");
    auto group = std::make_unique<AudioMixerGroup>();
    group->SetName(name);
    group->mixer_ = this;
    group->index_ = int(groups_.size());
    groups_.push_back(std::move(group));
    parents_.push_back(parent);
  }
  // Without snapshots the groups stay at 0 dB, a factor of 1.
  volumes_.assign(groups_.size(), 0.0f);

  const DataNode* snapshots = root.Find("snapshots");
  if (snapshots && !snapshots->IsNull() && snapshots->kind != DataNode::Kind::Map)
    throw snapshots->Error("snapshots are a map of names to group volumes");
  if (snapshots)
    for (const auto& [name, node] : snapshots->entries) {
      if (FindSnapshot(name)) throw node.Error("a second snapshot named " + name);
      if (!node.IsNull() && node.kind != DataNode::Kind::Map)
        throw node.Error("a snapshot maps groups to decibels");
      auto snapshot = std::make_unique<AudioMixerSnapshot>();
      snapshot->SetName(name);
      snapshot->mixer_ = this;
      // Sized to all groups, because Advance indexes the target list by every group without a
      // check.
      snapshot->volumes_.assign(groups_.size(), 0.0f);
      for (const auto& [group, value] : node.entries) {
        Ref<AudioMixerGroup> found = FindGroup(group);
        if (!found) throw value.Error("no group " + group);
        const float decibels = value.AsFloat();
        // An infinite volume would turn the blend in Advance into NaN, since infinity times a t of
        // 0 is not a number.
        if (!std::isfinite(decibels)) throw value.Error("a volume is a number of decibels");
        snapshot->volumes_[size_t(found->index_)] = decibels;
      }
      snapshots_.push_back(std::move(snapshot));
    }
  if (!snapshots_.empty()) volumes_ = snapshots_.front()->volumes_;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
  // Starting from the current volumes lets a transition that interrupts another go on without a
  // jump.
  from_ = volumes_;
  to_ = snapshot.volumes_;
  elapsed_ = 0;
  duration_ = seconds > 0 ? seconds : 0;
  // With a duration of 0 this first step already sets the final volumes, so the system need not
  // list the mixer. With a longer one it leaves the volumes where they are.
  if (!Advance(0)) return;  // arrived at once
  if (AudioSystem* system = AudioSystem::current()) system->Transitioning(this);
}

bool AudioMixer::Advance(float seconds) {
  if (to_.empty()) return false;
  elapsed_ += seconds;
  // Within a microsecond counts as there, so that frames adding up to the time arrive on time.
  const bool arrived = elapsed_ >= duration_ - 1e-6f;
  // A frame that overshoots is held at t = 1. Going from 0 to -12 dB over 2 seconds, 0.5 seconds
  // in gives t = 0.25 and -3 dB.
  const float t = arrived ? 1.0f : float(elapsed_ / duration_);
  for (size_t i = 0; i < volumes_.size(); ++i) volumes_[i] = from_[i] + (to_[i] - from_[i]) * t;
  // An empty target list marks the mixer as idle, which the first line of this method tests.
  if (arrived) from_.clear(), to_.clear();
  return !arrived;
}

}  // namespace engine

COMPONENT(engine::AudioMixer);
COMPONENT(engine::AudioMixerGroup, PROPERTIES((volume, volume), (gain, gain)));
COMPONENT(engine::AudioMixerSnapshot, OPERATIONS(TransitionTo));
