/*
 * Holds the state that the body step integrates, refusing non-finite input so one bad value cannot
 * spread through later steps. Enabled bodies sit in one registry sorted by serial, which gives the
 * step its creation order. Enabling a body also makes the step on first use.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/physics/Bodies.h"

namespace engine {
namespace {

uint64_t lastSerial = 0;

std::vector<Rigidbody*>& registry() {
  static std::vector<Rigidbody*> bodies;
  return bodies;
}

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string describe(const Rigidbody& body, const char* what, Vector3 v) {
  return std::string("Rigidbody of ") + body.gameObject().name() + ": " + what + " (" + std::to_string(v.x) + ", " +
         std::to_string(v.y) + ", " + std::to_string(v.z) + ") is not finite; refused";
}

}  // namespace

Rigidbody::Rigidbody() : serial_(++lastSerial) {}
// A copy gets its own later serial and starts without the original's pending force.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      serial_(++lastSerial),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      velocity_(other.velocity_) {}

void Rigidbody::setMass(float mass) {
  // The negated test also catches NaN.
  if (!(mass > 0) || !std::isfinite(mass)) {
    logError("Rigidbody of " + gameObject().name() + ": mass " + std::to_string(mass) + " is not a finite value above 0; " +
             std::to_string(kMinMass) + " is used");
    mass = kMinMass;
  }
  mass_ = mass;
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic && !kinematic_) velocity_ = {};
  kinematic_ = kinematic;
}

void Rigidbody::setVelocity(Vector3 velocity) {
  if (!finite(velocity)) return logError(describe(*this, "velocity", velocity));
  velocity_ = velocity;
}

void Rigidbody::addForce(Vector3 force) {
  // Checking the sum also catches overflow: 3e38 + 3e38 is infinite, so the earlier total stays.
  const Vector3 sum = force_ + force;
  if (!finite(sum)) return logError(describe(*this, "force", force));
  force_ = sum;
}

void Rigidbody::OnEnable() {
  physics::Bodies::get();
  auto& all = registry();
  // A re-enabled body returns to its creation place: serial 2 goes between 1 and 3.
  all.insert(std::upper_bound(all.begin(), all.end(), serial_, [](uint64_t s, Rigidbody* b) { return s < b->serial_; }),
             this);
}

void Rigidbody::OnDisable() { std::erase(registry(), this); }

const std::vector<Rigidbody*>& Rigidbody::liveBodies() { return registry(); }

}  // namespace engine
