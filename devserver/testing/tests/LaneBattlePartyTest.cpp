// The lane battle in the shipped jollivo, entered as a player enters it, through the control
// channel: a link to its catalogue item downloads its bundle and shows the splash; a tap
// brings the menu, whose arrival registers the player's record from the device's seed; Home
// goes back to home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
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

}  // namespace
}  // namespace devserver::testing
