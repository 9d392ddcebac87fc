#pragma once
// Trigger contacts: which colliders touch, told to the behaviours on their objects as
// OnTriggerEnter, OnTriggerStay and OnTriggerExit (OnTriggerEnter2D... for 2D colliders).
// Nothing here has a body: objects are moved by transforms, tweens, drags and animations, and
// their shapes are tested once per frame, in the contact phase (10 in Engine.h), after late
// update and animation, so a contact sees every move of the frame. A move made inside a handler
// counts in the next frame's test.
//
// Which pairs touch (shapes and the shared-edge rule: physics/Shapes.h):
// - Two worlds that never meet: 2D colliders (boxes and circles) with 2D ones, 3D boxes with
//   3D boxes.
// - Only colliders enabled on active objects, never two of the same object, at least one of
//   the two a trigger, and in 2D only layer pairs that Physics2D's matrix does not ignore (the
//   matrix is 2D physics'; 3D boxes meet on every pair of layers).
// - The test is discrete: a collider that crosses another completely between two frames
//   without overlapping it at the end of either misses it. The games' glides move a few units
//   a frame, far below any trigger's size, so no sweep is made.
//
// What is told:
// - Enter in the first frame a pair touches, stay in each later frame while it does, exit in
//   the first frame it does not: apart, or either side disabled, deactivated or destroyed.
//   Both sides are told, each with the other collider, except a destroyed side.
// - In the order the pairs were made (pairs made in one frame: by the first-made collider of
//   each, then the other), each pair telling its first-made side first; on one object, its
//   behaviours in the order they were added (disabled ones too: the collider decides).
// - Every side is checked again before its call, so a handler may disable, deactivate or
//   destroy either side: a side destroyed meanwhile is told nothing more, and its partner
//   gets its exit at the end of the same phase; a disable counts in the next frame's test.
//
// Time: contacts hold at time scale 0, as the fixed steps do. The phase is skipped in frames
// with no game time, and what changed meanwhile (a collider disabled in a pause) is told in the
// first frame with game time again. One exception: a collider that is freed before a contact
// phase could see it go (destroyed at time scale 0, after the phase, or by a scene unload)
// tells its partners' exits as it goes, while it can still be read.
//
// Main thread only; one per engine, made on the first enabled collider.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;

namespace physics {

class Contacts {
 public:
  // The running engine's contacts, made and joined to its contact phase on first use.
  static Contacts& get();
  static Contacts* current() { return current_; }
  ~Contacts();

  // One contact phase.
  void step();
  // A collider is being destroyed: its partners' exits now (not in teardown), then it is
  // forgotten.
  void release(Collider& collider);
  // Forgets a collider without telling anyone (its memory is going).
  void forget(const Collider& collider);

 private:
  Contacts();
  // A phase's working lists, kept from phase to phase for their capacity.
  struct Scratch;
  enum class Event : uint8_t { Enter, Stay, Exit };
  struct Pair {
    Collider* first;  // made first
    Collider* second;
  };
  struct Call {
    Pair pair;
    Event event;
  };
  void tell(const std::vector<Call>& calls);
  void tellSide(Collider& self, Collider& other, Event event);
  void closeDestroyed();

  std::vector<Pair> pairs_;  // touching, in the order made; never holds a freed collider
  std::unique_ptr<Scratch> scratch_;
  static inline Contacts* current_ = nullptr;
};

}  // namespace physics
}  // namespace engine
