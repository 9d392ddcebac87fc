// The mini-games in the shipped jollivo, played as a player plays them, through the control
// channel: a link to the game downloads its bundle from the content host and opens its scene,
// the start overlay's bot is taken (a friend on the same phone where the game has no bot), the match runs to its end (the session's time-up at the
// latest), the end overlay's home goes back through the interim scene, and the stand-in's
// ledger holds the match.
#include <gtest/gtest.h>

#include <string>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

struct Game {
  const char* item;
  const char* scene;
  const char* opponent = "Bot";  // the start overlay's button: a game without a bot takes a friend
  bool landscape = false;        // the overlays of a landscape game are their landscape layouts
};

class MiniGameParty : public ::testing::TestWithParam<Game> {};

TEST_P(MiniGameParty, ALinkPlaysAMatchAgainstTheBotToTheEndAndHomeAndTheStandInHoldsIt) {
  const Game& game = GetParam();
  const std::string timer = game.scene + std::string("/Shell/SessionTimer");
  const std::string layout = game.landscape ? "_Landscape" : "";
  const std::string home = "Popups/GameEnd" + layout + "/Buttons/Home";
  Party party(60, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                   .content = true});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", game.item}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  const std::string opponent = "Popups/GameStart" + layout + "/Buttons/" + game.opponent;
  app.command(R"({"cmd":"until","query":{"visible":")" + opponent + R"("},"maxFrames":1200})");
  ASSERT_TRUE(visible(app, timer)) << "the game's scene is up under the overlay";

  app.command(R"({"cmd":"tap","path":")" + opponent + R"("})");
  // The countdown, a landscape game's intro, the GO banner and the session (60 s or 90 s, or
  // an earlier win), with room to spare.
  app.command(R"({"cmd":"until","query":{"visible":")" + home + R"("},"maxFrames":7200})");
  EXPECT_FALSE(visible(app, opponent));

  app.command(R"({"cmd":"tap","path":")" + home + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, timer));

  const std::string log = app.log();
  const std::string marker = "registered as Guest (";
  const size_t at = log.find(marker);
  ASSERT_NE(at, std::string::npos);
  const std::string playerId = log.substr(at + marker.size(), log.find(')', at) - at - marker.size());
  const std::vector<std::string> matches = party.api().matches->MatchesOf(playerId);
  ASSERT_EQ(matches.size(), 1u) << "one match started for the one round played";
  const std::vector<api::EndMatchRequest> ends = party.api().matches->EndsOf(matches[0]);
  ASSERT_EQ(ends.size(), 1u) << "and ended once";
  EXPECT_EQ(ends[0].roundstats_size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameParty,
                         ::testing::Values(Game{"QB-013", "ScurrierRun_Game"}, Game{"QB-012", "Twinpeek_Game"},
                                           Game{"QB-016", "Genieflip_Game"},
                                           Game{"QB-015", "JV_Pennyvault", "Friend"},
                                           Game{"QB-017", "Fusecheck_Game", "Friend"},
                                           Game{"QB-014", "Halteron_Game", "Bot", true},
                                           Game{"QB-011", "Slicehaul_Game"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace devserver::testing
