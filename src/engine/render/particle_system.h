#pragma once
// ParticleSystem: small pictures thrown out of a point, falling and fading away; drawn facing the camera.

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// What a system does once it has stopped and its last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemSimulationSpace { Local, World };

class ParticleSystem : public Renderer {
 public:
  /// Throws out `count` particles at once, playing or not.
  void Emit(int count);
  /// Starts (or resumes) emitting at `emissionRate` for `duration` seconds, again and again with `loop`.
  void Play();
  /// Stops emitting; the particles out live on.
  void Stop();
  void Pause() { paused_ = true; }
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// Not playing, and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && !paused_ && !finished_; }
  int particleCount() const { return int(particles_.size()); }
  /// Seconds into the current round of `duration`.
  float time() const { return time_; }

  /// Particles a second while playing.
  float emissionRate() const { return emissionRate_; }
  void SetEmissionRate(float rate) { emissionRate_ = rate; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  /// Multiplies the world's gravity.
  float gravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  /// Particles leave within this many degrees of the object's forward (+z) axis.
  float shapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
  /// From a disc of this radius around the object, across its forward axis.
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius; }
  /// Particles fade out over the last part of their life.
  bool fadeOut() const { return fadeOut_; }
  void SetFadeOut(bool fade) { fadeOut_ = fade; }
  ParticleSystemStopAction stopAction() const { return stopAction_; }
  void SetStopAction(ParticleSystemStopAction action) { stopAction_ = action; }
  ParticleSystemSimulationSpace simulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(ParticleSystemSimulationSpace space) { simulationSpace_ = space; }

  void Awake();
  Bounds bounds() const override;

  struct Particle {
    Vector3 position;  ///< In the world, or in the object's space when simulated locally.
    Vector3 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  /// Where a particle is in the world.
  Vector3 WorldPosition(const Particle& particle) const;
  /// Advances the particles by `seconds` of game time; called once a frame by the drawing back-end.
  void Simulate(float seconds);
  /// How many particles have ever come out.
  int64_t emitted() const { return emitted_; }

 protected:
  Ref<Material> DefaultMaterial() const override;

 private:
  friend Binding<ParticleSystem>;
  void Spawn();
  float NextRandom();
  void Finish();

  std::vector<Particle> particles_;
  float emissionRate_ = 10;
  bool loop_ = true;
  float duration_ = 5;
  bool playOnAwake_ = true;
  float startLifetime_ = 5;
  float startSpeed_ = 5;
  float startSize_ = 1;
  Color startColor_ = Color::white;
  float gravityModifier_ = 0;
  int maxParticles_ = 1000;
  float shapeAngle_ = 25;
  float shapeRadius_ = 1;
  bool fadeOut_ = false;
  ParticleSystemStopAction stopAction_ = ParticleSystemStopAction::None;
  ParticleSystemSimulationSpace simulationSpace_ = ParticleSystemSimulationSpace::Local;

  bool playing_ = false, paused_ = false, finished_ = false;
  float time_ = 0;
  float pending_ = 0;  ///< Part of a particle owed by the emission rate.
  int64_t emitted_ = 0;
  uint32_t random_ = 0;
};

/// The older way of ending a burst: with `autodestruct`, the object is destroyed once its particle system
/// has thrown out particles and the last of them has died.
class ParticleAnimator : public Component {
 public:
  bool autodestruct = false;
};

}  // namespace engine
