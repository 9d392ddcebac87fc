#pragma once
// One obstacle of the track: a hole that runners fall into or a roller that squashes them,
// built from its obstacle config and moved by its move config while it runs. It does nothing on
// contact: the runners react to its tag ("HoleObstacle" or "RollObstacle") and its name.
//
// Guarantees: Init takes the config, the motion fields of its move config (none when the
// config names no move config: logged, the obstacle stands still) and the object's widget; a
// roller captures the animation its skeleton plays at Init. A roller with a sound plays it on
// its first moving frame of a question, and no roller plays it again until the flag is cleared.
//
//   obstacle->Init(config);
//   obstacle->OnUpdate(dt, moveSpeed);
// Main thread only.
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Handle.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "games/quiz/gameplay/MovingObject.h"
#include "games/quiz/gameplay/ObstacleConfigManager.h"

namespace jollivo::bekora {

// A roll's animation set in the scene for the obstacle object of that name.
struct ObstacleAnimation {
  std::string Name;
  std::string AnimationName;
};

class Obstacle : public Item {
 public:
  std::shared_ptr<engine::AudioClip> obstacleSound;  // set on the template; may be absent
  engine::Handle<engine::ui::Widget> pWidget;

  void Awake() override;
  void Init(const std::shared_ptr<ObstacleConfig>& config);
  void OnUpdate(float dt, engine::Vector2 moveSpeed) override;
  void PlayObstacleSound();

  std::shared_ptr<ObstacleConfig> GetConfig() const { return obstacleConfig; }
  bool IsRolling() const { return obstacleConfig && obstacleConfig->IsRolling(); }
  // The captured animation, else the one the skeleton plays now.
  std::string ObstacleAnimationName() const;
  engine::Handle<engine::anim::SkeletonAnimation> Skeleton() const;
  // The widget's height times the vertical scale; the bare height while unscaled is asked.
  float ScaledHeight() const;
  float UnscaledHeight() const { return pWidget ? static_cast<float>(pWidget->height()) : 0.f; }

 private:
  std::shared_ptr<ObstacleConfig> obstacleConfig;
  std::string animationName;
};

}  // namespace jollivo::bekora
