#pragma once
// A behaviour that also hears when a box of its object's body stops touching another body's
// (Bodies.h says when) derives from this beside engine::Behaviour; the step tells it after the
// behaviour's OnCollisionEnter of the same pair has come once.
//
//   class Probe : public engine::Behaviour, public engine::physics::CollisionExitListener {
//     void OnCollisionExit(const engine::Collision& collision) override;
//   };
namespace engine {
struct Collision;
}  // namespace engine

namespace engine::physics {

class CollisionExitListener {
 public:
  virtual ~CollisionExitListener() = default;
  virtual void OnCollisionExit(const Collision& collision) = 0;
};

}  // namespace engine::physics
