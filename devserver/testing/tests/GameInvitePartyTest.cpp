// A game invite in the shipped jollivo, from the post in a chat to the game's result: two
// players signed up by phone share a group chat; the first posts an invite to the lobby test
// game there, the second accepts it, the first starts the game, and both play it in the same
// room to the same result, which the creator posts into the lobby before closing it. The
// players act through the control channel's lobby actions, as the chat window's invite bubble
// and lobby bar take them. The test game is listed only in the catalogue this test serves,
// its bundle only in the content catalogue it names. A wire player (C) in the lobby group
// hears what is posted there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/api/ConfigService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LobbyTestGame.h"
#include "devserver/tests/LoopbackClient.h"
#include "framework/JsonText.h"
#include "sdk/chat/GrpcChatClient.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

constexpr const char* kGame = kLobbyTestGame;

// The first log line of the player holding `marker`, "" while none does.
std::string Logged(AppProcess& app, const std::string& marker) {
  const vintor::JsonObjectPtr reply = app.command(R"({"cmd":"log"})");
  for (const vintor::JsonValue& line : *reply->at("lines").array())
    if (line.asString().find(marker) != std::string::npos) return line.asString();
  return "";
}
// What follows the marker in that line.
std::string After(const std::string& line, const std::string& marker) {
  const size_t at = line.find(marker);
  return at == std::string::npos ? "" : line.substr(at + marker.size());
}

struct Heard {
  std::string customType, text;
};

TEST(GameInviteParty, AnInviteAcceptedAndStartedIsPlayedToOneResultOnBothDevicesThenPostedAndClosed) {
  Party party(84, {.players = 2,
                   .args = [](int) { return LobbyTestContentArgs(); },
                   .beforePlayers = [](BackendApi& api) { api.config->Put("gameitems", "1.2", CatalogueWithLobbyTestGame()); },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  signUpByPhone(party, 0, {.digits = "9876500001", .userName = "tia_host", .displayName = "Tia Host"});
  passHomeTutorial(a);
  signUpByPhone(party, 1, {.digits = "9876500002", .userName = "ben_guest", .displayName = "Ben Guest"});
  passHomeTutorial(b);
  party.act(0, untilLog("chat: signed in"));
  party.act(1, untilLog("chat: signed in"));
  const std::string aId = party.api().player->PlayerWithPhone("+91 9876500001").value_or("");
  const std::string bId = party.api().player->PlayerWithPhone("+91 9876500002").value_or("");
  ASSERT_FALSE(aId.empty());
  ASSERT_FALSE(bId.empty());
  const std::string chat = groupChat(party, aId, bId, "Tia and Ben");
  ASSERT_FALSE(chat.empty());

  // C is online on a chat client of its own.
  const DevicePlayer c = registerDevicePlayer(trustingChannel(party.backend()), "device-c", "");
  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  sdk::chat::GrpcChatClient cChat(trustingChannel(party.backend()));
  cChat.init("app", queue);
  std::vector<Heard> heard;
  sdk::chat::ChannelListener listener;
  listener.onMessageReceived = [&](const sdk::chat::GroupChannel&, const sdk::chat::UserMessage& m) {
    heard.push_back({m.customType, m.text});
  };
  cChat.addChannelListener("lobby", listener);
  bool cOnline = false;
  cChat.connect(c.id, c.session, [&](const sdk::chat::Result& result, const sdk::chat::User&) { cOnline = result.ok(); });
  ASSERT_TRUE(party.runUntil([&] {
    queue->pump();
    return cOnline;
  }, 600));

  party.act(0, R"({"cmd":"lobby","action":"invite","conversation":")" + chat + R"(","game":")" + kGame +
                   R"(","mode":4,"duration":120,"min":2,"max":2})");
  ASSERT_TRUE(party.runUntil([&] { return !Logged(a, "lobby: invite ").empty(); }, 600));
  const std::string posted = After(Logged(a, "lobby: invite "), "lobby: invite ");
  ASSERT_TRUE(posted.ends_with(" posted")) << posted;
  const std::string invite = posted.substr(0, posted.size() - std::string(" posted").size());
  // The lobby is the invite's hidden group, its access code the chat's id.
  wire::Request join;
  join.mutable_join()->set_url(invite);
  join.mutable_join()->set_accesscode(chat);
  ASSERT_EQ(party.api().chat->act(c.id, join).code(), wire::OK);

  party.act(1, R"({"cmd":"lobby","action":"accept","conversation":")" + chat + R"(","invite":")" + invite + R"("})");
  ASSERT_TRUE(party.runUntil([&] { return !Logged(b, "lobby: accept answered").empty(); }, 600));
  EXPECT_EQ(After(Logged(b, "lobby: accept answered"), "lobby: accept answered "), "true");
  wire::Request get;
  get.mutable_get()->set_url(invite);
  ASSERT_TRUE(party.runUntil(
      [&] { return party.api().chat->act(c.id, get).channel().data().find(bId + "^0") != std::string::npos; }, 600))
      << "the creator writes the accepted player into the lobby";

  party.act(0, R"({"cmd":"lobby","action":"start"})");
  ASSERT_TRUE(party.runUntil(
      [&] {
        queue->pump();
        return !Logged(a, "lobby test: result").empty() && !Logged(b, "lobby test: result").empty();
      },
      3600));
  const std::string result = After(Logged(a, "lobby test: result "), "lobby test: result ");
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(After(Logged(b, "lobby test: result "), "lobby test: result "), result) << "one room, one result";
  EXPECT_EQ(b.command(R"({"cmd":"text","path":"LobbyTest_Game/Result"})")->at("text").asString(), result);

  // The creator posts the result into the lobby, then closes it.
  ASSERT_TRUE(party.runUntil(
      [&] {
        queue->pump();
        return party.api().chat->act(c.id, get).code() != wire::OK;
      },
      600))
      << "the lobby group is deleted";
  std::vector<std::string> lobbyPosts;
  for (const Heard& h : heard) lobbyPosts.push_back(h.customType + " " + h.text);
  EXPECT_NE(std::find(lobbyPosts.begin(), lobbyPosts.end(), "gamestart "), lobbyPosts.end());
  const std::string end = "gameend " + chat + "|" + invite + "|" + result + "|gameend";
  EXPECT_EQ(std::count(lobbyPosts.begin(), lobbyPosts.end(), end), 1) << ::testing::PrintToString(lobbyPosts);
  // The invite in the chat says the game has ended.
  wire::Request around;
  around.mutable_around()->set_url(chat);
  around.mutable_around()->set_atms(0);
  around.mutable_around()->set_prevlimit(0);
  around.mutable_around()->set_nextlimit(20);
  std::string record;
  const wire::Reply messages = party.api().chat->act(bId, around);
  for (const wire::Message& m : messages.messages())
    if (std::to_string(m.messageid()) == invite) record = m.data();
  EXPECT_NE(record.find(R"("invstatus":"3")"), std::string::npos) << record;
  cChat.removeChannelListener("lobby");
}

}  // namespace
}  // namespace devserver::testing
