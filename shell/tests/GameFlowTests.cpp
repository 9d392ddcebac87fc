// The game manager's scene hooks and friend-request poll, and the game loader's way into a
// game and back out through the interim scene.
#include <gtest/gtest.h>

#include <vector>

#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/JsonText.h"
#include "framework/tests/LocalHttpServer.h"
#include "platform/events/GameActionManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/downloads/AssetContent.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "base/profile/PlayerProfile.h"
#include "shell/tests/ShellTest.h"
#include "platform/social/QBRequestManager.h"
#include "shell/game/Interim.h"

namespace quenbrook::testing {
namespace {

using core::GameActionManager;

// Builds a game from the same kind of record the catalogue holds. Only the scene address varies;
// the code is always "dq", which the tests later read back through GameLoader::GameCode.
std::shared_ptr<GameItem> Game(const std::string& address) {
  auto record = vintor::ParseJson(R"({"id":"g1","code":"dq","prod":"Dicequest","assets":[{"addr":")" + address +
                                  R"("}]})")
                    .object();
  return std::make_shared<GameItem>(record);
}

// Stands in for the request service and notes when the platform's friend requests are asked for.
// It uses unscaled time, so the time scale does not distort the intervals, and it never calls the
// completion callback.
struct RecordingRequests : QBRequestManager {
  std::vector<double> fetches;
  void GetRequests(QBRequestType type, const std::string&, const std::string& gameId,
                   std::function<void(bool)>) override {
    if (type == QBRequestType::FRIEND && gameId == "platform") fetches.push_back(engine::Time::unscaledTime());
  }
};

class GameFlow : public ShellTest {
 protected:
  // The request recorder, player id and profile environment are set before the manager is first
  // asked for. The listeners are added before it too, so they are in place for whatever it raises.
  GameFlow() {
    QBRequestManager::SetInstance(&requests);
    PlayerProfile::SetId("p1");
    // Read through the fixture at the time of the call, so a test signs the player in or out just
    // by assigning current.
    env.CurrentPlayer = [this] { return current; };
    setPlayerProfileEnvironment(&env);
    // The scenes are registered with empty builders: loading them raises the scene hooks without
    // any content.
    for (const char* scene : {"QBSplash", "QBMain", "QBGameLoading", "DQ_Main"})
      engine::SceneManager::registerScene(scene, [] {});
    stateId = GameActionManager::GameStateActions::OnGameStateChanged.add(
        [this](QBGameState s) { states.push_back(int(s)); });
    loadedId = GameActionManager::DLCActions::OnGameLoaded.add(
        [this](const std::shared_ptr<GameItem>& item) { loaded.push_back(item); });
    unloadedId = GameActionManager::DLCActions::OnGameUnLoaded.add(
        [this](const std::shared_ptr<GameItem>& item) { unloaded.push_back(item); });
    manager = QBGameManager::Instance();
  }
  // The listeners capture this fixture and the two services are members of it, so they are all
  // detached before the members go away. The time scale is put back because one test sets it to
  // zero.
  ~GameFlow() override {
    GameActionManager::GameStateActions::OnGameStateChanged.remove(stateId);
    GameActionManager::DLCActions::OnGameLoaded.remove(loadedId);
    GameActionManager::DLCActions::OnGameUnLoaded.remove(unloadedId);
    QBRequestManager::SetInstance(nullptr);
    setPlayerProfileEnvironment(nullptr);
    GameLoader::Reset();
    engine::Time::setTimeScale(1);
  }
  // The load takes effect on the next frame, so one step is run before the caller looks at the
  // result.
  void Load(const char* scene) {
    engine::SceneManager::loadScene(scene);
    engine.step(1.0 / 60);
  }

  RecordingRequests requests;
  PlayerProfileEnvironment env;
  std::shared_ptr<core::models::QBPlayerProfile> current;
  // A handle tests false once its object is destroyed, which lets a test check that the manager
  // outlives scene changes.
  engine::Handle<QBGameManager> manager;
  std::vector<int> states;
  std::vector<std::shared_ptr<GameItem>> loaded, unloaded;
  uint64_t stateId = 0, loadedId = 0, unloadedId = 0;
};

