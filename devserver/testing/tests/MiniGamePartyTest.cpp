// The mini-games in the shipped jollivo, played as a player plays them, through the control
// channel: a link to the game downloads its bundle from the content host and opens its scene,
// the start overlay's bot is taken (a friend on the same phone where the game has no bot), the match runs to its end (the session's time-up at the
// latest), the end overlay's home goes back through the interim scene, and the stand-in's
// ledger holds the match. A home tile leads there too: through a drag of the home list, a tap on
// the tile and its description popup.
#include <gtest/gtest.h>

#include <string>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SmsGateway.h"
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
  bool landscape = false;         // the overlays of a landscape game are their landscape layouts
};

class MiniGameParty : public ::testing::TestWithParam<Game> {};

TEST_P(MiniGameParty, ALinkPlaysAMatchAgainstTheBotToTheEndAndHomeAndTheStandInHoldsIt) {
  const Game& game = GetParam();
  const std::string timer = game.scene + std::string("/Shell/SessionTimer");
  const std::string layout = game.landscape ? "_Landscape" : "";
  const std::string opponent = "Popups/GameStart" + layout + "/Buttons/" + game.opponent;
  const std::string home = "Popups/GameEnd" + layout + "/Buttons/Home";
  Party party(60, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                   .content = true});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", game.item}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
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

// A signed-in player on home drags the list down to the single-device section, taps
// Twinpeek's tile, and the description popup's play button downloads the bundle and opens
// the game's scene; a match against the bot ends on the overlay whose home goes back.
TEST(MiniGameParty, AHomeTileTapGoesThroughTheDescriptionPopupIntoTheGameAndBackHome) {
  const std::string tile = "Tile QB-012";
  const std::string play = "QBMain/Home/GameDescPopUp/PlayBtn";
  // The onboarding test drew its default setting (the phone card first) for this device.
  Party party(62, {.players = 1,
                   .prepare = [](int, const std::filesystem::path& data) { storeOnDevice(data, {{"onboard", "a"}}); },
                   .content = true});
  AppProcess& app = party.player(0);
  // Signed in by phone through the onboarding cards, which end on home.
  auto card = [&](const std::string& log) {
    app.command(R"({"cmd":"until","query":{"log":"onboarding: card )" + log + R"("},"maxFrames":1200})");
    app.command(R"({"cmd":"step","n":120})");  // its start delay and slide-in
  };
  card("phone");
  app.command(R"({"cmd":"type","path":"QBMain/Onboarding/Phone/Number","text":"9876543210"})");
  app.command(R"({"cmd":"tap","path":"QBMain/Onboarding/Phone/Continue"})");
  card("otp");
  const std::vector<std::string> texts = party.api().sms->TextsTo("+91 9876543210");
  ASSERT_FALSE(texts.empty()) << "the stand-in texted the password";
  const std::string password = texts.back().substr(texts.back().rfind(' ') + 1);
  app.command(R"({"cmd":"type","path":"QBMain/Onboarding/Password/Code","text":")" + password + R"("})");
  app.command(R"({"cmd":"tap","path":"QBMain/Onboarding/Password/Continue"})");
  card("profile");
  app.command(R"({"cmd":"type","path":"QBMain/Onboarding/Profile/UserName","text":"tia_home"})");
  app.command(R"({"cmd":"type","path":"QBMain/Onboarding/Profile/DisplayName","text":"Tia Home"})");
  app.command(R"({"cmd":"submit","path":"QBMain/Onboarding/Profile/UserName"})");
  app.command(R"({"cmd":"step","n":30})");
  app.command(R"({"cmd":"tap","path":"QBMain/Onboarding/Profile/Continue"})");
  app.command(R"({"cmd":"until","query":{"log":"onboarding: done, to home"},"maxFrames":1200})");
  app.command(R"({"cmd":"step","n":60})");  // the populate routine
  ASSERT_FALSE(visible(app, tile)) << "the single-device section starts below the fold";

  // Short upward swipes, each left to coast out, until the tile is in view: the finger comes
  // down on the list's view every time, wherever its content has moved.
  int drags = 0;
  for (; drags < 12 && !visible(app, tile); ++drags) {
    app.command(R"({"cmd":"drag","path":"QBMain/Home/List","dx":0,"dy":300,"frames":10})");
    app.command(R"({"cmd":"step","n":60})");
  }
  ASSERT_TRUE(visible(app, tile)) << "after " << drags << " drags";
  EXPECT_GE(drags, 3) << "the tile starts several swipes below the fold";
  // It came in at the list's bottom edge, over the tab bar: one more brings it up.
  app.command(R"({"cmd":"drag","path":"QBMain/Home/List","dx":0,"dy":300,"frames":10})");
  app.command(R"({"cmd":"step","n":60})");

  app.command(R"({"cmd":"tap","path":")" + tile + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + play + R"("},"maxFrames":120})");
  app.command(R"({"cmd":"tap","path":")" + play + R"("})");
  const std::string bot = "Popups/GameStart/Buttons/Bot";
  app.command(R"({"cmd":"until","query":{"visible":")" + bot + R"("},"maxFrames":1200})");
  EXPECT_TRUE(visible(app, "Twinpeek_Game/Shell/SessionTimer")) << "the game's scene is up under the overlay";
  EXPECT_FALSE(visible(app, play)) << "the popup closed as the game started";

  // Home again the one way a match offers: played against the bot to its end overlay.
  app.command(R"({"cmd":"tap","path":")" + bot + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"Popups/GameEnd/Buttons/Home"},"maxFrames":7200})");
  app.command(R"({"cmd":"tap","path":"Popups/GameEnd/Buttons/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "Twinpeek_Game/Shell/SessionTimer"));
}

}  // namespace
}  // namespace devserver::testing
