// A game invite in the shipped jollivo, from the post in a chat to the game's result: two
// players signed up by phone share a group chat; the first posts an invite to the lobby test
// game there, the second accepts it, the first starts the game, and both play it in the same
// room to the same result, which the creator posts into the lobby before closing it. The
// players act through the control channel's lobby actions, as the chat window's invite bubble
// and lobby bar take them. The test game is listed only in the catalogue this test serves,
// its bundle only in the content catalogue it names. A wire player (C) in the lobby group
// hears what is posted there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    if (line.asString().find(marker) != std::string::npos) return std::string(line.asString());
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

// The invite's id, from the creator's log line "lobby: invite <id> posted", once it is there.
std::string PostedInvite(Party& party, const std::function<void()>& eachFrame = [] {}) {
  AppProcess& a = party.player(0);
  EXPECT_TRUE(party.runUntil([&] {
    eachFrame();
    return !Logged(a, "lobby: invite ").empty();
  }, 600));
  const std::string posted = After(Logged(a, "lobby: invite "), "lobby: invite ");
  EXPECT_TRUE(posted.ends_with(" posted")) << posted;
  return posted.ends_with(" posted") ? posted.substr(0, posted.size() - std::string(" posted").size()) : "";
}

// Tia (player 0) and Ben (player 1) of the lobby test game's catalogue and content, signed up
// by phone, past home's tutorial, signed in to the chat and sharing a group chat.
class GameInviteParty : public ::testing::Test {
 protected:
  void SetUp() override {
    signUpByPhone(party, 0, {.digits = "9876500001", .userName = "tia_host", .displayName = "Tia Host"});
    passHomeTutorial(a);
    signUpByPhone(party, 1, {.digits = "9876500002", .userName = "ben_guest", .displayName = "Ben Guest"});
    passHomeTutorial(b);
    party.act(0, untilLog("chat: signed in"));
    party.act(1, untilLog("chat: signed in"));
    aId = party.api().player->PlayerWithPhone("+91 9876500001").value_or("");
    bId = party.api().player->PlayerWithPhone("+91 9876500002").value_or("");
    ASSERT_FALSE(aId.empty());
    ASSERT_FALSE(bId.empty());
    chat = createGroupChat(party, aId, bId, {.name = "Tia and Ben"});
  }

  Party party{84, {.players = 2,
                   .args = [](int) { return LobbyTestContentArgs(); },
                   .beforePlayers = [](BackendApi& api) { api.config->Put("gameitems", "1.2", CatalogueWithLobbyTestGame()); },
                   .prepare = drawDefaultOnboarding,
                   .content = true}};
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  std::string aId, bId, chat;
};

TEST_F(GameInviteParty, AnInviteAcceptedAndStartedIsPlayedToOneResultOnBothDevicesThenPostedAndClosed) {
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
  const std::string invite = PostedInvite(party);
  ASSERT_FALSE(invite.empty());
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

// A stranger, in none of their chats, on a chat client of its own: in every frame while Tia's
// invite is posted, accepted and started it sends a message in a channel of its own, makes a
// channel, and makes one under the id after its own last message's (where a lobby named by
// a counter would be). The lobby forms and starts as it does alone, its maker is Tia, and the
// game is played to one result on both devices; the stranger was served meanwhile, within its
// share of channels, and none of its channels is the lobby.
TEST_F(GameInviteParty, AnInvitesLobbyFormsAndStartsWhileAStrangerSendsMessagesAndMakesChannels) {
  std::string own;                 // the stranger's first channel, where it talks
  std::vector<std::string> made;   // every channel it was given
  size_t sent = 0, refused = 0;
  int64_t lastId = 0;
  int frame = 0;
  bool online = false;
  const DevicePlayer stranger = registerDevicePlayer(trustingChannel(party.backend()), "device-stranger", "");
  auto queue = std::make_shared<sdk::chat::DeliveryQueue>();
  sdk::chat::GrpcChatClient client(trustingChannel(party.backend()));
  client.init("app", queue);
  client.connect(stranger.id, stranger.session, [&](const sdk::chat::Result& r, const sdk::chat::User&) { online = r.ok(); });
  ASSERT_TRUE(party.runUntil([&] {
    queue->pump();
    return online;
  }, 600));
  auto madeOne = [&](const sdk::chat::Result& r, const sdk::chat::GroupChannel& c) {
    if (!r.ok()) return void(++refused);
    made.push_back(c.url);
    if (own.empty()) own = c.url;
  };
  auto noise = [&] {
    queue->pump();
    const std::string n = std::to_string(++frame);
    if (!own.empty())
      client.sendUserMessage(own, "noise " + n, "", "", [&](const sdk::chat::Result& r, const sdk::chat::UserMessage& m) {
        if (!r.ok()) return;
        ++sent;
        lastId = std::max(lastId, m.messageId);
      });
    sdk::chat::GroupChannelParams channel;
    channel.name = "stranger " + n;
    client.createChannel(channel, madeOne);
    if (!lastId) return;
    channel.url = std::to_string(lastId + 1);
    client.createChannel(channel, madeOne);
  };

  party.act(0, R"({"cmd":"lobby","action":"invite","conversation":")" + chat + R"(","game":")" + kGame +
                   R"(","mode":4,"duration":120,"min":2,"max":2})");
  const std::string invite = PostedInvite(party, noise);
  ASSERT_FALSE(invite.empty());
  party.act(1, R"({"cmd":"lobby","action":"accept","conversation":")" + chat + R"(","invite":")" + invite + R"("})");
  ASSERT_TRUE(party.runUntil([&] {
    noise();
    return !Logged(b, "lobby: accept answered").empty();
  }, 600));
  EXPECT_EQ(After(Logged(b, "lobby: accept answered"), "lobby: accept answered "), "true");
  wire::Request get;
  get.mutable_get()->set_url(invite);
  ASSERT_TRUE(party.runUntil([&] {
    noise();
    return party.api().chat->act(aId, get).channel().data().find(bId + "^0") != std::string::npos;
  }, 600)) << "the creator writes the accepted player into the lobby";
  EXPECT_EQ(party.api().chat->act(aId, get).channel().creatorid(), aId);

  party.act(0, R"({"cmd":"lobby","action":"start"})");
  ASSERT_TRUE(party.runUntil([&] {
    noise();
    return !Logged(a, "lobby test: result").empty() && !Logged(b, "lobby test: result").empty();
  }, 3600));
  const std::string result = After(Logged(a, "lobby test: result "), "lobby test: result ");
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(After(Logged(b, "lobby test: result "), "lobby test: result "), result) << "one room, one result";

  EXPECT_GT(sent, 0u) << "the stranger was served meanwhile";
  EXPECT_GT(made.size(), 0u);
  EXPECT_LE(made.size(), ChatHub::kMaxChannelsPerCreator);
  if (made.size() == ChatHub::kMaxChannelsPerCreator) { EXPECT_GT(refused, 0u) << "beyond its share"; }
  EXPECT_EQ(std::count(made.begin(), made.end(), invite), 0) << "the stranger made the lobby";
}

}  // namespace
}  // namespace devserver::testing
