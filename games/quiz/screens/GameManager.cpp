/*
 * Subscribes to the engine's scene loads and to the quiz's out-of-date notice, and turns the
 * notice into a reload of the quiz's scene. A scene load becomes an index that a routine hands to
 * the quiz some frames later. A notice runs from OnDataOutOfSync through the alert's callbacks to
 * ReloadGame. PlayerDataOutOfDate is the state these steps share: the notice sets it and the
 * reload clears it.
 */
#include "games/quiz/screens/GameManager.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "platform/popups/PopupLayer.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {

int GameManager::BuildIndexOf(const engine::Scene& scene) { return scene.name() == kBekoraSceneName ? kReloadSceneIndex : 0; }

bool GameManager::IsGameRunning() { return BuildIndexOf(engine::SceneManager::activeScene()) == kRoundSceneIndex; }

void GameManager::Awake() {
  RegisterInstance();
  // A later manager stops here, before it subscribes to scene loads; otherwise each load would be
  // relayed twice.
  if (Instance() != engine::handleOf(*this)) return;
  gameObject().keepAcrossLoads();
  sceneLoaded_ = engine::SceneManager::sceneLoaded().add([this](engine::Scene scene, engine::LoadSceneMode) {
    startRoutine(RelaySceneLoaded(BuildIndexOf(scene)), "scene loaded");
  });
}

void GameManager::OnEnable() { outOfSync_.Add(BKActionManager::PlayerDataEvents::DataOutOfSync, [this] { OnDataOutOfSync(); }); }

void GameManager::OnDisable() { outOfSync_.Remove(); }

void GameManager::OnDestroy() {
  if (sceneLoaded_) engine::SceneManager::sceneLoaded().remove(sceneLoaded_);
}

engine::Routine GameManager::RelaySceneLoaded(int buildIndex) {
  for (int frame = 0; frame < kSceneLoadedDelayFrames; ++frame) co_await engine::nextFrame();
  BKActionManager::Scene::OnSceneLoaded.raise(buildIndex);
}

void GameManager::OnDataOutOfSync() {
  engine::assertMainThread("GameManager::OnDataOutOfSync");
  if (PlayerDataOutOfDate) return;  // the alert for the first notice is up
  PlayerDataOutOfDate = true;
  if (engine::Handle<Game> game = Game::Instance()) game->PauseGame(true);
  engine::Handle<quenbrook::ui::PopupLayer> popups = quenbrook::ui::PopupLayer::Instance();
  if (!popups) {
    vintor::QBDebug::LogError("the quiz's data is out of date and no alert can say so: it reloads");
    return ReloadGame();
  }
  // Whichever way the alert closes, the game reloads, once.
  auto reload = [manager = engine::handleOf(*this)] {
    // The alert can outlive the manager, so the handle is tested first. ReloadGame clears the
    // flag, so when both callbacks run, the second does nothing.
    if (manager && manager->PlayerDataOutOfDate) manager->ReloadGame();
  };
  popups->ShowDefaultAlert("", kTitle, kMessage, "Ok", "", [reload](bool) { reload(); }, true, false, reload, false);
}

void GameManager::ReloadGame() {
  // Cleared before the load starts, so a notice that comes after it is handled afresh.
  PlayerDataOutOfDate = false;
  vintor::QBDebug::Log("Quiz reloads its scene");
  quenbrook::GameLoader::LoadScene(kBekoraSceneName);
}

}  // namespace jollivo::bekora
