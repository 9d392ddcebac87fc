// The binary serves the voice hub on its backend port: tokens its Audio service issues put two
// engines, each on a connection of its own, in one channel where they see each other.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/voice/HubEngine.h"

namespace devserver {
namespace {

// Keyed by uid, so a repeated notice about one player overwrites its entry and the map's size
// counts distinct players.
struct Seen : sdk::voice::IHandler {
  void OnJoined(const std::string& channel, uint32_t, int) override { joined = channel; }
  void OnUserInfo(uint32_t uid, const sdk::voice::UserInfo& info) override { accounts[uid] = info.account; }
  std::string joined;
  std::map<uint32_t, std::string> accounts;
};

TEST(VoiceHubBinary, ATokenFromTheBinarysAudioServiceJoinsTwoEnginesInOneChannel) {
  testing::RunningDevserver devserver({"--seed", "7"});
  ASSERT_TRUE(devserver.serving());
  const std::shared_ptr<grpc::Channel> channel = devserver.channel();
  testing::DevicePlayer ann = testing::registerDevicePlayer(channel, "device-ann", "");
  testing::DevicePlayer bob = testing::registerDevicePlayer(channel, "device-bob", "");
  // Group and call are opened as "group_channel_group-7", while the token and the join below name
  // the voice channel "group-7".
  ASSERT_TRUE(testing::groupAs(channel, ann, "group_channel_group-7", {bob.id}));
  ASSERT_TRUE(testing::startCallAs(channel, ann, "group_channel_group-7", "{}"));

  struct Player {
    testing::DevicePlayer who;
    std::unique_ptr<sdk::voice::IEngine> engine;
    Seen seen;
  };
  Player players[2] = {{ann, nullptr, {}}, {bob, nullptr, {}}};
  for (Player& player : players) {
    sdk::voice::HubEngineFactory factory(
        {.channel = devserver.newChannel(), .session = [session = player.who.session] { return session; }});
    player.engine = factory.Make("app");
    player.engine->AddHandler(player.seen);
    // Registration comes before the join: the hub answers a join from a stream without an account
    // with kNotReady, and it checks the token against the registered account.
    ASSERT_EQ(player.engine->RegisterAccount("app", player.who.id), sdk::voice::kOk);
    const std::string token = testing::voiceTokenAs(channel, player.who, "group-7");
    ASSERT_FALSE(token.empty());
    ASSERT_EQ(player.engine->Join(token, "group-7", player.who.id), sdk::voice::kOk);
  }
  // One account each, not two: an engine gets the other player's info but none about itself. Bob,
  // joining second, learns of Ann from the events after his join's reply, and Ann learns of Bob
  // from the hub's broadcast.
  auto seeEachOther = [&] {
    return players[0].seen.accounts.size() == 1 && players[1].seen.accounts.size() == 1;
  };
  // Polling goes on until both sides have their notice or kCallLimit has passed, so a lost event
  // ends in the assertion below and not in a hang.
  for (auto until = std::chrono::steady_clock::now() + testing::kCallLimit;
       !seeEachOther() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (Player& player : players) player.engine->Poll();
  }
  ASSERT_TRUE(seeEachOther());
  EXPECT_EQ(players[0].seen.joined, "group-7");
  EXPECT_EQ(players[1].seen.joined, "group-7");
  EXPECT_EQ(players[0].seen.accounts.begin()->second, bob.id);
  EXPECT_EQ(players[1].seen.accounts.begin()->second, ann.id);
  // In Player, seen is declared after engine and so is destroyed first; the engine has to let go
  // of the handler before that.
  for (Player& player : players) player.engine->RemoveHandler(player.seen);
}

}  // namespace
}  // namespace devserver
