/*
 * Keeps the pickup's kind, starts the looping animation named by that kind and schedules the
 * object's removal.
 */
#include "games/lane/match/HC_Consumable.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "games/lane/core/Consumables.h"

namespace jollivo::lane {

void HC_Consumable::Awake() {
  gameObject().setTag("Consumable");
  // A skeleton assigned beforehand is kept.
  if (!m_Skeleton) m_Skeleton = gameObject().getComponentInChildren<engine::anim::SkeletonAnimation>();
}

void HC_Consumable::SetConsumable(std::shared_ptr<Hornclash::Consumable> kind) {
  cons = std::move(kind);
  const std::string name = cons ? cons->AnimationName() : "";
  if (name == sHealth || name == sMana) {
    if (m_Skeleton) {
      m_Skeleton->setAnimation(0, name, true);
      m_Skeleton->timeScale = 1;
    }
  } else {
    engine::logWarning("HC_Consumable: no pickup animation \"" + name + "\"");
  }
  // The countdown starts here, not in Awake, so a pickup without a SetConsumable call has no
  // scheduled end.
  engine::destroy(gameObject(), kLifeSeconds);
}

}  // namespace jollivo::lane
