// A mini-game in the shipped jollivo, played as a player plays it, through the control
// channel: a link to Scurrier downloads its bundle from the content host and opens its scene,
// the start overlay offers the bot, the match runs to the session's time-up, the end overlay's
// home goes back through the interim scene, and the stand-in's ledger holds the match.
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

TEST(MiniGameParty, ALinkToScurrierPlaysAMatchAgainstTheBotToTheEndAndHomeAndTheStandInHoldsIt) {
  Party party(60, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                   .content = true});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-013"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"Popups/GameStart/Buttons/Bot"},"maxFrames":1200})");
  ASSERT_TRUE(visible(app, "ScurrierRun_Game/Shell/SessionTimer")) << "the game's scene is up under the overlay";

  app.command(R"({"cmd":"tap","path":"Popups/GameStart/Buttons/Bot"})");
  // The countdown, the GO banner and a 60-s session (or a bite before it), with room to spare.
  app.command(R"({"cmd":"until","query":{"visible":"Popups/GameEnd/Buttons/Home"},"maxFrames":6000})");
  EXPECT_FALSE(visible(app, "Popups/GameStart/Buttons/Bot"));

  app.command(R"({"cmd":"tap","path":"Popups/GameEnd/Buttons/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "ScurrierRun_Game/Shell/SessionTimer"));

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

}  // namespace
}  // namespace devserver::testing
