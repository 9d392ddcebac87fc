#pragma once
// The quiz's game manager, kept across scene loads. When the quiz hears that the player's data
// on the server is newer than its own (PlayerDataEvents.DataOutOfSync) it pauses the round,
// tells the player with the app's alert and, however the alert closes, reloads the quiz's scene
// through the game loader. Each scene the engine loads it passes on to the quiz 25 frames later
// (Scene.OnSceneLoaded) with the scene's place in the app's build: 1 for the quiz's scene, the
// reload's target, 0 for any other (the build has no in-round scene of index 2).
//
// Guarantees:
// - The first manager made is Instance() and is kept across loads; a later one is neither, but
//   while it is enabled it handles the out-of-date notice as well.
// - PlayerDataOutOfDate holds from the notice until the reload starts; one notice reloads once.
//
//   if (auto manager = GameManager::Instance()) manager->ReloadGame();
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::bekora {

class GameManager : public engine::Behaviour, public vintor::SceneSingleton<GameManager> {
 public:
  static constexpr int kSceneLoadedDelayFrames = 25;
  static constexpr int kReloadSceneIndex = 1, kRoundSceneIndex = 2;
  static constexpr const char* kTitle = "Outdated Data";
  static constexpr const char* kMessage = "Newer data found on server. Reloading Game";

  bool PlayerDataOutOfDate = false;

  void ReloadGame();
  static int BuildIndexOf(const engine::Scene& scene);
  static bool IsGameRunning();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnDataOutOfSync();
  engine::Routine RelaySceneLoaded(int buildIndex);

  common::HubSubscription<> outOfSync_;
  engine::Event<engine::Scene, engine::LoadSceneMode>::Id sceneLoaded_ = 0;
};

}  // namespace jollivo::bekora
