// The mini-games in the shipped jollivo, played as a player plays them, through the control
// channel: a link to the game goes through the loading scene, which downloads its bundle from
// the content host and opens its scene; the start overlay's bot is taken (a friend on the same
// phone where the game has no bot; each button says whom it plays), the match runs to its end
// (the session's time-up at the latest), the end overlay shows its two banners clear of its
// buttons, its home goes back through the interim scene, and the stand-in's
// ledger holds the match; every sprite drawn on the way finds its picture, every label on it
// reads, and neither overlay lets a tap through to the game under it. Each game's home tile
// leads there too: through a drag of the home list, a tap on the tile and its description
// popup; the package of the seven opens the sub-game screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/SmsGateway.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/Onboarding.h"
#include "engine/tests/foundation_support.h"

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
  const std::string opponent = "PopupManager/GameStart" + layout + "/Buttons/" + game.opponent;
  const std::string home = "PopupManager/GameEnd" + layout + "/Buttons/Home";
  Party party(60, {.players = 1,
                   .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                   .content = true});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", game.item}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"QBGameLoading/ProgressBar"},"maxFrames":120})");
  app.command(R"({"cmd":"until","query":{"visible":")" + opponent + R"("},"maxFrames":1200})");
  ASSERT_TRUE(visible(app, timer)) << "the game's scene is up under the overlay";
  // An offscreen run draws nothing by itself: each screen the player sees is drawn here, and
  // each label on it must read against what is under it.
  auto look = [&](const char* screen) {
    app.command(R"({"cmd":"dump"})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on " << screen << ": " << low;
  };
  look("the start overlay");
  // Each opponent button says whom the match is played against.
  const std::string buttons = "PopupManager/GameStart" + layout + "/Buttons/";
  for (const auto& [button, words] : {std::pair{"Bot", "Play a bot"}, std::pair{"Friend", "Play a friend"}}) {
    const std::optional<DrawnItem> caption = DrawnAt(DumpOf(app), buttons + button + "/Label");
    EXPECT_EQ(caption ? caption->text : "(not drawn)", words) << button;
  }
  // An overlay drawn over the game takes the taps it covers: the game's pause button under it
  // is out of reach, the tap lands on the overlay.
  const std::string pause = game.scene + std::string("/Shell/Pause");
  auto outOfReach = [&](const std::string& overlay) {
    try {
      app.command(R"({"cmd":"tap","path":")" + pause + R"("})");
      ADD_FAILURE() << "the pause button took a tap through " << overlay;
    } catch (const AppProcessError& error) {
      EXPECT_NE(std::string(error.what()).find(" hit " + overlay + "/"), std::string::npos) << error.what();
    }
  };
  outOfReach("PopupManager/GameStart" + layout);

  app.command(R"({"cmd":"tap","path":")" + opponent + R"("})");
  app.command(R"({"cmd":"step","n":360})");  // the countdown and the GO banner: the match plays
  look("the match");
  // The countdown, a landscape game's intro, the GO banner and the session (60 s or 90 s, or
  // an earlier win), with room to spare.
  app.command(R"({"cmd":"until","query":{"visible":")" + home + R"("},"maxFrames":7200})");
  EXPECT_FALSE(visible(app, opponent));
  app.command(R"({"cmd":"step","n":90})");  // the result's backgrounds, avatars, banners and buttons come in
  look("the end overlay");
  // The result's banners read whole: neither button lies over one.
  {
    const std::vector<std::string> dump = DumpOf(app);
    const std::string end = "PopupManager/GameEnd" + layout + "/";
    int banners = 0;
    for (const char* banner : {"WinLose/Banners/WinBanner/WinBanner", "WinLose/Banners/LoseBanner/LoseBanner",
                               "Tie/UpTieBanner/UpTieBanner", "Tie/DownTieBanner/DownTieBanner"}) {
      const std::optional<DrawnItem> drawn = DrawnAt(dump, end + banner);
      if (!drawn) continue;
      ++banners;
      for (const char* button : {"Buttons/Home", "Buttons/Replay"}) {
        const std::optional<DrawnItem> over = DrawnAt(dump, end + button);
        ASSERT_TRUE(over) << button;
        EXPECT_FALSE(over->overlaps(*drawn)) << button << " covers " << banner;
      }
    }
    EXPECT_EQ(banners, 2) << "the result's two banners are drawn";
  }
  outOfReach("PopupManager/GameEnd" + layout);

  app.command(R"({"cmd":"tap","path":")" + home + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, timer));
  look("home");

  const std::string log = app.log();
  // Every screen drawn on the way (the overlays, the game, home) shows pictures of the shipped
  // art: a sprite that finds none, or an atlas refused, is an error line of the run.
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(log.find(fault), 200);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());
  const std::vector<std::string> matches = party.api().matches->MatchesOf(playerId);
  ASSERT_EQ(matches.size(), 1u) << "one match started for the one round played";
  const std::vector<api::EndMatchRequest> ends = party.api().matches->EndsOf(matches[0]);
  ASSERT_EQ(ends.size(), 1u) << "and ended once";
  EXPECT_EQ(ends[0].roundstats_size(), 1);
  // The bundle, its pictures and the game's store, as the played game left them: owner-only.
  EXPECT_EQ(notOwnerOnly(party.folder() / "player-0"), std::vector<std::string>{});
}

