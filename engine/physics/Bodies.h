#pragma once
// The body step: a small deterministic solver of our own, run once per fixed step (phase 3 in
// Engine.h, in the FixedStep stage, after that step's FixedUpdate of every behaviour). One
// step, in this order:
//  1. FixedUpdate of behaviours, in creation order (the engine's, before this stage): they set
//     velocities and add forces for this step.
//  2. Integration of every live non-kinematic body, in creation order: v += F / m * dt, then
//     position += v * dt (frozen axes kept); the added force is cleared, kinematic bodies' too.
//     Velocities and forces are in the units of the body's parent (the lane's UI units, which
//     the UI root scales alike on every screen), never screen pixels.
//  3. Contacts along world y (the lanes' shared axis): two solid boxes of different bodies that
//     overlap in x and z with positive width and overlap in y are pushed apart along y, the
//     lower one down and the upper one up, each by the other's share of the two masses; the
//     two bodies' groups then move as one, with one velocity along y weighted by mass (an
//     inelastic contact). Pairs go by creation order (bodies, then their boxes), in at most
//     kPasses passes; only those the broad phase (physics/Sweep.h) finds within reach are
//     walked, with the result of walking them all. So opposing pushes settle by force and mass, a team's chain pushes as one,
//     and a kinematic (or y-frozen) body neither moves nor is moved.
//  4. Contact starts: OnCollisionEnter, once per pair of boxes of different bodies (not both
//     kinematic) when they begin touching: overlapping in x and z, apart along y by at most
//     kTouchGap. A touching pair stays touching, whatever its boxes' sizes do, until they are
//     apart by more than kReleaseGap (so a resize or the solver's rounding never starts it
//     again) or no longer overlap in x or z. A box of size 0 on any axis touches nothing. Starts go in
//     pair order, each pair telling its first-made side first; each side's body object is told,
//     and the box's own object when it is another (a child box).
//  5. Contact ends: OnCollisionExit of the behaviours that listen for it (CollisionExit.h),
//     told as the starts are and before them, once per touching pair that stopped touching
//     while both boxes are still there (a disabled, destroyed or zero-sized box ends its
//     contacts silently).
// No gravity or drag: a body keeps its velocity until something sets it. The step's length is
// Time's fixed delta (0.02 s unless set), which both phones of an online match keep.
// Determinism: plain float arithmetic in this fixed order (this file's source is built without
// fused multiply-adds), no threads and no hashed containers, so the same inputs give the same
// positions, bit for bit, on every device. Trigger contacts of bodies' colliders stay
// physics/Contacts.h's. Main thread only; one per engine, made on the first enabled body.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics {

class Bodies {
 public:
  static constexpr int kPasses = 8;
  static constexpr float kTouchGap = 0.01f;
  static constexpr float kReleaseGap = 1.0f;

  // The running engine's bodies, made and joined to its fixed step on first use.
  static Bodies& get();
  static Bodies* current() { return current_; }
  ~Bodies();

  // One step: integration, contacts, contact ends and starts (for the current fixed delta).
  void step();

 private:
  Bodies();
  // A step's working lists, kept from step to step for their capacity, so that a step of as
  // many bodies and contacts as an earlier one allocates nothing.
  struct Scratch;
  // The behaviours of `body`'s object, and of `self`'s when it is a child box, hear `other`
  // start touching (or stop).
  void tell(Collider& self, Rigidbody& body, Collider& other, Rigidbody* otherBody, bool starting);

  std::vector<std::pair<uint64_t, uint64_t>> touching_;  // collider serials, sorted
  std::unique_ptr<Scratch> scratch_;
  static inline Bodies* current_ = nullptr;
};

}  // namespace engine::physics
