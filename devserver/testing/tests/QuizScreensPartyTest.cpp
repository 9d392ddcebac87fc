// The quiz's menu screens in the shipped jollivo, as a player reaches them: home's own card and
// its logo, a card per player in the strangers' lobby, the topic list's deck icons from the
// content host, and the daily leaderboard that a played match puts the player on, beside the
// settings' rate-us banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devserver/ContentHost.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/ShippedDocuments.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/RoundArtSteps.h"
#include "engine/SourceTree.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

constexpr const char* kScreens = "BKR_Main/Screens/";

// A returning guest whose captures go into `shots`; the stand-ins hold what the shipped
// documents give a run of jollivo-devserver (the quiz's daily tournament among them).
Party::Options ReturningGuest(const engine::testing::TempFolder& shots) {
  return {.players = 1,
          .args = [&shots](int) { return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots.path.string()}; },
          .beforePlayers =
              [](BackendApi& api) {
                const std::string error = loadShippedDocuments(engine::sourceRoot() / "devserver" / "documents", api);
                ASSERT_EQ(error, "");
              },
          .prepare = [](int, const std::filesystem::path& data) { storeOnDevice(data, {{"IsFirstTimeKey", "1"}}, "Bekora"); },
          .content = true};
}

// The app's controls on the quiz's screens, by paths under kScreens.
struct Screens {
  AppProcess& app;

  std::string text(const std::string& path) const {
    return std::string(app.command(R"({"cmd":"text","path":")" + std::string(kScreens) + path + R"("})")->at("text").asString());
  }
  bool visible(const std::string& path) const {
    return app.command(R"({"cmd":"visible","path":")" + std::string(kScreens) + path + R"("})")->at("visible").asBool();
  }
  void until(const std::string& path, int frames = 1200) const {
    app.command(R"({"cmd":"until","query":{"visible":")" + std::string(kScreens) + path + R"("},"maxFrames":)" +
                std::to_string(frames) + "}");
  }
  void untilLog(const std::string& line, int frames = 1200) const {
    app.command(R"({"cmd":"until","query":{"log":")" + line + R"("},"maxFrames":)" + std::to_string(frames) + "}");
  }
  void tap(const std::string& path) const { app.command(R"({"cmd":"tap","path":")" + std::string(kScreens) + path + R"("})"); }
  void step(int frames) const { app.command(R"({"cmd":"step","n":)" + std::to_string(frames) + "}"); }
  void look(const std::string& name) const {
    app.command(R"({"cmd":"capture","name":")" + name + R"("})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on " << name << ": " << low;
    for (const std::string& line : RoundArtDrawnLarger(DumpOf(app))) ADD_FAILURE() << "on " << name << ": " << line;
  }
  // The quiz opened by a link to its item, up to its home in full.
  void openHome(Party& party) const {
    untilLog("registered as Guest", 600);
    const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
    app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
    until("Home/QuickPlay", 2400);
    step(60);
  }
  void noLayoutFaults() const {
    const std::string log = app.log();
    for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no ", "skeleton"})
      EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
  }
};

// The dump's lines of the objects under `prefix` whose path ends in `leaf`.
std::vector<std::string> linesOf(const std::vector<std::string>& dump, const std::string& prefix, const std::string& leaf) {
  std::vector<std::string> found;
  for (const std::string& line : dump) {
    const std::string path = line.substr(0, line.find(' '));
    if (path.rfind(prefix, 0) == 0 && path.size() >= leaf.size() && path.compare(path.size() - leaf.size(), leaf.size(), leaf) == 0)
      found.push_back(line);
  }
  return found;
}

// Home shows the player's own card, the logo comes down onto its place, and the strangers'
// lobby has a card for the player and one for the server's bot, each with its photo.
TEST(QuizScreensParty, HomeShowsThePlayersOwnCardAndTheStrangersLobbyACardPerPlayer) {
  engine::testing::TempFolder shots;
  Party party(81, ReturningGuest(shots));
  Screens screens{party.player(0)};
  screens.openHome(party);
  EXPECT_EQ(screens.text("Home/Player/Name"), "Guest");
  EXPECT_TRUE(screens.visible("Home/Player/Photo"));
  EXPECT_TRUE(screens.visible("Home/LogoFigure/Logo"));
  screens.look("quiz home card");

  screens.tap("Home/PlayOnline");
  screens.until("OnlineLobby/Players");
  for (int frames = 0; frames < 1200 && screens.text("OnlineLobby/Count") != "2 players in the room"; frames += 10) screens.step(10);
  screens.step(30);
  const std::vector<std::string> dump = party.dump(0);
  const std::vector<std::string> names = linesOf(dump, std::string(kScreens) + "OnlineLobby/Players/", "/Name");
  EXPECT_EQ(names.size(), 2u) << "the player and the server's bot";
  EXPECT_EQ(linesOf(dump, std::string(kScreens) + "OnlineLobby/Players/", "/Photo").size(), 2u);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& line) { return line.find("\"Guest\"") != std::string::npos; }), 1)
      << "one is the player's";
  screens.look("quiz online lobby cards");
  screens.noLayoutFaults();
}

