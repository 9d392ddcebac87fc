#pragma once
// A pickup on the field, under one of the spawn manager's anchors: it shows its kind's
// animation and goes 15 s after it was given its kind unless a unit took it first.
//
// Guarantees: an animation name other than "health" or "mana" sets no animation (logged);
// the pickup still goes after 15 s. The object is tagged "Consumable". Main thread.
//
//   pickup->getComponent<HC_Consumable>()->SetConsumable(HC_ConsumableManager::GetConsumableByType(1));
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/anim/SkeletonAnimation.h"

namespace jollivo::lane {

namespace Hornclash {
class Consumable;
}

class HC_Consumable : public engine::Behaviour {
 public:
  static constexpr float kLifeSeconds = 15;
  std::shared_ptr<Hornclash::Consumable> cons;
  engine::Handle<engine::anim::SkeletonAnimation> m_Skeleton;
  std::string sHealth = "health", sMana = "mana";

  void SetConsumable(std::shared_ptr<Hornclash::Consumable> kind);

 protected:
  void Awake() override;
};

}  // namespace jollivo::lane
