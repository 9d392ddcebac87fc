#pragma once
// The quiz scene's play counters: seconds spent while a game runs (`duration`) and the calls
// made while it is over (`gamesPlayed`), both zeroed when the scene starts and again each time
// the game's managers finish initialising while the component is enabled. Nothing reads them
// yet; a caller that ticks them passes the frame's time.
//
//   if (auto tracking = DataTrackingManager::Instance()) tracking->OnUpdate(engine::Time::deltaTime());
// Main thread only.
#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::bekora {

class DataTrackingManager : public engine::Behaviour, public vintor::SceneSingleton<DataTrackingManager> {
 public:
  void Awake() override { RegisterInstance(); }
  void Start() override { Init(); }
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void OnUpdate(float dt);

  float gamesPlayed = 0;
  float duration = 0;  // seconds

 private:
  common::HubSubscription<> managersReady_;
};

}  // namespace jollivo::bekora
