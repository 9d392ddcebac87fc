// A stand-alone card game's push set-up, on the app's push client against the backend
// stand-in's push hub: the start with the game's push id, the token handed to the attribution
// service, a push opened from the tray counted as the session's source; inside the platform
// app the card game starts nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "devserver/api/PushHub.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameConfig.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "sdk/push/PushClient.h"
#include "shell/analytics/AnalyticsSDKs.h"
#include "social/SocialFirebaseManager.h"

namespace jollivo::cards::testing {
namespace {

constexpr const char* kPushKey = "5b0c3f9e-1d2a-4c8b-9e7f-0a1b2c3d4e5f";

// The objects here point at each other without owning: the manager is attached to the push
// client's raw pointer, and the global instance is the manager's raw pointer. SetUp builds them
// from the client outwards, and TearDown must let go in the opposite order.
class StandAlonePush : public CardScene {
 protected:
  void SetUp() override {
    CardScene::SetUp();
    vintor::analytics::AnalyticsSDKs::Install({.attribution = attribution});
    push = std::make_unique<sdk::push::PushClient>(
        sdk::push::PushClientOptions{.channel = channel, .deviceId = "device-a", .dataDir = folders.data});
    firebase = std::make_unique<quenbrook::SocialFirebaseManager>();
    firebase->Attach(push.get());
    quenbrook::QBFirebaseManager::SetInstance(firebase.get());
    Tullimo::GameConfig::Settings keys;
    keys.OneSignalKey = kPushKey;
    Tullimo::GameConfig::Configure(keys);
    // A known start value, so that the test can tell an opened push from one that merely arrived.
    AnalyticsEvents::sess_src = "launcher";
  }
  void TearDown() override {
    CardScene::TearDown();
    // The global pointer is cleared before the manager it names is destroyed, and the manager goes
    // before the client it was attached to.
    quenbrook::QBFirebaseManager::SetInstance(nullptr);
    firebase.reset();
    push.reset();
    Tullimo::GameConfig::Configure({});
    vintor::analytics::AnalyticsSDKs::Install({});
  }
  std::vector<std::string> TokensGiven() const {
    std::vector<std::string> tokens;
    // A record's text starts with the name of the call, so the prefix picks the token hand-overs
    // out of everything else the service was told.
    for (const auto& record : attribution->recorded())
      if (sdk::recording::toText(record).starts_with("setPushToken")) tokens.push_back(sdk::recording::toText(record));
    return tokens;
  }
  // Real time, bounded: the push stream has a thread of its own.
  bool RunUntil(const std::function<bool()>& done) {
    // Each poll steps one frame before it asks, so work that the push thread leaves for the game's
    // frame gets its turn.
    return Pump([&] {
      engine.step(kFrame);
      return done();
    });
  }

  std::shared_ptr<sdk::attribution::RecordingAttribution> attribution =
      std::make_shared<sdk::attribution::RecordingAttribution>();
  std::unique_ptr<sdk::push::PushClient> push;
  std::unique_ptr<quenbrook::SocialFirebaseManager> firebase;
};

TEST_F(StandAlonePush, AStandAloneStartSetsPushUpHandsItsTokenOnAndAnOpenedPushIsTheSessionsSource) {
  // This must precede Open, because the push set-up belongs to the game's start. The other test
  // leaves this call out, and that alone makes it the platform case.
  Identify(kStandAlone);
  Open(GameSplitter::kBluffScene);
  ASSERT_TRUE(firebase->IsMessagingReady());
  ASSERT_FALSE(push->token().empty());
  EXPECT_FALSE(TokensGiven().empty()) << "the device's token reached the attribution service";
  EXPECT_FALSE(Logged(kPushKey)) << "the push id is a setting, never logged";

  engine.setApplicationPaused(true);
  api.push->Send("p-1", push->token(), R"({"title":"Your turn","data":{"room":"<b>x</b>"}})");
  ASSERT_TRUE(RunUntil([&] { return push->tray().size() == 1; }));
  EXPECT_EQ(AnalyticsEvents::sess_src, "launcher") << "a push that is not opened changes nothing";
  ASSERT_TRUE(push->openFromTray(push->tray().front().id));
  // A time-out is not judged here; the comparison below then fails and prints the value that was
  // found.
  RunUntil([&] { return AnalyticsEvents::sess_src != "launcher"; });
  EXPECT_EQ(AnalyticsEvents::sess_src, "push_notif");
}

TEST_F(StandAlonePush, InsideThePlatformAppTheCardGameStartsNoPush) {
  Open(GameSplitter::kBluffScene);
  EXPECT_FALSE(firebase->IsMessagingReady());
  EXPECT_TRUE(push->token().empty());
  EXPECT_TRUE(TokensGiven().empty());
}

}  // namespace
}  // namespace jollivo::cards::testing
