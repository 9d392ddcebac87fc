/*
 * Emits particles at even intervals over a cycle and ages them until their lifetime is up.
 * advance() ages and removes the old ones before emitting, so a new particle isn't aged twice in
 * one step. Positions are worked out on demand from origin, velocity and age.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/DrawChanges.h"
#include "engine/Transform.h"

namespace engine::anim {

// Resumes with particles and clock untouched when paused; otherwise restarts from an empty cycle.
void ParticleSystem::play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  clear();
  cycleTime_ = 0;
  emittedThisCycle_ = 0;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::stop(Stop how) {
  emitting_ = false;
  // Lifting the pause lets the remaining particles age out, after which advance() ends playing.
  paused_ = false;
  if (how == Stop::EmittingAndClear) clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::clear() {
  if (!particles_.empty()) DrawChanges::mark();
  particles_.clear();
}

void ParticleSystem::pause() {
  if (playing_) paused_ = true;
}

// Directions turn by the golden angle from one particle to the next: even, and the same
// every run.
void ParticleSystem::emitOne(double age) {
  constexpr double kGoldenAngle = std::numbers::pi * (3 - 2.23606797749979);
  // The count isn't reset by play(), so a restart carries on the sequence of directions.
  const double angle = kGoldenAngle * emittedTotal_++;
  const Transform& t = transform();
  Vector3 direction = t.rotation() * Vector3{float(std::cos(angle)), float(std::sin(angle)), 0};
  particles_.push_back({t.position(), direction * startSpeed, age});
}

void ParticleSystem::advance(float dt) {
  if (!playing_ || paused_) return;
  const double step = dt;
  const bool moved = step > 0 && !particles_.empty();
  const int emittedBefore = emittedTotal_;
  for (Particle& p : particles_) p.age += step;
  std::erase_if(particles_, [&](const Particle& p) { return p.age + kTimeEpsilon >= lifetime; });
  if (emitting_) {
    const double before = cycleTime_;
    cycleTime_ += step;
    const double interval = emissionCount > 0 ? double(duration) / emissionCount : 0;
    // Emission slot i of a cycle is due at i x interval; the first at the cycle's start.
    while (emitting_) {
      if (emittedThisCycle_ < emissionCount) {
        // With a duration of 1 and 4 particles, the slots fall at 0, 0.25, 0.5 and 0.75.
        const double due = emittedThisCycle_ * interval;
        if (due > cycleTime_ + kTimeEpsilon) break;
        // Starts the particle at the age it has gained since its slot: if the clock went from 0.2
        // to 0.3, the slot at 0.25 gives 0.05.
        emitOne(std::max(0.0, cycleTime_ - std::max(due, before)));
        ++emittedThisCycle_;
        continue;
      }
      if (cycleTime_ + kTimeEpsilon < duration) break;
      if (!loop) {
        emitting_ = false;
        break;
      }
      // Subtracting keeps the overshoot: 1.05 in a cycle of 1 leaves 0.05.
      cycleTime_ -= duration;
      emittedThisCycle_ = 0;
      // Subtracting 0 would never bring the clock below the duration, so the loop wouldn't end.
      if (duration <= 0) break;  // one cycle a step at most
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  if (moved || emittedTotal_ != emittedBefore) DrawChanges::mark();
}

std::vector<Vector3> ParticleSystem::particlePositions() const {
  std::vector<Vector3> at;
  at.reserve(particles_.size());
  for (const Particle& p : particles_) at.push_back(p.origin + p.velocity * float(p.age));
  return at;
}

void ParticleSystem::appendDrawItems(std::vector<WorldItem>& out) const {
  if (!rendererEnabled) return;
  const Handle<GameObject> owner = handleOf(gameObject());
  for (const Vector3& at : particlePositions()) {
    WorldItem dot;
    dot.kind = WorldItem::Kind::Dot;
    dot.position = at;
    dot.color = color;
    dot.sortingLayer = sortingLayer;
    dot.sortingOrder = sortingOrder;
    dot.owner = owner;
    out.push_back(std::move(dot));
  }
}

}  // namespace engine::anim
