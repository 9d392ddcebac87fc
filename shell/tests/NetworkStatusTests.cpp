// Internet reachability every 10 s, and the server ping after game-state changes, against
// the stand-in backend over TLS.
#include <gtest/gtest.h>

#include "platform/events/GameActionManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "platform/tests/PlatformFixture.h"
#include "shell/game/QBGameManager.h"
#include "shell/status/QBServerStatusManager.h"
#include "platform/tests/RecordingAlerts.h"
#include "base/texts/MessageTexts.h"
#include "engine/ExitStatus.h"
#include "engine/Time.h"
#include "framework/RetryBackoff.h"
#include "shell/status/ExitCodes.h"

namespace quenbrook::core::testing {
namespace {

class NetworkStatus : public PlatformTest {
 protected:
  NetworkStatus() {
    QBGameManager::Instance();  // it keeps the game state the ping looks at
    // A backend that answers at once: these tests are about when pings go, not the wire.
    QBServerStatusManager::Instance().SetPing([](auto answer) { answer(true, ""); });
    // The handlers capture this fixture, so their ids are kept for removal in the destructor.
    ids[0] = GameActionManager::NetworkStatusActions::OnDisconnected.add([this] { events.push_back("lost"); });
    ids[1] = GameActionManager::NetworkStatusActions::OnReconnected.add([this] { events.push_back("back"); });
    ids[2] = GameActionManager::NetworkStatusActions::OnServerStatusPing.add(
        [this](bool ok) { events.push_back(ok ? "ping ok" : "ping failed"); });
  }
  ~NetworkStatus() override {
    // Checks and pings are stopped before the handlers go, and SetPing(nullptr) drops a function
    // that may refer to a test's locals.
    QBNetworkStatusManager::Instance().StopStatusCheck();
    QBServerStatusManager::Instance().CancelStatusPing();
    QBServerStatusManager::Instance().SetPing(nullptr);
    GameActionManager::NetworkStatusActions::OnDisconnected.remove(ids[0]);
    GameActionManager::NetworkStatusActions::OnReconnected.remove(ids[1]);
    GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(ids[2]);
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  }
  // Returns the events and empties the list, so each expectation covers what happened since the
  // previous Take().
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  engine::Handle<RecordingAlerts> popups = engine::GameObject::create("Popups")->addComponent<RecordingAlerts>();
  std::vector<std::string> events;
  uint64_t ids[3] = {};
};

TEST_F(NetworkStatus, LosingTheInternetIsToldAtEveryCheckAndItsReturnOnce) {
  engine::Application::setInternetReachability(engine::Reachability::ViaCarrier);
  QBNetworkStatusManager::Init();
  // Just past the first check at 10 s. The checks at 20 and 30 s find no change and stay silent.
  engine.runFor(10.1, 0.1);
  EXPECT_EQ(Take(), std::vector<std::string>{"back"}) << "the first check that finds the internet";
  engine.runFor(20, 0.1);
  EXPECT_TRUE(Take().empty());

  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  // From about 30 s to 65 s, which takes in the checks at 40, 50 and 60 s.
  engine.runFor(35, 0.1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"lost", "lost", "lost"})) << "each check in the 35 s";
  EXPECT_EQ(QBNetworkStatusManager::Instance().ReachabilityStatus, engine::Reachability::NotReachable);
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  engine.runFor(20, 0.1);
  EXPECT_EQ(Take(), std::vector<std::string>{"back"});
}

TEST_F(NetworkStatus, APingFollowsTheLastStateChangeByFiftySecondsAndAFailureOffersTryAgainOrQuit) {
  // A delay of 0 skips the usual wait.
  QBServerStatusManager::CheckServerStatus(0);
  EXPECT_TRUE(RunUntil([&] { return !events.empty(); }, 10));
  EXPECT_EQ(Take(), std::vector<std::string>{"ping ok"});

  GameActionManager::GameStateActions::OnGameStateChanged.raise(QBGameState::Home);
  RunFor(30);
  GameActionManager::GameStateActions::OnGameStateChanged.raise(QBGameState::Home);
  // 79 s after the first change but 49 s after the second. A wait still counting from the first
  // would have ended at 50 s.
  RunFor(49);
  EXPECT_TRUE(Take().empty()) << "the second change restarted the wait";
  EXPECT_TRUE(RunUntil([&] { return !events.empty(); }, 120));
  EXPECT_EQ(Take(), std::vector<std::string>{"ping ok"});

  GameActionManager::GameStateActions::OnGameStateChanged.raise(QBGameState::InGame);
  // Longer than the 50 s wait, so a ping that was merely delayed would show up here.
  RunFor(60);
  EXPECT_TRUE(Take().empty()) << "no ping during a game";

  QBServerStatusManager::Instance().SetPing([](auto answer) { answer(false, "Failed to connect to server!"); });
  GameActionManager::GameStateActions::OnGameStateChanged.raise(QBGameState::Home);
  RunFor(50);
  EXPECT_TRUE(RunUntil([&] { return !events.empty(); }, 600));
  EXPECT_EQ(Take(), std::vector<std::string>{"ping failed"});
  ASSERT_EQ(popups->shown.size(), 1u);
  EXPECT_EQ(popups->shown[0].title, "Alert");
  EXPECT_EQ(popups->shown[0].message, ErrorMessages::GENERIC_ERROR_MESSAGE()) << "the transport's text goes to the log";
  EXPECT_EQ(popups->shown[0].positiveButton, "Try Again");
  EXPECT_EQ(popups->shown[0].negativeButton, "Quit");
  RunFor(1);  // the player reads the popup
  popups->shown[0].onButton(true);
  // Pressing Try Again starts the wait anew, and 49 s is just short of its end.
  RunFor(49);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(RunUntil([&] { return !events.empty(); }, 600));
  EXPECT_EQ(Take(), std::vector<std::string>{"ping failed"}) << "Try Again pings again after the delay";
}

