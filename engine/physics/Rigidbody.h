#pragma once
// Bodies: what the fixed step moves and what pushes against what (physics/Bodies.h runs the step).
// A body moves its object; its solid boxes are the non-trigger 3D box colliders on its object
// and on the object's descendants that have no body of their own. No gravity, drag, friction,
// restitution or rotation: a body moves only by its velocity, its added forces and its contacts.
//
// Guarantees:
// - addForce adds to the force of the coming step only; that step uses it and clears it.
//   Setting the velocity keeps it.
// - A kinematic body is neither integrated nor moved by contacts, and still touches: it holds
//   what pushes into it. Becoming kinematic drops its velocity.
// - A mass of 0 or below (or not finite) becomes kMinMass, logged; a force or velocity that is not
//   finite is refused with a logged error, and the body keeps its last finite state.
// Velocities and forces are in the units of the body's parent (the lanes' UI units), never
// screen pixels; bodies that meet share a parent's scale.
// Main thread only.
//
//   auto body = bull->addComponent<Rigidbody>();
//   body->setMass(60);
//   void FixedUpdate() override { body->addForce({0, 10 * force, 0}); body->setVelocity({}); }
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
namespace physics {
class Bodies;
}

// A contact start as the behaviours of a body's object hear it: the other side's collider, its
// object (a child box's own object, so the unit can tell its sensing boxes apart) and body.
struct Collision {
  Collider& collider;
  GameObject& gameObject;
  Rigidbody* rigidbody;
  const std::string& name() const { return gameObject.name(); }
  const std::string& tag() const { return gameObject.tag(); }
};

class Rigidbody : public Behaviour {
 public:
  enum Constraint : uint8_t { FreezePositionX = 1, FreezePositionY = 2, FreezePositionZ = 4 };
  // What a mass of 0 or below becomes: light enough to be pushed by anything, finite.
  static constexpr float kMinMass = 1e-3f;

  Rigidbody();
  Rigidbody(const Rigidbody& other);

  float mass() const { return mass_; }
  void setMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 velocity);
  void addForce(Vector3 force);
  Vector3 pendingForce() const { return force_; }
  // Frozen position axes (Constraint flags): the step leaves them as they are.
  uint8_t constraints() const { return constraints_; }
  void setConstraints(uint8_t constraints) { constraints_ = constraints; }

  uint64_t serial() const { return serial_; }
  // Every live body, in the order made.
  static const std::vector<Rigidbody*>& liveBodies();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics::Bodies;

  uint64_t serial_;
  float mass_ = 1;
  bool kinematic_ = false;
  uint8_t constraints_ = 0;
  Vector3 velocity_;
  Vector3 force_;
};

}  // namespace engine
