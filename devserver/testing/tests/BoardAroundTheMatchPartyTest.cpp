// The board game in the shipped jollivo, around its match: a character resting in its yard,
// poked by the player, says its idle line in its bubble over the board, and once a six rings
// it the same tap takes it out of the yard instead; a friends room's maker shares its code
// through the device's share sheet, and Back leaves the room for the game's menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/RoundArtSteps.h"

namespace devserver::testing {
namespace {

constexpr const char* kYard = "DQ_LudoInGame/Board/Tokens/BluePlayer/";
constexpr const char* kIdleLine = "Ready to save the day.";
constexpr const char* kScreen = "DQ_LudoInGame/OnLineContainer/";

Party::Options OneGuest(const std::string& name) {
  return {.players = 1, .args = [name](int) { return std::vector<std::string>{"--register-guest", name}; }, .content = true};
}

// The game by its link, into its menu once the record came, the daily panel closed.
void IntoTheMenu(Party& party, AppProcess& app) {
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-002"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(untilVisible("DQ_MainMenu/MainMenu/VsComputer"));
  for (int i = 0; i < 200 && Visible(app, "DQ_MainMenu/MainMenu/Loading"); ++i) app.command(R"({"cmd":"step","n":6})");
  // The daily panel comes up once a day, 1.5 s into the menu.
  app.command(untilVisible("DQ_MainMenu/DailyRewards/Body/Close"));
  app.command(tap("DQ_MainMenu/DailyRewards/Body/Close"));
}

TEST(BoardPokeParty, ACharacterPokedInItsYardSaysItsIdleLineAndARingedOneLeavesTheYardInstead) {
  Party party(113, OneGuest("Guest"));
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Guest").empty());
  IntoTheMenu(party, app);
  app.command(tap("DQ_MainMenu/MainMenu/VsComputer"));
  app.command(untilVisible("DQ_MainMenu/SelectYourColor/Play"));
  for (const char* choice : {"Bot3", "Red", "GameMode/Classic", "Play"}) app.command(tap(std::string("DQ_MainMenu/SelectYourColor/") + choice));
  const std::string poked = std::string(kYard) + "Gotu2/IdleSound";
  app.command(untilVisible(poked));

  // A bot's line may be playing: while it does, nobody else speaks, so the player pokes again.
  const std::string bubble = std::string(kYard) + "Bubble2/Label";
  bool said = false;
  for (int poke = 0; poke < 8 && !said; ++poke) {
    if (Visible(app, poked)) app.command(tap(poked));
    said = app.send(untilText(bubble, kIdleLine, 90))->at("ok").asBool();
  }
  ASSERT_TRUE(said) << "the poked hero said its idle line";
  // and voiced it, at full volume off line.
  const auto plays = app.command(R"({"cmd":"plays"})")->at("plays");
  size_t voiced = 0;
  for (const auto& play : *plays.array()) voiced += play.asString().ends_with(" hero_idle 1.00");
  EXPECT_GE(voiced, 1u) << "the idle line's clip";
  app.command(R"({"cmd":"capture","name":"poked character"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "with the line shown: " << low;
  for (const std::string& line : RoundArtDrawnLarger(DumpOf(app))) ADD_FAILURE() << "with the line shown: " << line;

  // The player rolls until a six rings the yard; the ringed token's tap moves it, so nothing
  // pokes it.
  bool ringed = false;
  for (int round = 0; round < 400 && !ringed; ++round) {
    if (Visible(app, "DQ_LudoInGame/Seats/BluePlayer/Arrow")) app.command(tap("DQ_LudoInGame/Seats/BluePlayer/Tab"));
    app.command(R"({"cmd":"step","n":15})");
    ringed = Visible(app, std::string(kYard) + "Gotu0/Ring");
  }
  ASSERT_TRUE(ringed) << "a six came";
  EXPECT_FALSE(Visible(app, std::string(kYard) + "Gotu0/IdleSound")) << "a token that may move is not poked";
  app.command(tap(std::string(kYard) + "Gotu0/Body"));
  app.command(untilLog("Dicequest BluePlayer rolled 6, token ", 120));
  EXPECT_FALSE(Visible(app, std::string(kYard) + "Gotu0/IdleSound")) << "out of its yard";
}

TEST(BoardPreMatchParty, AFriendsRoomsMakerSharesItsCodeAndBackLeavesTheRoomForTheMenu) {
  Party party(114, OneGuest("Ana"));
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Ana").empty());
  IntoTheMenu(party, app);
  app.command(tap("DQ_MainMenu/MainMenu/Friends"));
  app.command(untilVisible("DQ_MainMenu/PlayWithFriend/Create"));
  party.act(0, tap("DQ_MainMenu/PlayWithFriend/Create"));
  const std::string codeLabel = std::string(kScreen) + "RoomCode/Label";
  ASSERT_TRUE(party.runUntil([&] { return Visible(app, codeLabel); }, 1200)) << "the maker's code";
  const std::string code = TextOf(app, codeLabel);
  ASSERT_EQ(code.size(), 6u) << code;
  EXPECT_TRUE(Visible(app, std::string(kScreen) + "Back")) << "the table waits";
  app.command(R"({"cmd":"capture","name":"board friends room"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "in the friends room: " << low;
  for (const std::string& line : RoundArtDrawnLarger(DumpOf(app))) ADD_FAILURE() << "in the friends room: " << line;
  {
    // The room's controls and its entry fee lie clear of each other, of the code's plate and of
    // the call button's disc.
    const std::vector<std::string> dump = party.dump(0);
    const std::optional<DrawnItem> call = DrawnAt(dump, "PopupManager/CallPanel/CallButton/Head");
    const std::optional<DrawnItem> plate = DrawnAt(dump, std::string(kScreen) + "RoomCode/Plate");
    ASSERT_TRUE(call && plate);
    for (const char* name : {"Coins", "EntryCoins/Plate", "Back"}) {
      const std::optional<DrawnItem> item = DrawnAt(dump, std::string(kScreen) + name);
      ASSERT_TRUE(item) << name;
      EXPECT_FALSE(item->overlaps(*call)) << name << " under the call button";
      EXPECT_FALSE(item->overlaps(*plate)) << name << " over the room code's plate";
    }
  }

  party.act(0, tap(std::string(kScreen) + "RoomCode/Share"));
  party.stepAll(2);
  const std::string shared = "[native dialog] share \"Install and Play Jollivo\": Install Jollivo and play Dicequest with me.";
  const std::string log = app.log();
  ASSERT_NE(log.find(shared), std::string::npos) << "the share sheet opened";
  EXPECT_NE(log.find("Choose Play with Friends, Join my Room with code \"" + code + "\"", log.find(shared)), std::string::npos);

  party.act(0, tap(std::string(kScreen) + "Back"));
  ASSERT_TRUE(party.runUntil([&] { return Visible(app, "DQ_MainMenu/MainMenu/VsComputer"); }, 1200)) << "back in the menu";
  EXPECT_FALSE(Visible(app, std::string(kScreen) + "Back"));
}

}  // namespace
}  // namespace devserver::testing
