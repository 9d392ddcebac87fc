// The shipped jollivo signs in to the chat stand-in once its player, signed up by phone, is
// home, and a group another player makes with it reaches its home screen's strip of online
// friends and groups. The other player (B) is registered by the test, online on a chat client
// of its own, and acts through the chat stand-in's controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"
#include "sdk/chat/GrpcChatClient.h"

namespace devserver::testing {
namespace {

constexpr const char* kStrip = "QBMain/Home/List/OnlineFriendRow(Clone)/Grid/";

// Whether the dump draws the strip's cell of that entry (each named after its entry's id).
bool Shows(Party& party, const std::string& id) {
  const std::string cell = kStrip + std::string("Online ") + id + "/";
  for (const std::string& line : party.dump(0))
    if (line.starts_with(cell)) return true;
  return false;
}
std::string NameIn(AppProcess& app, const std::string& id) {
  return std::string(app.command(R"({"cmd":"text","path":")" + std::string(kStrip) + "Online " + id + R"(/Name"})")
      ->at("text")
      .asString());
}

TEST(ChatParty, APhonePlayerSignsInToChatAndSeesTheGroupAFriendMadeWithIt) {
  Party party(51, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543210", .userName = "cleo_chat", .displayName = "Cleo Chat"});
  passHomeTutorial(app);
  app.command(untilLog("chat: signed in"));
  const std::optional<std::string> a = party.api().player->PlayerWithPhone("+91 9876543210");
  ASSERT_TRUE(a.has_value());

  // B comes online on a stream of its own and makes a visible group with A.
  const DevicePlayer b = registerDevicePlayer(trustingChannel(party.backend()), "device-b", "");
  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  sdk::chat::GrpcChatClient bChat(trustingChannel(party.backend()));
  bChat.init("app", queue);
  bool bOnline = false;
  bChat.connect(b.id, b.session, [&](const sdk::chat::Result& result, const sdk::chat::User&) { bOnline = result.ok(); });
  ASSERT_TRUE(party.runUntil([&] {
    queue->pump();
    return bOnline;
  }, 600));
  const std::string group = createGroupChat(party, b.id, *a, {.name = "Cleo and B"});

  // Home again shows what the chat now holds; the restarted app signs in as well.
  AppProcess& again = party.restart(0);
  again.command(untilLog("chat: signed in"));
  ASSERT_TRUE(party.runUntil([&] { return Shows(party, group); }, 1800)) << "the group";
  EXPECT_EQ(NameIn(again, group), "Cleo and B");
}

}  // namespace
}  // namespace devserver::testing
