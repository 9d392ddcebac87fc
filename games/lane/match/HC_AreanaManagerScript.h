#pragma once
// The match scene holds the decorations of all three arenas: at its start this shows the
// current arena's set, hides the others, brings the late objects in a few seconds later and
// dresses the six tower figures with the arena's tower skeletons.
//
// Guarantees: an arena index outside 0 to 2 shows no decorations and leaves the towers as the
// scene made them; a tower skeleton that does not load leaves only that figure as it was.
//
//   arena->listAreana1Objects = {trees};   // in arena order, and the six figures
//
// Main thread.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"

namespace jollivo::lane {

class HC_AreanaManagerScript : public engine::Behaviour {
 public:
  static constexpr double kLateRevealOnlineSeconds = 5;
  static constexpr double kLateRevealSeconds = 8;
  static constexpr int kAreanaCount = 3;
  // The picture a dressed tower's own sprite shows: nothing, the figure draws the tower.
  static constexpr const char* kUndrawnTower = "HC_Clear";

  engine::Handle<engine::anim::SkeletonAnimation> m_RedTowerLeft, m_RedTowerCenter, m_RedTowerRight;
  engine::Handle<engine::anim::SkeletonAnimation> m_BlueTowerLeft, m_BlueTowerCenter, m_BlueTowerRight;
  std::array<std::vector<engine::Handle<engine::GameObject>>, kAreanaCount> listAreanaObjects;
  // Shown at scale 1 at once when their time comes; the scene starts them at scale 0.
  std::vector<engine::Handle<engine::GameObject>> listLateObjects;
  std::string sIdleLeft = "tower_idle_l", sIdleCenter = "tower_idle_m", sIdleRight = "tower_idle_r";

 protected:
  void Start() override;

 private:
  engine::Routine RevealLateObjects(double seconds);
  engine::Routine DressTower(engine::Handle<engine::anim::SkeletonAnimation> figure, std::string dataId,
                             std::string idle);
};

}  // namespace jollivo::lane
