// The lane battle in the shipped jollivo, entered as a player enters it, through the control
// channel: a link to its catalogue item downloads its bundle and shows the splash; a tap
// brings the menu, whose arrival registers the player's record from the device's seed; Home
// goes back to home; one seed's run logs the same twice. The menu's two-players button starts
// a match on one phone, whose clock, left alone, runs out through overtime to a draw while
// pickups come on their schedule.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

std::string text(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString();
}

Party::Options OneGuest() {
  return {.players = 1, .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; }, .content = true};
}

// One guest whose screens are captured into `shots`.
Party::Options CapturingGuest(std::string shots) {
  Party::Options options = OneGuest();
  options.args = [shots](int) { return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots}; };
  return options;
}

// From a link to the game's item through the splash to its menu.
void EnterTheMenu(Party& party) {
  AppProcess& app = party.player(0);
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-003"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_Main/Bg"},"maxFrames":1200})");
  app.command(R"({"cmd":"tap","path":"HC_Main/Bg"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Home"},"maxFrames":600})");
}

// The size of a drawn item as the screen's text render gives it ("w x h"); empty when not drawn.
std::string drawnSize(AppProcess& app, const std::string& path) {
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array()) {
    const std::string row = line.asString();
    if (row.rfind(path + " ", 0) != 0) continue;
    std::istringstream fields(row.substr(path.size()));
    std::string kind, at, size;
    fields >> kind >> at >> size;
    return size;
  }
  return "";
}

const std::string kClock = "HC_InGame/HC_InGameManager/TimerBg/Timer";

// How many pickups the field shows, over the fifteen anchors.
int pickupsShown(AppProcess& app) {
  int shown = 0;
  for (int lane = 1; lane <= 5; ++lane)
    for (const char* row : {"OppSpawnPoint-", "CommonSpawnPoint-", "PlayerSpawnPoint-"})
      shown += visible(app, "HC_InGame/Lanes/Lane-" + std::to_string(lane) + "/" + row + std::to_string(lane) +
                                "/Consumable");
  return shown;
}

// A player past both tutorial matches (they come with the game's tutorial): the record the
// menu registered, moved on, and read again on the way back in; then the menu's two-players
// button, to the clock's start. The guest's player id, empty when the guest has none.
std::string IntoTwoPlayerMatch(Party& party) {
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  if (playerId.empty()) return playerId;
  EnterTheMenu(party);
  for (int i = 0; i < 100 && !party.api().player->RecordOf(playerId, "hcz"); ++i) app.command(R"({"cmd":"step","n":6})");
  EXPECT_EQ(party.api().player->ChangeRecord(playerId, "hcz", [](api::PlayerGame& record) {
    (*record.mutable_stats())["tt"].set_intvalue(2);
    (*record.mutable_stats())["xp"].set_intvalue(10);
    return api::SUCCESS;
  }), api::SUCCESS);
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EnterTheMenu(party);
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/TwoPlayers"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + kClock + R"("},"maxFrames":600})");
  return playerId;
}

// The one end the match reported, waited for.
std::vector<api::EndMatchRequest> EndsOf(Party& party, const std::string& playerId) {
  const auto matches = party.api().matches->MatchesOf(playerId);
  EXPECT_EQ(matches.size(), 1u) << "one start";
  std::vector<api::EndMatchRequest> ends;
  for (int i = 0; i < 100 && ends.empty() && !matches.empty(); ++i) {
    party.player(0).command(R"({"cmd":"step","n":6})");
    ends = party.api().matches->EndsOf(matches[0]);
  }
  return ends;
}

TEST(LaneBattleParty, ALinkShowsTheSplashATapTheMenuWhichRegistersTheSeedAndHomeGoesBack) {
  Party party(60, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                   .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-003"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_Main/Bg"},"maxFrames":1200})");
  EXPECT_FALSE(party.api().player->RecordOf(playerId, "hcz")) << "the splash asks for nothing yet";
  app.command(R"({"cmd":"tap","path":"HC_Main/Bg"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Home"},"maxFrames":600})");

  std::optional<api::PlayerGame> record;
  for (int i = 0; i < 100 && !record; ++i) {
    app.command(R"({"cmd":"step","n":6})");
    record = party.api().player->RecordOf(playerId, "hcz");
  }
  ASSERT_TRUE(record) << "the menu registered the seed under the game's own code";
  EXPECT_EQ(record->stats().at("tt").intvalue(), 0) << "a new player starts in the first tutorial";

  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "HC_GameManager"));
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