TEST_F(NetworkStatus, TheInternetLostAfterTheBackendAnsweredPingsAtOnceAndTheAlertSaysSo) {
  QBNetworkStatusManager::Init();
  QBServerStatusManager::CheckServerStatus(0);
  EXPECT_TRUE(RunUntil([&] { return !events.empty(); }, 10));
  EXPECT_EQ(Take(), std::vector<std::string>{"ping ok"});
  RunFor(11);
  // Discards the "back" that the first check raised.
  Take();

  QBServerStatusManager::Instance().SetPing([](auto answer) { answer(false, ErrorMessages::NO_INTERNET()); });
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  // Long enough for one check. The loss is raised first and the ping follows from it, hence the
  // order.
  RunFor(11);
  EXPECT_EQ(Take(), (std::vector<std::string>{"lost", "ping failed"})) << "at the check, not 50 s later";
  ASSERT_EQ(popups->shown.size(), 1u);
  // This text reaches the player unchanged, unlike other failure texts, which are replaced by the
  // generic message.
  EXPECT_EQ(popups->shown[0].message, ErrorMessages::NO_INTERNET());
  // Two more checks report the loss, but neither pings nor opens a second alert.
  RunFor(20);
  EXPECT_EQ(Take(), (std::vector<std::string>{"lost", "lost"})) << "told once, until the backend answers again";
  EXPECT_EQ(popups->shown.size(), 1u);
}

TEST_F(NetworkStatus, EachTryAgainAfterAFailedStartUpPingWaitsItsBackOffAndQuitEndsWithTheStartUpStatus) {
  std::vector<double> pings;
  QBServerStatusManager::Instance().SetPing([&](auto answer) {
    // Records when each ping starts; the differences between these times are the waits checked
    // below.
    pings.push_back(engine::Time::realtimeSinceStartup());
    answer(false, "handshake failed: certificate verify failed");
  });
  // Frames without the fixture's pauses for replies: the ping here answers at once.
  auto stepUntil = [&](const std::function<bool()>& done) {
    // Gives up after 3600 frames, or 60 s of engine time, so a popup or ping that never comes
    // fails the test instead of hanging it. Each back-off has to fit into that time.
    for (int frame = 0; frame < 60 * 60 && !done(); ++frame) engine.step(1.0 / 60);
    return done();
  };
  QBServerStatusManager::CheckServerStatus(0);
  constexpr size_t kTries = 10;
  for (size_t shown = 1; shown <= kTries; ++shown) {
    ASSERT_TRUE(stepUntil([&] { return popups->shown.size() == shown; })) << shown;
    EXPECT_EQ(popups->shown.back().message, ErrorMessages::GENERIC_ERROR_MESSAGE());
    engine.step(1.0 / 60);  // the player reads it
    popups->shown.back().onButton(true);
  }
  // Ten presses of Try Again after the first ping make eleven pings, and so ten waits to compare.
  ASSERT_TRUE(stepUntil([&] { return pings.size() == kTries + 1; }));
  // A fresh back-off yields the expected waits in order, so it must step through the same sequence
  // as the one in use.
  vintor::RetryBackoff expected;
  for (size_t i = 1; i < pings.size(); ++i) {
    const double wait = expected.Next();
    EXPECT_GE(pings[i] - pings[i - 1], wait) << "try " << i;
    // The margin of 0.1 s is six frames, which covers the frame spent reading the popup and the
    // rounding to whole frames.
    EXPECT_LT(pings[i] - pings[i - 1], wait + 0.1) << "try " << i;
  }

  // The eleventh ping failed as well, and its popup is the one answered with Quit.
  ASSERT_TRUE(stepUntil([&] { return popups->shown.size() == kTries + 1; }));
  engine.step(1.0 / 60);
  popups->shown.back().onButton(false);
  EXPECT_TRUE(engine::Application::isQuitting());
  // The backend has not answered once since the start, so quitting reports a failed start-up.
  EXPECT_EQ(engine::exitStatus(), ExitCodes::StartUpFailed);
}

}  // namespace
}  // namespace quenbrook::core::testing
