// The whole board game fixture's set-up and tear-down, compiled once for every test that uses
// it; its ways through the game are in WholeGameWalks.cpp.
#include "engine/SourceTree.h"
#include "games/board/tests/whole_game.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/FacadeParts.h"

namespace jollivo::dicequest::testing {

WholeGame::WholeGame() = default;
WholeGame::~WholeGame() = default;

// The base set-up comes first, then the statics are reset, because static values outlive a fixture
// and would carry over from the test before.
void WholeGame::SetUp() {
  GameStandIn::SetUp();
  PlayerProfile::ResetStatics();
  const std::filesystem::path shipped(engine::shippedResources());
  for (const char* file : {"Atlases/Dicequest.json", "Atlases/Dicequest.png", "Atlases/MatchShell.json",
                           "Atlases/MatchShell.png", "Quenbrook/jsons/gameitems.json", "Quenbrook/content/catalogue.json",
                           "R_Dicequest/DailyReward.json", "R_Dicequest/Store.json"}) {
    // The copy doesn't create missing parent folders, so they are made first. It also refuses a
    // target that already exists, so the resources folder must not hold these files yet.
    std::filesystem::create_directories((folders.resources / file).parent_path());
    std::filesystem::copy(shipped / file, folders.resources / file);
  }
  engine::Application::setScreenSize(720, 1280);
  quenbrook::QBConstants::Configure({.CA_CERT_PEM = content.CaPem(), .CONTENT_HOST = content.host.url()});
  vintor::ConfigureHttp({.caCertPem = content.CaPem()});
  quenbrook::AssetContent::Configure({});
  // The code is read from the loader at each call, so it follows whichever item is loaded at that
  // moment.
  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  RemakeMatchManagers();
  calendar.emplace(channel, env);
  // This is a plain pointer into the optional, so TearDown has to clear it before it resets the
  // calendar.
  rewards->calendar = &**calendar;
  quenbrook::PlayerProfile::SetId(me);
  facade = std::make_unique<quenbrook::ShellFacade>(quenbrook::ShellFacadeParts());
  // Both subscriptions capture this fixture. Their tokens are kept so that TearDown can remove
  // them before the fixture dies.
  loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add([this](auto) { ++gamesLoaded; });
  scenes = engine::SceneManager::sceneLoaded().add(
      [this](engine::Scene scene, engine::LoadSceneMode) { sceneNames.push_back(scene.name()); });
  RegisterDicequestScenes();
  // The app's two scenes are reduced to a single object carrying the scene's name, enough for a
  // test to see that the scene was loaded.
  for (const char* scene : {"QBInterim", "QBMain"})
    engine::SceneManager::registerScene(scene, [scene] { engine::GameObject::create(scene); });
}

void WholeGame::TearDown() {
  // A match's end or a calendar call may still be on its way: its reply lands here, not
  // after the queue it posts to is gone.
  EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  // The condition never holds and the time limit is zero, so this call waits for nothing in
  // particular.
  Pump([] { return false; }, std::chrono::milliseconds(0));
  engine::SceneManager::sceneLoaded().remove(scenes);
  quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
  if (auto host = DQ_GameManager::Instance()) engine::destroyImmediate(host->gameObject());
  facade.reset();
  rewards->calendar = nullptr;
  calendar.reset();
  quenbrook::AssetDLCManager::UnloadGameOperations();
  // The reporter was built on the client, so it goes first.
  matchReporter.reset();
  matchClient.reset();
  quenbrook::GameLoader::Reset();
  quenbrook::AssetContent::Configure({});
  quenbrook::QBConstants::Configure({});
  vintor::ConfigureHttp({});
  PlayerProfile::ResetStatics();
  GameStandIn::TearDown();
}

// Safe to call again in mid-test: the reporter is rebuilt on the new client while the old one is
// still alive, and only then does the assignment drop the old client. Assigning first would leave
// the reporter on a destroyed object.
void WholeGame::RemakeMatchManagers() {
  auto client = std::make_unique<quenbrook::QBMatchManager>(channel, env);
  matchReporter.emplace(*client, env);
  matchClient = std::move(client);
}

// Steps first and checks afterwards, so the condition is never tested before a frame has run. With
// a limit of 0 it returns false without a step or a check.
bool WholeGame::PlayUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    engine.step(kFrame);
    if (done()) return true;
  }
  return false;
}

}  // namespace jollivo::dicequest::testing