// A first start lands on the topic list, whose deck icons the content host serves by their
// addresses: each downloaded once, kept in the icon folder, and drawn on its tile.
TEST(QuizScreensParty, TheTopicListsDeckIconsAreDownloadedOnceFromTheContentHostAndShown) {
  engine::testing::TempFolder shots;
  Party::Options options = ReturningGuest(shots);
  options.prepare = {};  // a first start
  Party party(82, options);
  // The stand-in's settings start a new player on quick play, the topic list, not the onboarding.
  std::ifstream in(shippedContentFolder() / "config" / "bkrsettings.json");
  std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string onboarding = R"("FTUEMode": "OnBoarding")";
  ASSERT_NE(settings.find(onboarding), std::string::npos);
  settings.replace(settings.find(onboarding), onboarding.size(), R"("FTUEMode": "QuickPlay")");
  party.content().serveWrongBytes("/config/bkrsettings.json", settings);
  Screens screens{party.player(0)};
  screens.untilLog("registered as Guest", 600);
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  party.player(0).command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  const std::string tile = "PlayByTopic/Topics/Table/Nature/Decks/Animals/Tile";
  ASSERT_TRUE(party.runUntil([&] { return screens.visible(tile); }, 2400)) << "no deck listed";
  const std::vector<std::string> icons = {"/jollivo/bekora/decks/animals.png", "/jollivo/bekora/decks/space.png",
                                          "/jollivo/bekora/decks/history.png"};
  ASSERT_TRUE(party.runUntil(
      [&] { return std::all_of(icons.begin(), icons.end(), [&](const std::string& icon) { return party.content().requestCount(icon) > 0; }); },
      600));
  party.stepAll(120);
  for (const std::string& icon : icons) EXPECT_EQ(party.content().requestCount(icon), 1u) << icon;
  std::size_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(party.folder() / "player-0" / "BKRDeckIcons")) kept += entry.is_regular_file();
  EXPECT_EQ(kept, icons.size());
  screens.look("quiz topic icons");
  screens.noLayoutFaults();
}

// A solo match puts the player on the daily leaderboard: the top row is their card with the
// match's score. The settings then bring the rate-us banner up, and Later lowers it.
TEST(QuizScreensParty, AMatchPutsThePlayerOnTheDailyLeaderboardAndTheSettingsAskForARating) {
  engine::testing::TempFolder shots;
  Party party(83, ReturningGuest(shots));
  Screens screens{party.player(0)};
  screens.openHome(party);
  screens.tap("Home/QuickPlay");
  screens.until("QuickPlay/Decks/animals");
  screens.step(90);
  screens.tap("QuickPlay/Decks/animals");
  screens.step(40);
  screens.tap("QuickPlay/Play");
  screens.untilLog("Quiz question 1 shown", 1800);
  screens.untilLog("Quiz match ended with score", 12000);
  screens.until("RoundEnd/TapToContinue");
  screens.tap("RoundEnd/TapToContinue");
  screens.untilLog("Quiz screen Challenger", 600);
  screens.until("Challenger/Home", 600);
  screens.step(60);
  screens.tap("Challenger/Home");
  screens.until("Home/Leaderboard", 600);
  screens.step(60);

  screens.tap("Home/Leaderboard");
  screens.until("Leaderboard/Home", 600);
  screens.step(120);
  const std::vector<std::string> dump = party.dump(0);
  const std::string rows = std::string(kScreens) + "Leaderboard/Rows/";
  const std::vector<std::string> names = linesOf(dump, rows, "/Card/Name"), ranks = linesOf(dump, rows, "/Rank"),
                                 scores = linesOf(dump, rows, "/Score");
  ASSERT_EQ(names.size(), 1u) << "the player's own row, from the played match";
  EXPECT_NE(names.front().find("\"YOU\""), std::string::npos) << names.front();
  ASSERT_EQ(ranks.size(), 1u);
  EXPECT_NE(ranks.front().find("\"1\""), std::string::npos) << ranks.front();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores.front().find("\"--\""), std::string::npos) << "the match's score: " << scores.front();
  EXPECT_EQ(linesOf(dump, rows, "/Card/Photo").size(), 1u);
  screens.look("quiz leaderboard played");
  screens.tap("Leaderboard/Home");
  screens.until("Home/Settings", 600);
  screens.step(60);

  screens.tap("Home/Settings");
  screens.until("Settings/RateUsBanner/Banner/No", 600);
  screens.step(120);  // it rises a second after the show
  screens.look("quiz settings banner");
  screens.tap("Settings/RateUsBanner/Banner/No");
  screens.step(30);
  screens.noLayoutFaults();
}

}  // namespace
}  // namespace devserver::testing