// The player's way into the game and out again, its log masked for the run's ports and folders.
std::string MenuAndBackLog(uint64_t seed) {
  Party party(seed, OneGuest());
  AppProcess& app = party.player(0);
  EXPECT_FALSE(registeredGuestId(app, "Guest").empty());
  EnterTheMenu(party);
  app.command(R"({"cmd":"step","n":120})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  std::string log;
  const auto reply = app.command(R"({"cmd":"log"})");
  for (const auto& line : *reply->at("lines").array()) log += line.asString() + "\n";
  return party.maskedFrom(log, "HC_Main");
}

TEST(LaneBattleParty, OneSeedLogsTheSameRunTwice) {
  const std::string first = MenuAndBackLog(64);
  const std::string second = MenuAndBackLog(64);
  EXPECT_NE(first.find("HC_MainMenu"), std::string::npos) << "the log covers the game";
  EXPECT_EQ(first, second);
}

TEST(LaneBattleParty, TwoPlayersOnOnePhoneLeftAloneRunOutThroughOvertimeToADraw) {
  engine::testing::TempFolder shots;
  Party party(65, CapturingGuest(shots.path.string()));
  AppProcess& app = party.player(0);
  const std::string playerId = IntoTwoPlayerMatch(party);
  ASSERT_FALSE(playerId.empty());
  EXPECT_EQ(text(app, kClock), "03:00") << "after the countdown";
  app.command(R"({"cmd":"capture","name":"lane match"})");
  app.command(R"({"cmd":"until","query":{"text":")" + kClock + R"(","equals":"02:59"},"maxFrames":120})");
  EXPECT_EQ(pickupsShown(app), 1) << "the pickup schedule starts with the clock";
  // Untouched, it goes after 15 s; the shipped schedule brings the next 20 s after the first.
  app.command(R"({"cmd":"until","query":{"text":")" + kClock + R"(","equals":"02:43"},"maxFrames":1200})");
  EXPECT_EQ(pickupsShown(app), 0);
  app.command(R"({"cmd":"until","query":{"text":")" + kClock + R"(","equals":"02:38"},"maxFrames":400})");
  EXPECT_EQ(pickupsShown(app), 1);
  app.command(R"({"cmd":"capture","name":"lane pickups"})");

  app.command(R"({"cmd":"until","query":{"text":")" + kClock + R"(","equals":"00:11"},"maxFrames":9000})");
  const std::string normal = drawnSize(app, kClock);
  app.command(R"({"cmd":"until","query":{"text":")" + kClock + R"(","equals":"00:10"},"maxFrames":90})");
  EXPECT_NE(drawnSize(app, kClock), normal) << "at 00:10 the clock grows (and turns red)";
  app.command(R"({"cmd":"capture","name":"lane clock red"})");

  const std::string bottom = "HC_InGame/HC_InGameManager/WinLoseBottom/WinLosePopup/Result";
  const std::string top = "HC_InGame/HC_InGameManager/WinLoseTop/WinLosePopup/Result";
  app.command(R"({"cmd":"until","query":{"visible":")" + bottom + R"("},"maxFrames":4000})");
  EXPECT_EQ(text(app, bottom), "TIE");
  EXPECT_EQ(text(app, top), "TIE");
  app.command(R"({"cmd":"capture","name":"lane draw"})");

  const auto ends = EndsOf(party, playerId);
  ASSERT_EQ(ends.size(), 1u) << "one end";
  const auto& stats = ends[0].roundstats(0).stats();
  EXPECT_EQ(stats.at("mode").intvalue(), 1) << "a match on one phone";
  EXPECT_EQ(stats.at("tie").intvalue(), 1);
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

// Both players play by taps through the driver: a card, then one of their own lanes.
TEST(LaneBattleParty, TwoPlayersOnOnePhonePlayCardsByTapsAndTheMatchEndsOnce) {
  engine::testing::TempFolder shots;
  Party party(66, CapturingGuest(shots.path.string()));
  AppProcess& app = party.player(0);
  const std::string playerId = IntoTwoPlayerMatch(party);
  ASSERT_FALSE(playerId.empty());
  struct Play {
    const char* side;
    int slot;
    const char* area;
    int lane;
    const char* unit;
  };
  const Play plays[] = {{"PlayerScript", 0, "MyCollider-", 3, "Blue0"}, {"OpponentScript", 1, "OppCollider-", 2, "Red0"},
                        {"PlayerScript", 2, "MyCollider-", 1, "Blue0"}};
  for (const Play& play : plays) {
    const std::string side = std::string("HC_InGame/") + play.side + "/Panel/";
    const std::string slot = side + "DeckCards/Slot-" + std::to_string(play.slot);
    const std::string lane = "HC_InGame/Lanes/Lane-" + std::to_string(play.lane) + "/";
    // A full bar: whatever the card costs, the side can pay it.
    app.command(R"({"cmd":"until","query":{"text":")" + side + R"(ManaBg/ManaCount","equals":"10"},"maxFrames":900})");
    const int cost = std::stoi(text(app, slot + "/Card/Leaf/Mana"));
    app.command(R"({"cmd":"tap","path":")" + slot + R"("})");
    app.command(R"({"cmd":"tap","path":")" + lane + play.area + std::to_string(play.lane) + R"("})");
    EXPECT_EQ(std::stoi(text(app, side + "ManaBg/ManaCount")), 10 - cost) << play.side << " paid the card's cost";
    app.command(R"({"cmd":"until","query":{"visible":")" + lane + play.unit + R"("},"maxFrames":120})");
  }
  app.command(R"({"cmd":"capture","name":"lane cards played"})");

  const std::string bottom = "HC_InGame/HC_InGameManager/WinLoseBottom/WinLosePopup/Result";
  app.command(R"({"cmd":"until","query":{"visible":")" + bottom + R"("},"maxFrames":14000})");
  EXPECT_EQ(EndsOf(party, playerId).size(), 1u) << "one end";
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "LaneOnTap"})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

}  // namespace
}  // namespace devserver::testing
