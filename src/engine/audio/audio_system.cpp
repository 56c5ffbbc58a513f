/*
 * Plays the sources' voices through OpenAL, on a sound device or on a loopback device that renders
 * into memory, and keeps each voice's clock itself. EndFrame drives it: it moves mixer
 * transitions, drops sources with nothing to play, syncs the device to the voices, mixes, and then
 * advances the clocks. The engine's clock decides when a sound ends and the device follows it, so
 * sounds also end when OpenAL could not be opened. Device voices are limited and go back to an
 * idle list through Release.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/static_properties.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr int kLoopbackRate = 48000;
/// A frame mixes at most a second; a longer one skips ahead, and the voices catch up with their clocks.
constexpr int kMaxFramesMixed = kLoopbackRate;
constexpr int kBlock = 4096;
/// The mixer groups' limit, +20 dB.
constexpr float kMaxGain = 10;

/// How far a source fades with its distance from the ear: 1 for none.
float Falloff(const AudioSource& source, Vector3 ear) {
  const float blend = source.spatialBlend();
  if (blend <= 0) return 1;
  const float distance = (source.transform()->position() - ear).magnitude();
  // The far distance is raised to the near one, because std::clamp needs ordered bounds. It also
  // keeps the linear divisor above 0, since that branch needs a distance strictly between the two.
  const float near = source.minDistance(), far = std::max(source.maxDistance(), near);
  float gain = 1;
  if (source.rolloffMode() == AudioRolloffMode::Logarithmic) {
    const float held = std::clamp(distance, near, far);
    // With near at 1 and far at 500, a distance of 4 gives 0.25, and beyond 500 the gain stays at
    // 0.002. The held distance is 0 only when near and the distance both are; the test avoids 0 /
    // 0 there.
    gain = held > 0 ? near / held : 1;
  } else if (distance >= far) {
    gain = 0;
  } else if (distance > near) {
    gain = (far - distance) / (far - near);
  }
  // Mixes full volume with the faded one: a gain of 0.25 at a blend of 0.5 gives 0.625.
  return 1 + (gain - 1) * blend;
}

/// A clip as the device holds it: two channels of 16-bit samples, a mono clip on both, wider ones folded
/// in turn. Sixteen bits are what every file here stores and half what floats take; a sample beyond full
/// scale is held at full scale.
std::vector<int16_t> Stereo16(const AudioClip& clip) {
  const std::vector<float>& data = clip.data();
  const int channels = clip.channels();
  // Clamping before the cast keeps the result within -32767..32767, so it cannot overflow 16 bits.
  auto held = [](float sample) { return int16_t(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)); };
  std::vector<int16_t> out(size_t(clip.samples()) * 2);
  for (size_t frame = 0; frame < size_t(clip.samples()); ++frame) {
    const float* in = data.data() + frame * size_t(channels);
    if (channels == 1) {
      out[2 * frame] = out[2 * frame + 1] = held(in[0]);
      continue;
    }
    float left = 0, right = 0;
    // Even channels add to the left and odd ones to the right, then each side is divided by its
    // own count. Three channels give a left mean of two and a right of one.
    for (int c = 0; c < channels; ++c) (c % 2 ? right : left) += in[c];
    out[2 * frame] = held(left / float((channels + 1) / 2));
    out[2 * frame + 1] = held(right / float(channels / 2));
  }
  return out;
}

const StaticPropertyRegistration listenerVolume("AudioListener.volume",
                                                {[] { return Value(AudioListener::volume()); },
                                                 [](const Value& value) {
                                                   AudioListener::SetVolume(value.AsFloat());
                                                 }});
const StaticPropertyRegistration outputRate("AudioSettings.outputSampleRate",
                                            {[] { return Value(AudioSettings::outputSampleRate()); }, {}});

const EngineSystemRegistration registration(50, [](World& world) {
  return std::make_unique<AudioSystem>(world);
});

}  // namespace

struct AudioSystem::Impl {
  World& world;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;  ///< set for the loopback device
  int rate = kLoopbackRate;
  double owed = 0;  ///< output frames of past frames not mixed yet (the fraction of one)
  std::vector<float> mix;

  struct Buffer {
    ALuint name = 0;
    // The clip version these samples were taken from; a difference makes BufferOf upload again.
    uint32_t version = 0;
    Ref<AudioClip> clip;  ///< unset once the clip is gone, and the buffer goes with it
  };
  std::unordered_map<int, Buffer> buffers;  ///< by clip instance id
  std::vector<ALuint> retired;  ///< buffers of changed or released clips, freed once no voice plays them
  std::vector<ALuint> idle;     ///< sources free for the next voice
  // Counts the device voices created so far, idle ones included.
  int sources = 0;
  bool warnedVoices = false;

  // Entries can become unset when their objects go, so EndFrame prunes the list before using it.
  std::vector<Ref<AudioSource>> playing;
  std::vector<Ref<AudioMixer>> mixers;
  // In the order they were enabled; Ear reads the list from the back.
  std::vector<Ref<AudioListener>> listeners;

  // Transform plans by signal length, made on first use and freed by the system's destructor.
  std::unordered_map<size_t, kiss_fftr_cfg> plans;
  std::vector<kiss_fft_cpx> spectrum;
  std::vector<float> scratch;

  explicit Impl(World& w) : world(w) {}

  // OpenAL calls act on whichever context is current, so this has to succeed before a group of
  // them. False means there is no context and they must be skipped.
  bool Current() const {
    if (!context) return false;
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    return true;
  }

  void Open(bool display) {
    if (display) {
      const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
      // If the device opens but its context fails, Close below gives the device back before the
      // loopback device is tried.
      if ((device = alcOpenDevice(nullptr)) && (context = alcCreateContext(device, attributes))) {
        // The device chooses its own rate, and GetSpectrumData and outputSampleRate() follow it.
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        return;
      }
      Close();
      Log::Write(LogType::Warning, "No sound device could be opened; the game runs silently");
    }
    // Loopback is an extension, so its functions are looked up at run time. Unless the extension
    // and both functions are there, the device stays null and no context is made.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") && open && render) device = open(nullptr);
    // Plain stereo floats: no head model, no limiter, so that what is mixed is what the sums say.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (device) context = alcCreateContext(device, attributes);
    if (!context) {
      Close();
      render = nullptr;
      Log::Write(LogType::Warning, "OpenAL cannot mix; sounds advance in silence");
    }
  }

  void Close() {
    if (context) {
      // The context must stop being current before it is destroyed, and be destroyed before its
      // device is closed. Clearing both pointers afterwards makes Current() return false.
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
  }

  ALuint Acquire() {
    if (!idle.empty()) {
      const ALuint source = idle.back();
      idle.pop_back();
      return source;
    }
    ALuint source = 0;
    // Clears an older error, so that the check below speaks for this call alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedVoices)
        Log::Write(LogType::Warning, "More sounds play at once than the mixer has voices (" +
                                         std::to_string(sources) + "); the rest are silent");
      warnedVoices = true;
      // The voice goes without a device voice for now. Sync asks again each frame, and once one is
      // free the sound comes in at the position its clock has reached.
      return 0;
    }
    ++sources;
    // Sources sit on the ear and play their two channels straight out: fall-off is the engine's own.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // OpenAL limits a source's gain to 1 by default, which would undo mixer groups that amplify.
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    return source;
  }

  /// The clip's samples in the device; 0 for an empty clip or one the device refused.
  ALuint BufferOf(const AudioClip& clip) {
    Buffer& buffer = buffers[clip.GetInstanceID()];
    if (buffer.name && buffer.version == clip.version()) return buffer.name;
    // A voice may still be playing the old buffer, so it is set aside for FreeRetired rather than
    // deleted.
    if (buffer.name) retired.push_back(buffer.name);
    buffer = {};
    if (clip.samples() == 0) return 0;
    const std::vector<int16_t> stereo = Stereo16(clip);
    alGetError();
    alGenBuffers(1, &buffer.name);
    // The size is in bytes. Passing the clip's own rate leaves resampling to OpenAL.
    alBufferData(buffer.name, AL_FORMAT_STEREO16, stereo.data(), ALsizei(stereo.size() * sizeof(int16_t)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
      Log::Write(LogType::Warning, "The mixer cannot take the clip " + clip.name());
      alDeleteBuffers(1, &buffer.name);
      buffer.name = 0;
    }
    buffer.version = clip.version();
    buffer.clip = const_cast<AudioClip*>(&clip);
    return buffer.name;
  }

  void FreeRetired() {
    // A released clip's samples leave the device too; a later load of it is a new clip.
    std::erase_if(buffers, [&](const auto& entry) {
      if (entry.second.clip) return false;
      if (entry.second.name) retired.push_back(entry.second.name);
      return true;
    });
    // Runs after the pass above, so that buffers of released clips are tried in the same call.
    // OpenAL refuses to delete a buffer in use, and the name then waits for the next frame.
    std::erase_if(retired, [](ALuint name) {
      alGetError();
      alDeleteBuffers(1, &name);
      return alGetError() == AL_NO_ERROR;  // still attached to a voice otherwise
    });
  }

  Vector3 Ear() const {
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
      if (AudioListener* listener = it->Get()) return listener->transform()->position();
    return Vector3::zero;
  }

  /// Brings the device's voice in line with the source's: clip, position, gain, pitch, looping.
  void Sync(AudioSource& source, detail::AudioVoice& voice, Vector3 ear) {
    const AudioClip* clip = voice.clip.Get();
    // A voice whose clip is gone is left alone here; Advance ends it in the same frame.
    if (!clip) return;
    // The buffer is chosen once, when the voice gets its device voice. If the clip's samples
    // change later, a voice already playing keeps the old ones.
    if (!voice.mixerVoice) {
      const ALuint buffer = BufferOf(*clip);
      // The buffer comes first, so that an empty or refused clip does not take a device voice.
      if (!buffer || !(voice.mixerVoice = Acquire())) return;
      alSourcei(voice.mixerVoice, AL_BUFFER, ALint(buffer));
      // A reused device voice still has the settings of its last sound. The seek puts it at this
      // voice's frame, and -1, which no real gain, pitch or loop value equals, makes the lines
      // below send all three.
      voice.seek = true;
      voice.sentGain = voice.sentPitch = -1;
      voice.sentLoop = -1;
    }
    const ALuint name = voice.mixerVoice;
    // The factors multiply: volume 0.5, a one-shot scale of 0.8 and a fall-off of 0.25 give 0.1
    // before the group's gain.
    float gain = source.volume() * voice.scale * Falloff(source, ear);
    if (AudioMixerGroup* group = source.outputAudioMixerGroup().Get()) gain *= group->gain();
    gain = std::clamp(gain, 0.0f, kMaxGain);
    if (gain != voice.sentGain) alSourcef(name, AL_GAIN, voice.sentGain = gain);
    const float pitch = source.pitch();
    // Written as a negated comparison so that NaN holds the sound too. Such a pitch is not sent to
    // OpenAL; the voice is paused instead.
    const bool hold = !(pitch > 0) || !std::isfinite(pitch);
    if (!hold && pitch != voice.sentPitch) alSourcef(name, AL_PITCH, voice.sentPitch = pitch);
    const int loop = !voice.oneShot && source.loop();
    if (loop != voice.sentLoop) alSourcei(name, AL_LOOPING, voice.sentLoop = loop);
    const bool seeked = voice.seek;
    if (seeked) {
      // The offset is set before the voice is started below, so a new voice begins there. The
      // clamp keeps it on a frame of the clip.
      alSourcef(name, AL_SAMPLE_OFFSET, float(std::clamp(voice.frame, 0.0, double(clip->samples() - 1))));
      voice.seek = false;
    }
    ALint state = AL_INITIAL;
    // A stopped voice starts again only after a seek. One that merely ran out on the device
    // slightly ahead of the engine's clock must stay stopped, or its beginning would be heard
    // again. Reused voices are usually stopped as well, and the seek set when they were taken
    // starts them.
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    if (hold) {
      if (state == AL_PLAYING) alSourcePause(name);
    } else if (state == AL_INITIAL || state == AL_PAUSED || (state == AL_STOPPED && seeked)) {
      alSourcePlay(name);
    }
  }

  /// Mixes the frame's samples on the loopback device; true when the frame was too long to mix whole.
  bool Mix(float seconds) {
    // Only the loopback device is rendered by hand; a sound device fetches its samples itself.
    if (!render || !Current()) {
      mix.clear();
      return false;
    }
    // Carries the fraction on, so that rounding does not add up. A frame of 1/70 second is 685.71
    // output frames: 685 are mixed now and 0.71 is kept, so the next one mixes 686.
    owed += double(seconds) * rate;
    int64_t frames = int64_t(owed);
    owed -= double(frames);
    const bool skipped = frames > kMaxFramesMixed;
    frames = std::min<int64_t>(frames, kMaxFramesMixed);
    mix.resize(size_t(frames) * 2);
    // Renders in blocks: 48000 frames take eleven of 4096 and a last one of 2944.
    for (int64_t done = 0; done < frames;) {
      const int64_t count = std::min<int64_t>(kBlock, frames - done);
      render(device, mix.data() + done * 2, ALCsizei(count));
      done += count;
    }
    return skipped;
  }

  /// Moves the source's clocks on by the frame; voices that reach their end stop.
  void Advance(AudioSource& source, float seconds, bool resync) {
    const float pitch = source.pitch();
    const bool hold = !(pitch > 0) || !std::isfinite(pitch);
    std::erase_if(source.voices_, [&](detail::AudioVoice& voice) {
      const AudioClip* clip = voice.clip.Get();
      bool ended = !clip;
      if (clip) {
        // A frame of 1/60 second at pitch 2 moves a 44100 Hz clip on by 1470 frames.
        if (!hold) voice.frame += double(seconds) * double(pitch) * clip->frequency();
        const double total = clip->samples();
        if (voice.frame >= total) {
          if (!voice.oneShot && source.loop() && total > 0)
            voice.frame = std::fmod(voice.frame, total);
          else
            ended = true;
        }
      }
      if (ended) {
        Release(voice);
        // After its end the main clip reads time 0 and starts from the beginning next.
        if (!voice.oneShot) source.startFrame_ = 0;
      } else if (resync) {
        // The device mixed less than the clock moved, so the next Sync has to bring it forward.
        voice.seek = true;
      }
      return ended;
    });
  }

  void Release(detail::AudioVoice& voice) {
    if (!voice.mixerVoice) return;
    if (Current()) {
      alSourceStop(voice.mixerVoice);
      // Detaching the buffer is what lets FreeRetired delete it later.
      alSourcei(voice.mixerVoice, AL_BUFFER, 0);
      idle.push_back(voice.mixerVoice);
    }
    voice.mixerVoice = 0;
  }
};

AudioSystem::AudioSystem(World& world) : impl_(std::make_unique<Impl>(world)) {
  // The volume is static and outlives a world, so each system starts from full volume and leaves
  // it so.
  AudioListener::volume_ = 1;
  impl_->Open(world.options().display);
}

AudioSystem::~AudioSystem() {
  if (impl_->Current()) {
    std::vector<ALuint> sources = impl_->idle;
    for (const auto& source : impl_->playing)
      if (AudioSource* live = source.Get())
        for (detail::AudioVoice& voice : live->voices_)
          if (voice.mixerVoice) sources.push_back(std::exchange(voice.mixerVoice, 0));
    for (ALuint source : sources) alSourceStop(source);
    // Sources are deleted before buffers, because a buffer still attached to a source cannot be
    // deleted.
    alDeleteSources(ALsizei(sources.size()), sources.data());
    for (const auto& [id, buffer] : impl_->buffers)
      if (buffer.name) alDeleteBuffers(1, &buffer.name);
    alDeleteBuffers(ALsizei(impl_->retired.size()), impl_->retired.data());
  }
  impl_->Close();
  for (auto& [size, plan] : impl_->plans) kiss_fftr_free(plan);
  AudioListener::volume_ = 1;
}

AudioSystem* AudioSystem::current() {
  World* world = World::currentOrNull();
  return world ? world->system<AudioSystem>() : nullptr;
}

// A render function together with a context means the loopback device, which nobody hears.
bool AudioSystem::hasDevice() const { return impl_->context && !impl_->render; }
bool AudioSystem::mixing() const { return impl_->context != nullptr; }
int AudioSystem::outputSampleRate() const { return impl_->rate; }
const std::vector<float>& AudioSystem::lastMix() const { return impl_->mix; }

void AudioSystem::EndFrame() {
  Impl& m = *impl_;
  // Sound keeps the player's clock, whatever the time scale.
  const float seconds = Time::unscaledDeltaTime();
  // Runs before the voices are synced, so that this frame's gains use the new volumes.
  std::erase_if(m.mixers, [&](const Ref<AudioMixer>& mixer) { return !mixer || !mixer->Advance(seconds); });
  // The loops below use these references unchecked, so sources that are gone must leave first.
  // Clearing the flag lets Playing list a source again.
  std::erase_if(m.playing, [](const Ref<AudioSource>& source) {
    AudioSource* live = source.Get();
    if (live && !live->voices_.empty()) return false;
    if (live) live->listed_ = false;
    return true;
  });
  if (m.Current()) {
    alListenerf(AL_GAIN, AudioListener::volume());
    const Vector3 ear = m.Ear();
    for (const auto& source : m.playing)
      for (detail::AudioVoice& voice : source->voices_) m.Sync(*source.Get(), voice, ear);
    m.FreeRetired();
  }
  // Mixing comes before the clocks move. The other way round, a sound shorter than a frame would
  // end before it was mixed.
  const bool skipped = m.Mix(seconds);
  for (const auto& source : m.playing) m.Advance(*source.Get(), seconds, skipped);
}

void AudioSystem::ComponentDestroyed(Component* component) {
  if (auto* source = dynamic_cast<AudioSource*>(component)) {
    for (detail::AudioVoice& voice : source->voices_) Release(voice);
    // The emptied source stays listed until the next EndFrame removes it.
    source->voices_.clear();
  } else if (auto* listener = dynamic_cast<AudioListener*>(component)) {
    ListenerEnabled(listener, false);
  }
}

void AudioSystem::Playing(AudioSource* source) {
  if (source->listed_) return;
  source->listed_ = true;
  impl_->playing.emplace_back(source);
}

void AudioSystem::Release(detail::AudioVoice& voice) { impl_->Release(voice); }

void AudioSystem::Transitioning(AudioMixer* mixer) {
  Ref<AudioMixer> ref(mixer);
  // A mixer listed twice would be advanced twice a frame and arrive in half the time.
  if (std::find(impl_->mixers.begin(), impl_->mixers.end(), ref) == impl_->mixers.end())
    impl_->mixers.push_back(ref);
}

void AudioSystem::ListenerEnabled(AudioListener* listener, bool enabled) {
  Ref<AudioListener> ref(listener);
  // Removing it first moves a listener enabled again to the back, where Ear looks first, and
  // avoids duplicates.
  std::erase(impl_->listeners, ref);
  if (enabled) impl_->listeners.push_back(ref);
}

void AudioSystem::Transform(std::span<const float> signal, std::span<float> bins) {
  kiss_fftr_cfg& plan = impl_->plans[signal.size()];
  if (!plan) plan = kiss_fftr_alloc(int(signal.size()), 0, nullptr, nullptr);
  // A real signal of n samples gives n / 2 + 1 values: 128 samples give 65, of which
  // GetSpectrumData asks for the first 64.
  impl_->spectrum.resize(signal.size() / 2 + 1);
  kiss_fftr(plan, signal.data(), impl_->spectrum.data());
  // These magnitudes are unscaled and grow with the signal's length; the caller divides by its
  // window's weights.
  for (size_t k = 0; k < bins.size(); ++k) bins[k] = std::hypot(impl_->spectrum[k].r, impl_->spectrum[k].i);
}

std::vector<float>& AudioSystem::scratch() { return impl_->scratch; }

}  // namespace engine