// A signed-in player on home drags the list down to the game's tile, taps it, and the
// description popup shows (every label on it reading); its play button downloads the bundle
// and opens the game's scene; a match against the bot (or a friend) ends on the overlay whose
// home goes back.
TEST_P(MiniGameParty, AHomeTileTapGoesThroughTheDescriptionPopupIntoTheGameAndBackHome) {
  const Game& game = GetParam();
  const std::string tile = "Tile " + std::string(game.item);
  const std::string play = "QBMain/Home/GameDescPopUp/PlayBtn";
  const std::string timer = game.scene + std::string("/Shell/SessionTimer");
  const std::string layout = game.landscape ? "_Landscape" : "";
  const std::string opponent = "PopupManager/GameStart" + layout + "/Buttons/" + game.opponent;
  const std::string home = "PopupManager/GameEnd" + layout + "/Buttons/Home";
  Party party(62, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876543210", .userName = "tia_home", .displayName = "Tia Home"});
  passHomeTutorial(app);

  scrollHomeTo(app, tile);

  app.command(R"({"cmd":"tap","path":")" + tile + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + play + R"("},"maxFrames":120})");
  // Once its modes are laid out, each label of the popup reads as body text must.
  app.command(R"({"cmd":"step","n":30})");
  for (const std::string& low : app.unreadable(4.5f, 3))
    if (low.starts_with("QBMain/Home/GameDescPopUp/")) ADD_FAILURE() << "on the description popup: " << low;
  app.command(R"({"cmd":"tap","path":")" + play + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + opponent + R"("},"maxFrames":1200})");
  EXPECT_TRUE(visible(app, timer)) << "the game's scene is up under the overlay";
  EXPECT_FALSE(visible(app, play)) << "the popup closed as the game started";

  // Home again the one way a match offers: played to its end overlay.
  app.command(R"({"cmd":"tap","path":")" + opponent + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + home + R"("},"maxFrames":7200})");
  app.command(R"({"cmd":"tap","path":")" + home + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, timer));
}

// The package of the seven on home opens the sub-game screen: its games, two a row in their
// catalogue order, under the package's title; the title bar's back goes home again, and a game
// tapped there goes through the loading scene into its own. The onboarding's labels read.
TEST(MiniGamePackage, ThePackagesTileOpensTheSubGameScreenWithItsGamesAndBackGoesHome) {
  const std::string package = "Tile QB-010";
  Party party(62, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  // The onboarding's cards and pages, each label on them read as it showed.
  EXPECT_EQ(signUpByPhone(party, 0, {.digits = "9876543212", .userName = "pia_pack", .displayName = "Pia Pack"}),
            std::vector<std::string>{});
  passHomeTutorial(app);
  scrollHomeTo(app, package);
  app.command(R"({"cmd":"tap","path":")" + package + R"("})");
  const std::string row = "QBMain/SubGame/List/Item_0/Grid/";
  app.command(R"({"cmd":"until","query":{"visible":")" + row + R"(Tile QB-011"},"maxFrames":300})");
  EXPECT_TRUE(visible(app, row + "Tile QB-012")) << "two games a row";
  EXPECT_TRUE(visible(app, "QBMain/SubGame/List/Item_1/Grid/Tile QB-013"));
  EXPECT_FALSE(visible(app, "QBMain/Home/Background")) << "the sub-game screen replaced home";
  EXPECT_EQ(app.command(R"({"cmd":"text","path":"QBMain/HUD/TitleBar/Title"})")->at("text").asString(), "Mini Games");
  EXPECT_EQ(app.log().find("[Alert]"), std::string::npos) << "no coming-soon alert for the package";

  app.command(R"({"cmd":"tap","path":"QBMain/HUD/TitleBar/Back"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/Background"},"maxFrames":300})");
  EXPECT_FALSE(visible(app, row + "Tile QB-011"));

  // A game tapped there goes through the loading scene, which downloads it, into its scene.
  app.command(R"({"cmd":"step","n":60})");  // home's populate routine
  scrollHomeTo(app, package);
  app.command(R"({"cmd":"tap","path":")" + package + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":")" + row + R"(Tile QB-012"},"maxFrames":300})");
  app.command(R"({"cmd":"tap","path":")" + row + R"(Tile QB-012"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBGameLoading/ProgressBar"},"maxFrames":120})");
  app.command(R"({"cmd":"until","query":{"visible":"PopupManager/GameStart/Buttons/Bot"},"maxFrames":1200})");
  EXPECT_TRUE(visible(app, "Twinpeek_Game/Shell/SessionTimer"));
}

