// The card game in the shipped jollivo, through the control channel: a link to its catalogue
// item goes through the loading scene into its scene, the stand-in then holds the player's
// record for the game, and the home button goes back home through the interim scene. Offline,
// a second entry gets the no-internet alert, whose answer leaves the game.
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

void enter(Party& party, AppProcess& app, const std::string& until) {
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-004"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + until + R"("},"maxFrames":1200})");
}

TEST(CardGameParty, ALinkOpensTheGameWithItsRecordAndHomeLeavesItOfflineTheAlertDoes) {
  Party party(124, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());

  enter(party, app, "TL_Main/Screens/MainScreen");
  EXPECT_TRUE(visible(app, "TL_Main/HomeButton"));
  EXPECT_TRUE(party.runUntil([&] { return party.api().player->RecordOf(playerId, "tl_cards").has_value(); }, 600))
      << "the game's record is registered as the scene starts";
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the game's screen: " << low;

  app.command(R"({"cmd":"tap","path":"TL_Main/HomeButton"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "TL_Main/Screens/MainScreen"));
  EXPECT_NE(app.log().find("Home button tapped"), std::string::npos);

  app.command(R"({"cmd":"reachability","state":"none"})");
  const std::string alert = "PopupManager/DefaultPopupAlert";
  enter(party, app, alert);
  EXPECT_NE(app.command(R"({"cmd":"text","path":")" + alert + R"(/Body"})")->at("text").asString().find("internet"),
            std::string::npos)
      << "the no-internet alert";
  app.command(R"({"cmd":"tap","path":")" + alert + R"(/Positive"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "TL_Main/Screens/MainScreen"));

  const std::string all = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(all.find(fault), std::string::npos) << all.substr(all.find(fault), 200);
}

}  // namespace
}  // namespace devserver::testing