TEST_F(GameFlow, EachSceneGivesItsGameStateAndOnlyGameScenesRaiseTheGameEvents) {
  auto item = Game("DQ_Main");
  // Called without callbacks, just to make the item the loader's current game; the game events are
  // expected to carry this same object.
  GameLoader::Download(item, nullptr, nullptr);
  struct Case {
    const char* scene;
    bool signedIn;  // registered, with a current profile
    QBGameState state;
    // The counts are running totals. Entering "DQ_Main" raises loaded to 1, while "QBGameLoading"
    // counts as in game but raises nothing. Going back to "QBMain" raises unloaded to 1.
    size_t loaded, unloaded;  // game events so far
  } cases[] = {
      {"QBSplash", false, QBGameState::Splash, 0, 0},
      {"QBMain", false, QBGameState::Login, 0, 0},
      {"QBMain", true, QBGameState::Home, 0, 0},
      {"QBGameLoading", true, QBGameState::InGame, 0, 0},
      {"DQ_Main", true, QBGameState::InGame, 1, 0},
      {"QBMain", true, QBGameState::Home, 1, 1},
  };
  for (const Case& c : cases) {
    // "QBMain" gives Login without a profile and Home with one, so the profile must be set before
    // the scene loads.
    current = c.signedIn ? std::make_shared<core::models::QBPlayerProfile>() : nullptr;
    Load(c.scene);
    ASSERT_FALSE(states.empty()) << c.scene;
    EXPECT_EQ(states.back(), int(c.state)) << c.scene;
    EXPECT_EQ(QBGameManager::IsInGame(), c.state == QBGameState::InGame) << c.scene;
    EXPECT_EQ(loaded.size(), c.loaded) << c.scene;
    EXPECT_EQ(unloaded.size(), c.unloaded) << c.scene;
  }
  EXPECT_EQ(loaded.front(), item);
  EXPECT_EQ(unloaded.front(), item);
  EXPECT_EQ(QBGameManager::CurrentGameCode(), "Jollivo") << "at home, even after a game";
  EXPECT_TRUE(manager) << "the manager survives the loads";
}

TEST_F(GameFlow, TheFriendRequestPollRunsAfterATenthOfASecondThenEveryFiftyAndIsReArmedOnResume) {
  Load("QBMain");
  const double start = engine::Time::unscaledTime();
  // Calls fall due at about 0.1, 50.1 and 100.1 seconds, which makes three; the fourth would come
  // at 150.1.
  engine.runFor(100.5, 0.05);
  ASSERT_EQ(requests.fetches.size(), 3u);
  // The tolerance is one frame of 0.05 seconds plus a little for rounding, as a call can only run
  // on a frame.
  EXPECT_NEAR(requests.fetches[0] - start, 0.1, 0.051);
  EXPECT_NEAR(requests.fetches[1] - requests.fetches[0], 50, 0.051);
  EXPECT_NEAR(requests.fetches[2] - requests.fetches[1], 50, 0.051);

  requests.fetches.clear();
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  const double resumed = engine::Time::unscaledTime();
  // One second is enough for the new first call but far too short for the next regular one, due
  // some 49 seconds later.
  engine.runFor(1, 0.05);
  ASSERT_EQ(requests.fetches.size(), 1u) << "the resume restarts the 0.1-s first call";
  EXPECT_NEAR(requests.fetches[0] - resumed, 0.1, 0.051);
  EXPECT_TRUE(manager->isPolling);
  manager->CancelPollRequests();
  // Sixty seconds is longer than the interval, so a poll that was still armed would show up as a
  // second fetch.
  engine.runFor(60, 0.5);
  EXPECT_EQ(requests.fetches.size(), 1u);
}

TEST_F(GameFlow, ALowMemoryWarningAsksTheEngineToLetGoOfUnusedResources) {
  Load("QBMain");
  // The engine's count is a running total, so the test compares it before and after the warning.
  const int before = engine::Resources::unloadRequests();
  engine.sendLowMemory();
  EXPECT_EQ(engine::Resources::unloadRequests(), before + 1);
}

TEST_F(GameFlow, UnloadingAGameGoesThroughTheInterimSceneAtNormalSpeedBackToTheMainScene) {
  auto item = Game("DQ_Main");
  GameLoader::Download(item, nullptr, nullptr);
  // Gives the unload something to clear: the deep link must be gone as soon as UnloadGame returns,
  // before a frame runs.
  GameLoader::UpdateDeeplinkData(vintor::ParseJson(R"({"room":"42"})").object());
  Load("DQ_Main");
  // A game may leave time stopped. The way home must still finish, and it must end with the scale
  // back at 1.
  engine::Time::setTimeScale(0);
  int started = 0;
  GameLoader::UnloadGame([&] { ++started; });
  GameLoader::UnloadGame([&] { ++started; });  // while the interim scene is on its way: dropped
  EXPECT_EQ(GameLoader::DeepLinkData(), nullptr);
  engine.step(1.0 / 60);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "QBInterim");
  // The game counts as unloaded on reaching the interim scene, before the main scene is back.
  EXPECT_EQ(unloaded.size(), 1u);
  // Stops a tenth of a second short of the hold and the fade together; the 0.2 seconds run below
  // then pass that point. One start in total also shows that the second UnloadGame was dropped.
  engine.runFor(Interim::kHoldSeconds + Interim::kFadeSeconds - 0.1, 1.0 / 60);
  EXPECT_EQ(started, 0) << "the action waits for the hold and the fade";
  engine.runFor(0.2, 1.0 / 60);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "QBMain");
  EXPECT_EQ(GameLoader::GameCode(), "dq") << "the last game is still the loaded item";
}