// Two players play Twinpeek from its home tile against the bot; back home after each match,
// the leaderboard popup lists the game's standings as the stand-in ranks what they played:
// the one with more matches first, each with the XP their matches gave. The game's
// description popup shows the top of the day's standings.
TEST(MiniGameStandings, BackHomeAfterAMatchThePopupListsThePlayersByWhatTheyPlayed) {
  const std::string tile = "Tile QB-012";
  const std::string board = "PopupManager/Leaderboard/";
  engine::testing::TempFolder shots;
  Party party(63, {.players = 2,
                   .args = [&](int index) {
                     return std::vector<std::string>{"--capture", (shots.path / std::to_string(index)).string()};
                   },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  signUpByPhone(party, 0, {.digits = "9876543220", .userName = "ana_plays", .displayName = "Ana Plays"});
  signUpByPhone(party, 1, {.digits = "9876543221", .userName = "bea_plays", .displayName = "Bea Plays"});
  passHomeTutorial(party.player(0));
  passHomeTutorial(party.player(1));
  auto playFromHome = [&](int index) {
    AppProcess& app = party.player(index);
    scrollHomeTo(app, tile);
    app.command(R"({"cmd":"tap","path":")" + tile + R"("})");
    app.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/GameDescPopUp/PlayBtn"},"maxFrames":120})");
    app.command(R"({"cmd":"tap","path":"QBMain/Home/GameDescPopUp/PlayBtn"})");
    app.command(R"({"cmd":"until","query":{"visible":"PopupManager/GameStart/Buttons/Bot"},"maxFrames":1200})");
    app.command(R"({"cmd":"tap","path":"PopupManager/GameStart/Buttons/Bot"})");
    app.command(R"({"cmd":"until","query":{"visible":"PopupManager/GameEnd/Buttons/Home"},"maxFrames":7200})");
    app.command(R"({"cmd":"tap","path":"PopupManager/GameEnd/Buttons/Home"})");
    app.command(R"({"cmd":"until","query":{"visible":")" + board + R"(List/Item_0/Name"},"maxFrames":900})");
    app.command(R"({"cmd":"step","n":30})");
  };
  // Each row as the popup shows it: "rank name score".
  auto rows = [&](int index) {
    AppProcess& app = party.player(index);
    auto text = [&](const std::string& path) {
      return std::string(app.command(R"({"cmd":"text","path":")" + board + path + R"("})")->at("text").asString());
    };
    std::vector<std::string> shown;
    for (int i = 0; visible(app, board + "List/Item_" + std::to_string(i) + "/Name"); ++i) {
      const std::string row = "List/Item_" + std::to_string(i) + "/";
      shown.push_back(text(row + "Rank") + " " + text(row + "Name") + " " + text(row + "Score"));
    }
    EXPECT_EQ(text("Game"), "Twinpeek");
    EXPECT_EQ(text("Header"), "Leaderboards");
    return shown;
  };
  auto close = [&](int index) {
    party.player(index).command(R"({"cmd":"tap","path":")" + board + R"(Close"})");
    party.player(index).command(R"({"cmd":"step","n":30})");
    EXPECT_FALSE(visible(party.player(index), board + "Close"));
  };

  playFromHome(0);
  EXPECT_EQ(rows(0), std::vector<std::string>{"1 Ana Plays 1"});
  close(0);
  playFromHome(1);
  EXPECT_EQ(rows(1), (std::vector<std::string>{"1 Ana Plays 1", "2 Bea Plays 1"})) << "equals: who scored first";
  close(1);
  playFromHome(1);
  EXPECT_EQ(rows(1), (std::vector<std::string>{"1 Bea Plays 2", "2 Ana Plays 1"}));
  AppProcess& bea = party.player(1);
  bea.command(R"({"cmd":"capture","name":"standings"})");
  bea.command(R"({"cmd":"dump"})");
  for (const std::string& low : bea.unreadable())
    if (low.starts_with(board)) ADD_FAILURE() << "on the standings: " << low;
  // A tap on the card away from its close reaches nothing of home under it.
  bea.command(R"({"cmd":"tap","path":")" + board + R"(FadedBg"})");
  bea.command(R"({"cmd":"step","n":30})");
  EXPECT_TRUE(visible(bea, board + "Close"));
  EXPECT_FALSE(visible(bea, "QBMain/Home/GameDescPopUp/PlayBtn"));
  // The popup's own pictures are in the art: none is missing once it showed.
  const std::string log = bea.log();
  const std::string shown = log.substr(log.rfind("standings: 2 of jv_twinpeek"));
  EXPECT_EQ(shown.find("no picture \""), std::string::npos) << shown;

  // The game's description popup shows the top of today's standings under its play button.
  close(1);
  scrollHomeTo(bea, tile);
  bea.command(R"({"cmd":"tap","path":")" + tile + R"("})");
  const std::string today = "QBMain/Home/GameDescPopUp/Standings/StandingsTemplate(Clone)/";
  bea.command(R"({"cmd":"until","query":{"visible":")" + today + R"(Second/Name"},"maxFrames":300})");
  auto place = [&](const std::string& path) {
    return std::string(bea.command(R"({"cmd":"text","path":")" + today + path + R"("})")->at("text").asString());
  };
  EXPECT_EQ(place("Header"), "DAILY");
  EXPECT_EQ(place("First/Pos") + " " + place("First/Name") + " " + place("First/Score"), "# 1 Bea Plays 2");
  EXPECT_EQ(place("Second/Pos") + " " + place("Second/Name") + " " + place("Second/Score"), "# 2 Ana Plays 1");
  EXPECT_FALSE(visible(bea, today + "Third/Name")) << "two players, two places";
  // On the popup's card, which grows to hold them, under PLAY.
  const std::vector<std::string> drawn = DumpOf(bea);
  const std::optional<DrawnItem> card = DrawnAt(drawn, "QBMain/Home/GameDescPopUp/Card");
  const std::optional<DrawnItem> standings = DrawnAt(drawn, "QBMain/Home/GameDescPopUp/Standings");
  const std::optional<DrawnItem> play = DrawnAt(drawn, "QBMain/Home/GameDescPopUp/PlayBtn");
  ASSERT_TRUE(card && standings && play);
  EXPECT_TRUE(card->x <= standings->x && card->y <= standings->y && standings->x + standings->w <= card->x + card->w &&
              standings->y + standings->h <= card->y + card->h)
      << "the standings on the card";
  EXPECT_GE(standings->y, play->y + play->h) << "the standings under PLAY";
  bea.command(R"({"cmd":"capture","name":"standings under play"})");
  bea.command(R"({"cmd":"dump"})");
  for (const std::string& low : bea.unreadable())
    if (low.starts_with("QBMain/Home/GameDescPopUp/Standings")) ADD_FAILURE() << "on the popup's standings: " << low;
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
