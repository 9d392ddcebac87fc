#pragma once
// What the runners and their roster read of the obstacles on the track: whether the question's
// obstacle has run out of the screen, the obstacle selected to run, and the play field's calls
// to set them up and step them. The obstacle manager implements it and registers in its Awake;
// none is up until then, and the kill check waits for one.
//
//   if (auto obstacles = ObstacleService::Instance(); obstacles && obstacles->HasObstacleMovedOut()) Conclude();
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/SceneSingleton.h"
#include "games/quiz/gameplay/TrackManager.h"

namespace jollivo::bekora {

class ObstacleService : public engine::Behaviour, public vintor::SceneSingleton<ObstacleService> {
 public:
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }

  virtual bool HasObstacleMovedOut() const { return false; }
  // The obstacle that runs down the wrong lane this question; none before one is chosen.
  virtual engine::Handle<engine::GameObject> pSpawnedItem() const { return {}; }
  virtual void InitObstacles(const Theme& /*theme*/) {}
  // The frame time already scaled by the round.
  virtual void OnUpdate(float /*dt*/, engine::Vector2 /*moveSpeed*/) {}
};

}  // namespace jollivo::bekora
