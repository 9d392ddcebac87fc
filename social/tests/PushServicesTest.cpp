// The push component and the push manager over a push client on the stand-in's hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/PushHub.h"
#include "devserver/tests/LoopbackClient.h"
#include "base/profile/PlayerProfile.h"
#include "platform/events/GameActionManager.h"
#include "shell/tests/ShellTest.h"
#include "social/SocialFirebaseManager.h"
#include "social/SocialPushnotificationManager.h"

namespace quenbrook::testing {
namespace {

// The fixture runs a real push client against a local hub. The component borrows that client, and
// the manager under test works through the component.
class PushServices : public ShellTest {
 protected:
  PushServices() {
    // The services are added before the server starts, and the channel is made after that. start()
    // returns an error text, so an empty one means success.
    api = devserver::addBackendApi(server);
    EXPECT_EQ(server.start(), "");
    push = std::make_unique<sdk::push::PushClient>(sdk::push::PushClientOptions{
        .channel = devserver::testing::trustingChannel(server), .deviceId = "device-1", .dataDir = folders.data});
    firebase.Attach(push.get());
    PushnotificationManager::SetInstance(&pushes);
    // Subscribed before a test calls Init(), so the token announced there is not missed.
    tokenId = core::GameActionManager::SDKActions::OnPushTokenReceived.add([this](const std::string& t) { tokens.push_back(t); });
  }
  // The listener captures this fixture, so it must be gone before the token list is. The manager's
  // instance is a member here and is unset for the same reason.
  ~PushServices() override {
    core::GameActionManager::SDKActions::OnPushTokenReceived.remove(tokenId);
    PushnotificationManager::SetInstance(nullptr);
    PlayerProfile::ClearLocalStorage(true);  // the profile keeps the player beyond the store
  }

  devserver::BackendServer server;
  devserver::BackendApi api;
  // Declared before the component that holds its plain pointer, so it is destroyed after it.
  std::unique_ptr<sdk::push::PushClient> push;
  SocialFirebaseManager firebase;
  SocialPushnotificationManager pushes{firebase};
  std::vector<std::string> tokens;
  uint64_t tokenId = 0;
};

TEST_F(PushServices, TheStartHandsTheTokenOnAndTheTagsNameThePlayer) {
  pushes.SendPushTags();  // no player yet: nothing
  EXPECT_TRUE(push->tags().empty());
  pushes.Init();
  ASSERT_TRUE(firebase.IsMessagingReady());
  EXPECT_EQ(pushes.PushToken().rfind("push-", 0), 0u);
  // The list holds the token exactly once: Init() announces it and does not repeat it.
  EXPECT_EQ(tokens, (std::vector<std::string>{pushes.PushToken()}));

  // Writing the profile's stored text stands for a sign-in, and the next tags take the player's id
  // from it.
  vintor::LocalStorage::Instance()->SetString("PlayerObjectKey", R"({"playerId":"p-1","username":"zed","displayname":"Zed"})");
  pushes.SendPushTags();
  EXPECT_EQ(push->externalUserId(), "p-1");
  EXPECT_EQ(push->tags().at("pid"), "p-1");
  EXPECT_TRUE(push->tags().contains("var"));
}

TEST_F(PushServices, PausedPushesWaitInTheTrayAndComingBackCancelsEveryLocalOne) {
  pushes.Init();
  // It is due ten seconds ahead, so it should still be waiting when the test cancels it.
  push->schedule({.id = "daily", .title = "Come back", .body = "", .dataJson = "{}", .fireAtMs = engine::utcMillis() + 10'000});
  // The pause must come before the send, or the message would meet a running app instead of going
  // to the tray.
  engine.setApplicationPaused(true);
  api.push->Send("p-1", push->token(), R"({"title":"Room ready"})");
  ASSERT_TRUE(RunUntil([&] { return push->tray().size() == 1; }));
  EXPECT_FALSE(log.contains("in the foreground"));
  engine.setApplicationPaused(false);
  // One call has to empty both places: the local notification that has not fired and the pushed
  // one already in the tray.
  pushes.CancelAllNotifications();
  EXPECT_TRUE(push->scheduled().empty());
  EXPECT_TRUE(push->tray().empty());
}

}  // namespace
}  // namespace quenbrook::testing
