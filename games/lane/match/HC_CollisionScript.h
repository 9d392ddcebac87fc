#pragma once
// A diagnostic that may sit on any collider object: each contact of the object's boxes (a
// body's touch or a trigger's overlap) writes the other object's name to the error log when it
// starts and when it ends. Nothing else. Main thread.
//
//   unit->addComponent<HC_CollisionScript>();   // "contact starts: Red3" ... "contact ends: Red3"
#include "engine/Behaviour.h"
#include "engine/physics/CollisionExit.h"

namespace jollivo::lane {

class HC_CollisionScript : public engine::Behaviour, public engine::physics::CollisionExitListener {
 public:
  void OnCollisionExit(const engine::Collision& collision) override;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace jollivo::lane
