/*
 * Emits, moves and retires particles, and applies the stop action once a system has run out. Play
 * and Stop only change state; Simulate does the work of each step in a fixed order: advance the
 * round, spawn what the rate owes, move and age the particles, drop the dead, then check for the
 * end. Spawn is the one way in, for the rate and for direct Emit calls alike. The simulation space
 * decides whether stored positions are in the world or relative to the object.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/detail/render_system.h"

namespace engine {

// Seeds the generator before Play. NextRandom only shifts and xors its state, so a state of 0
// would return 0 forever; the added 1 keeps an ID of 0 from seeding it so.
void ParticleSystem::Awake() {
  // Each system draws its own stream of numbers, so that particles never shift the game's random values.
  random_ = uint32_t(GetInstanceID()) * 2654435761u + 1u;
  if (playOnAwake_) Play();
}

void ParticleSystem::Play() {
  // A paused system goes on from where it was. One that was stopped, or has ended its last round
  // with particles still out, begins a new round.
  if (!playing_ || finished_) time_ = 0;
  playing_ = true;
  paused_ = false;
  finished_ = false;
}

void ParticleSystem::Stop() {
  const bool wasPlaying = playing_;
  playing_ = false;
  paused_ = false;
  finished_ = false;
  pending_ = 0;
  // With no particles left, Simulate would never see the last one die, so the stop action runs
  // here. If some remain, Simulate runs it later. A second Stop does nothing.
  if (wasPlaying && particles_.empty()) Finish();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::NextRandom() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and always
  // below 1.
  return float(random_ >> 8) / float(1u << 24);
}

void ParticleSystem::Spawn() {
  // At the limit the particle is dropped, not owed for later, and does not count as emitted.
  if (int(particles_.size()) >= maxParticles_) return;
  ++emitted_;
  // A direction within the cone around forward, and a start on the disc across it.
  const float spread = Mathf::Deg2Rad * Mathf::Clamp(shapeAngle_, 0.0f, 90.0f);
  const float around = NextRandom() * 2 * Mathf::PI;
  const float tilt = std::sqrt(NextRandom()) * spread;
  // The square root spreads starts evenly over the disc: a quarter of its area lies within half
  // the radius, and a draw of 0.25 gives just that half. Start and direction share one angle, so
  // particles lean outwards from the axis.
  const float where = std::sqrt(NextRandom()) * shapeRadius_;
  const Vector3 across(std::cos(around), std::sin(around), 0);
  Vector3 direction = Vector3(across.x * std::sin(tilt), across.y * std::sin(tilt), std::cos(tilt));
  Vector3 start = across * where;
  Particle particle;
  // The lower limit keeps the fade in Simulate from dividing by zero.
  particle.lifetime = std::max(0.0001f, startLifetime_);
  particle.size = startSize_;
  particle.color = startColor_;
  if (simulationSpace_ == ParticleSystemSimulationSpace::World) {
    particle.position = transform()->TransformPoint(start);
    particle.velocity = transform()->TransformDirection(direction) * startSpeed_;
  } else {
    particle.position = start;
    particle.velocity = direction * startSpeed_;
  }
  particles_.push_back(particle);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace_ == ParticleSystemSimulationSpace::World
             ? particle.position
             : transform()->TransformPoint(particle.position);
}

void ParticleSystem::Simulate(float seconds) {
  if (paused_) return;
  const bool hadParticles = !particles_.empty();
  if (playing_ && !finished_) {
    time_ += seconds;
    if (time_ >= duration_ && !loop_) {
      // The last round emits up to its end, and no further.
      seconds -= time_ - duration_;
      time_ = duration_;
      finished_ = true;
    } else if (duration_ > 0) {
      time_ = std::fmod(time_, duration_);
    }
    // Whole particles come out now and the fraction waits: at 10 a second, a step of 0.25 owes
    // 2.5, so 2 come out and 0.5 carries over.
    pending_ += emissionRate_ * std::max(0.0f, seconds);
    const int count = Mathf::FloorToInt(pending_);
    pending_ -= float(count);
    Emit(count);
  }
  Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier_;
  // Local velocities turn with the object, so gravity is brought into its space at each step to
  // keep pulling down in the world.
  if (simulationSpace_ == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
    if (fadeOut_) {
      // The fade covers the last quarter of life: with a lifetime of 4, it starts at age 3, and at
      // 3.5 the alpha is half.
      const float left = 1 - particle.age / particle.lifetime;
      particle.color.a = startColor_.a * Mathf::Clamp01(left * 4);
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // The flags are cleared first, so the next step does not run the stop action again. The other
  // branch serves stopped systems and plain Emit bursts, and hadParticles limits it to the step in
  // which the last particle dies.
  if (finished_ && particles_.empty()) {
    playing_ = false;
    finished_ = false;
    Finish();
  } else if (!playing_ && hadParticles && particles_.empty()) {
    Finish();
  }
}

void ParticleSystem::Finish() {
  if (stopAction_ == ParticleSystemStopAction::Destroy)
    World::current().Destroy(gameObject().Get());
  else if (stopAction_ == ParticleSystemStopAction::Disable)
    gameObject()->SetActive(false);
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  Bounds box(WorldPosition(particles_[0]), Vector3::zero);
  for (const Particle& particle : particles_) {
    const Vector3 at = WorldPosition(particle);
    // Takes in the particle's size as well as its centre, so the edges of the outermost ones
    // count.
    box.Encapsulate(Bounds(at, Vector3::one * particle.size));
  }
  return box;
}

Ref<Material> ParticleSystem::DefaultMaterial() const {
  return RenderSystem::Of(World::current()).defaultMaterial("Particles/Alpha Blended");
}

}  // namespace engine

ENUM(engine::ParticleSystemStopAction, None, Disable, Destroy);
ENUM(engine::ParticleSystemSimulationSpace, Local, World);
// Entries with two names have no setter: these values follow from Play, Stop, Pause, Clear, Emit
// and Simulate.
COMPONENT(engine::ParticleSystem, BASE(engine::Renderer),
          PROPERTIES((emissionRate, emissionRate, SetEmissionRate), (loop, loop, SetLoop),
                     (duration, duration, SetDuration), (playOnAwake, playOnAwake, SetPlayOnAwake),
                     (startLifetime, startLifetime, SetStartLifetime),
                     (startSpeed, startSpeed, SetStartSpeed), (startSize, startSize, SetStartSize),
                     (startColor, startColor, SetStartColor),
                     (gravityModifier, gravityModifier, SetGravityModifier),
                     (maxParticles, maxParticles, SetMaxParticles), (shapeAngle, shapeAngle, SetShapeAngle),
                     (shapeRadius, shapeRadius, SetShapeRadius), (fadeOut, fadeOut, SetFadeOut),
                     (stopAction, stopAction, SetStopAction),
                     (simulationSpace, simulationSpace, SetSimulationSpace), (isPlaying, isPlaying),
                     (isStopped, isStopped), (isPaused, isPaused), (particleCount, particleCount),
                     (time, time)),
          OPERATIONS(Play, Stop, Pause, Clear, Emit));
COMPONENT(engine::ParticleAnimator, FIELDS(autodestruct));
