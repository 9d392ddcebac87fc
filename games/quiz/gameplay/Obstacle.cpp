/*
 * Binds a scene object to its obstacle config and adds the roll sound on top of the base motion.
 * Init has to run before the first update, since IsRolling reads false without a config. The
 * height and animation getters feed the manager when it parks or places the obstacle.
 */
#include "games/quiz/gameplay/Obstacle.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {

void Obstacle::Awake() { pWidget = gameObject().getComponent<engine::ui::Widget>(); }

void Obstacle::Init(const std::shared_ptr<ObstacleConfig>& config) {
  obstacleConfig = config;
  // A null config and an unresolved move id both end in the log branch; the widget is still
  // fetched below, so the heights keep working.
  if (std::shared_ptr<MoveConfig> move = config ? config->moveConfig() : nullptr)
    MovingObject::Init(*move);
  else
    engine::logError("Obstacle " + gameObject().name() + ": no move config \"" + (config ? config->MoveConfigId() : "") + "\"");
  pWidget = gameObject().getComponent<engine::ui::Widget>();
  // Kept so that ObstacleAnimationName can still name the roll after the manager has cleared track
  // 0.
  if (gameObject().compareTag(GameConstants::SceneObjectTags::RollingObstacle))
    if (engine::Handle<engine::anim::SkeletonAnimation> skeleton = Skeleton()) animationName = skeleton->currentAnimationName(0);
}

void Obstacle::OnUpdate(float dt, engine::Vector2 moveSpeed) {
  MovingObject::OnUpdate(dt, moveSpeed);
  if (IsRolling() && obstacleSound) PlayObstacleSound();
}

void Obstacle::PlayObstacleSound() {
  if (PlayerProfile::isAnyRollSoundPlaying) return;
  PlayerProfile::isAnyRollSoundPlaying = true;
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(obstacleSound, false);
}

std::string Obstacle::ObstacleAnimationName() const {
  if (!animationName.empty()) return animationName;
  engine::Handle<engine::anim::SkeletonAnimation> skeleton = Skeleton();
  return skeleton ? skeleton->currentAnimationName(0) : std::string();
}

engine::Handle<engine::anim::SkeletonAnimation> Obstacle::Skeleton() const {
  return gameObject().getComponentInChildren<engine::anim::SkeletonAnimation>(true);
}

// A widget 200 high at a vertical scale of 0.5 gives 100; no widget gives 0.
float Obstacle::ScaledHeight() const { return UnscaledHeight() * transform().localScale().y; }

}  // namespace jollivo::bekora
