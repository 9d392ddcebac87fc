// Two shipped jollivo processes, both signed up by phone and friends on the backend, open the
// chat window on their one-to-one chat: what one sends shows at the bottom of the other's open
// window, and what one types shows on the other's status line. Then a game played from the
// chat: A taps the lobby test game in the window's strip, the invite card shows in both
// windows, B accepts on its card, A's lobby bar offers Start, and both play the game to one
// result; back in the app, the card on both reads that the game has ended and no bar shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/ConfigService.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/testing/ChatWindowSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LobbyTestGame.h"

namespace devserver::testing {
namespace {

constexpr const char* kWindow = kChatWindow;
constexpr const char* kInput = kChatInput;
constexpr const char* kSend = kChatSend;
constexpr const char* kStatus = "QBMain/HUD/TitleBar/SubTitle";
constexpr const char* kBar = "QBMain/Conversation/Lobby/LobbyBar/";

bool BarShows(Party& party, int index, const std::string& button) {
  return !Drawn(party, index, std::string(kBar) + "Buttons/" + button + " ", "").empty();
}
bool Logged(AppProcess& app, const std::string& marker) {
  const vintor::JsonObjectPtr reply = app.command(R"({"cmd":"log"})");
  for (const vintor::JsonValue& line : *reply->at("lines").array())
    if (line.asString().find(marker) != std::string::npos) return true;
  return false;
}
std::string ResultOf(AppProcess& app) { return TextOf(app, "LobbyTest_Game/Result"); }
// The seats of the invite card in the player's open window that wait for a player.
int WaitingSeats(Party& party, int index) {
  return int(Drawn(party, index, std::string(kWindow) + "List/Messages/", "/GroupGrid/Grid/UserCell(Clone)/Waiting ").size());
}
// The hub's unread counts of the player's chats.
std::vector<int> UnreadCounts(Party& party, const std::string& player) {
  jollivo::chat::Request list;
  list.mutable_list()->set_includeempty(true);
  std::vector<int> counts;
  const jollivo::chat::Reply reply = party.api().chat->act(player, list);
  for (const jollivo::chat::Channel& channel : reply.channels())
    counts.push_back(channel.unreadcount());
  return counts;
}

TEST(ChatWindowParty, AFirstMessageTypingAndAGameInvitedAcceptedAndPlayedFromTheChatScreens) {
  Party party(53, {.players = 2,
                   .args = [](int) { return LobbyTestContentArgs(); },
                   .beforePlayers = [](BackendApi& api) { api.config->Put("gameitems", "1.2", CatalogueWithLobbyTestGame()); },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  const std::vector<std::string> ids =
      signUpFriendsForChat(party, {{.digits = "9876500011", .userName = "ada_window", .displayName = "Ada Window"},
                                   {.digits = "9876500022", .userName = "bo_window", .displayName = "Bo Window"}});

  // B opens the chat first and makes it; A's opening finds the same one.
  for (int i : {1, 0}) OpenChatFromTheChatTab(party, i, Way::Picker);
  ASSERT_TRUE(party.runUntil([&] { return TextOf(party.player(0), kStatus).starts_with("Online : "); }, 600))
      << TextOf(party.player(0), kStatus);
  EXPECT_TRUE(party.runUntil([&] { return RowsSaying(party, 0, "Bo Window joined Jollivo") == 1; }, 600))
      << "the chat opens on the status line of its maker";

  party.act(0, R"({"cmd":"type","path":")" + std::string(kInput) + R"(","text":"hi"})");
  party.act(0, tap(kSend));
  EXPECT_EQ(TextOf(party.player(0), std::string(kInput) + "/Text"), "Type a message") << "the sent text left the input";
  ASSERT_TRUE(party.runUntil([&] { return RowsSaying(party, 1, "hi") == 1; }, 600)) << "B's open window shows it";
  EXPECT_TRUE(party.runUntil([&] { return UnreadCounts(party, ids[1]) == std::vector<int>{0}; }, 600))
      << "and marks it read: " << ::testing::PrintToString(UnreadCounts(party, ids[1]));
  EXPECT_TRUE(party.runUntil([&] { return RowsSaying(party, 0, "hi") == 1; }, 1200)) << "and A's own";
  {
    // The sender's picture on a row stands over its placeholder, not half a picture beside it
    // and across the sender's name.
    const std::vector<std::string> dump = party.dump(0);
    int pictures = 0;
    for (const std::string& line : dump) {
      const size_t at = line.find("/Profile/Picture ");
      if (!line.starts_with(std::string(kWindow) + "List/Messages/") || at == std::string::npos) continue;
      const std::string row = line.substr(0, at) + "/Profile/";
      const std::optional<DrawnItem> picture = DrawnAt(dump, row + "Picture");
      const std::optional<DrawnItem> placeholder = DrawnAt(dump, row + "Placeholder");
      ASSERT_TRUE(picture && placeholder) << row;
      EXPECT_EQ(std::pair(picture->x, picture->y), std::pair(placeholder->x, placeholder->y)) << row;
      ++pictures;
    }
    EXPECT_GE(pictures, 1);
  }

  party.act(1, R"({"cmd":"type","path":")" + std::string(kInput) + R"(","text":"ok"})");
  ASSERT_TRUE(party.runUntil([&] { return TextOf(party.player(0), kStatus) == "Bo Window is typing..."; }, 600))
      << TextOf(party.player(0), kStatus);

  // A taps the test game in the strip.
  const std::string tile = GameInTheStrip(party, 0, "Lobby Test");
  ASSERT_FALSE(tile.empty()) << "the strip lists the invite game";
  party.act(0, tap(tile));
  ASSERT_TRUE(party.runUntil([&] { return !Drawn(party, 0, kWindow, "\"You sent an invite\"").empty(); }, 1200))
      << "A's window shows the invite card";
  EXPECT_TRUE(Drawn(party, 0, "PopupManager/Loader/", "\"Creating Invite...\"").empty()) << "and the loader has gone";
  ASSERT_TRUE(party.runUntil([&] { return !Drawn(party, 1, kWindow, "\"Ada Window has sent you an invite\"").empty(); }, 1200))
      << "B's window shows it";
  EXPECT_TRUE(Drawn(party, 0, std::string(kWindow) + "List/Messages/", "/Buttons/Accept ").empty()) << "no answer to one's own";
  const std::vector<std::string> accept = Drawn(party, 1, std::string(kWindow) + "List/Messages/", "/Buttons/Accept ");
  ASSERT_EQ(accept.size(), 1u);
  party.act(1, tap(PathOf(accept.front())));
  EXPECT_TRUE(party.runUntil([&] { return CardStatus(party, 1) == "Accepted"; }, 1200)) << CardStatus(party, 1);
  for (int i : {0, 1})
    EXPECT_TRUE(party.runUntil([&] { return WaitingSeats(party, i) == 2; }, 1200))
        << i << ": both players sit on the card of four seats, " << WaitingSeats(party, i) << " wait";
  ASSERT_TRUE(party.runUntil([&] { return BarShows(party, 0, "Start"); }, 1200)) << "A's bar offers Start";
  EXPECT_TRUE(BarShows(party, 0, "Cancel"));
  ASSERT_TRUE(party.runUntil([&] { return BarShows(party, 1, "Cancel"); }, 1200)) << "B's bar offers Cancel";
  EXPECT_FALSE(BarShows(party, 1, "Start")) << "only the creator starts";

  party.act(0, tap(std::string(kBar) + "Buttons/Start"));
  ASSERT_TRUE(party.runUntil(
      [&] { return Logged(party.player(0), "lobby test: result") && Logged(party.player(1), "lobby test: result"); }, 3600));
  EXPECT_EQ(ResultOf(party.player(0)), ResultOf(party.player(1))) << "one room, one result";

  // Back in the app, the chat's card says the game is over and neither bar shows.
  for (int i : {0, 1}) {
    party.act(i, tap("LobbyTest_Game/Home"));
    party.act(i, untilVisible("QBMain/HUD/TabBar"));
    OpenChatFromTheChatTab(party, i, Way::ListRow);
  }
  for (int i : {0, 1}) {
    EXPECT_TRUE(party.runUntil([&] { return CardStatus(party, i) == "Game has ended"; }, 1200)) << i << ": " << CardStatus(party, i);
    EXPECT_TRUE(Drawn(party, i, kBar, "").empty()) << i << " still shows the lobby bar";
  }
}

}  // namespace
}  // namespace devserver::testing