TEST_F(GameFlow, WithoutAGameTheLoaderAnswersForTheApp) {
  EXPECT_EQ(GameLoader::GameCode(), "jollivo");
  EXPECT_EQ(GameLoader::GameName(), "Quenbrook");
  EXPECT_FALSE(GameLoader::GameItemId());
  EXPECT_FALSE(GameLoader::IsPlayingFirstTime());
  int raised = 0;
  auto id = GameActionManager::SDKActions::OnDeeplinkInfoUpdated.add([&](const vintor::JsonObjectPtr& data) {
    // Counts only the calls that carry null, so the update with a document adds nothing and the
    // cleared one adds 1.
    raised += data == nullptr;
  });
  GameLoader::UpdateDeeplinkData(vintor::ParseJson(R"({"a":1})").object());
  GameLoader::UpdateDeeplinkData(nullptr);
  // The listener refers to a local variable and must be gone before the test returns.
  GameActionManager::SDKActions::OnDeeplinkInfoUpdated.remove(id);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(GameLoader::DeepLinkData(), nullptr);
}

// The content catalogue lists "DQ_Main" in a bundle that the server does not serve.
class GameDownload : public ShellTest {
 protected:
  GameDownload() {
    // The size of 5120 is known from the catalogue, so a download can start, but "/missing" is not
    // served and the fetch then fails.
    server.serve("/catalogue", 200, R"({"bundles":[{"name":"dicequest","url":")" + server.url("/missing") +
        R"(","size":5120,"md5":"00000000000000000000000000000000","labels":["DQ_Main"],
        "assets":[{"address":"DQ_Main","kind":"scene"}]}]})", "application/json");
    AssetContent::Configure({.catalogue = server.url("/catalogue")});
  }
  // One test takes the device offline, so reachability is put back for the tests that follow.
  ~GameDownload() override {
    AssetDLCManager::UnloadGameOperations();
    GameLoader::Reset();
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  }
  // Runs Download of a game at `address`; the callbacks as text, in order.
  std::vector<std::string> Download(const std::string& address) {
    std::vector<std::string> calls;
    auto status = [](GameLoadStatus s) { return std::to_string(int(s)); };
    GameLoader::Download(
        Game(address), [&](GameLoader::Job job, GameLoadStatus s) { calls.push_back((job ? "start job " : "start ") + status(s)); },
        [&](bool ok, GameLoadStatus s) { calls.push_back((ok ? "done ok " : "done failed ") + status(s)); });
    // Ends at two callbacks or after three seconds. Offline only the start comes, so that case
    // waits out the limit and returns a single entry.
    RunUntil([&] { return calls.size() == 2; }, std::chrono::seconds(3));
    return calls;
  }

  vintor::testing::LocalHttpServer server;
};

TEST_F(GameDownload, TheSizeDecidesBetweenFailedRemoteDownloadAndNoCallForAnOfflineDevice) {
  // No bundle lists this address, so the start comes without a job and the failure follows with
  // the same status value, 2.
  EXPECT_EQ(Download("Nowhere"), (std::vector<std::string>{"start 2", "done failed 2"})) << "an unknown size";
  EXPECT_EQ(Download("DQ_Main"), (std::vector<std::string>{"start job 0", "done failed 0"})) << "the fetch fails";
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  EXPECT_EQ(Download("DQ_Main"), std::vector<std::string>{"start 2"}) << "offline: the start alone";
  // The optional tells an answer of false apart from no answer yet, which a plain bool starting at
  // false could not.
  std::optional<bool> cached;
  GameLoader::IsBundleCached("Nowhere", [&](bool c) { cached = c; });
  RunUntil([&] { return cached.has_value(); });
  EXPECT_EQ(cached, false);
  EXPECT_EQ(GameLoader::GameCode(), "dq");
}

TEST_F(GameDownload, AGameSceneThatCannotLoadAnswersFalseOnceAndAnEmptyAddressAtOnce) {
  std::vector<bool> answers;
  // With an empty address there is no job to wait for: the result is null and the callback has
  // already run with false.
  EXPECT_EQ(GameLoader::LoadGameScene("", [&](bool ok) { answers.push_back(ok); }), nullptr);
  EXPECT_EQ(answers, std::vector<bool>{false});
  GameLoader::Job job = GameLoader::LoadGameScene("DQ_Main", [&](bool ok) { answers.push_back(ok); });
  // The wait below dereferences the job, so the test stops here if none was started.
  ASSERT_TRUE(job);
  // Waits for the job to end as well as for the answer. The frames after it give a second answer
  // the chance to show itself.
  RunUntil([&] { return answers.size() == 2 && !job->IsRunning(); }, std::chrono::seconds(3));
  engine.runFrames(3);
  EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "the bundle is not served: one answer";
}

}  // namespace
}  // namespace quenbrook::testing
