// The quiz in the shipped jollivo, opened as a player opens it: a link to its item goes through
// the loading scene, which downloads its bundle from the content host and opens its scene; the
// yes and no sides are drawn from the shipped art over the theme's scrolling track and a solo
// round runs on the sample questions,
// the player's runner among nine bots that switch sides while the first question runs; each
// question an obstacle runs down the wrong lane, and the round plays to its end screen, whose
// rewards and level-up panels lead on to the challenge screen, whose review key leads through
// the local result to the game over screen's review of the round's questions; a seed plays the
// same round twice. A new player who opens it from home's tile gets the splash and the onboarding round
// instead, whose round end leads to the what-next screen, and that and the quit pop-up back home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "devserver/ContentHost.h"
#include "devserver/Files.h"
#include "devserver/api/ContentStore.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/RoundArtSteps.h"
#include "devserver/testing/tests/QuizPartySteps.h"
#include "engine/SourceTree.h"
#include "engine/Texture.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

// Whether the item at `path` is a texture widget that draws its picture.
bool ShowsAPicture(const std::vector<std::string>& dump, const std::string& path) {
  const std::optional<DrawnItem> drawn = DrawnAt(dump, path);
  return drawn && drawn->kind == "texture";
}

// The round end's prompt, once its reward timeline shows it, tapped.
void tapOnTheRoundEnd(AppProcess& app) {
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/RoundEnd/TapToContinue"},"maxFrames":1200})");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/RoundEnd/TapToContinue"})");
}

Party::Options OneGuestWithContent() {
  return {.players = 1, .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; }, .content = true};
}

// The same, each capture into `shots`.
Party::Options OneGuestCaptured(const engine::testing::TempFolder& shots) {
  Party::Options options = OneGuestWithContent();
  options.args = [&shots](int) { return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots.path.string()}; };
  return options;
}

// Where each line first stands in the log; npos for one missing.
std::vector<std::size_t> placesIn(const std::string& log, const std::vector<std::string>& lines) {
  std::vector<std::size_t> places;
  for (const std::string& line : lines) places.push_back(log.find(line));
  return places;
}

// Quick play: the play-by-topic screen's match.
void FirstStartOnQuickPlay(Party& party) { FirstStartOn(party, "QuickPlay"); }

// The guest signed up, then a link to the quiz's item opened; the first start plays quick play.
AppProcess& OpenQuiz(Party& party) {
  FirstStartOnQuickPlay(party);
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  return app;
}

// On the play-by-topic screen the first start leads to: the Nature row's Animals tile, then
// its pop-up's play, which starts the match.
// The waits are the party's lockstep frames, so a seed taps on the same frames each run.
void PlayTheFirstTopic(Party& party, AppProcess& app) {
  const std::string tile = "BKR_Main/Screens/PlayByTopic/Topics/Table/Nature/Decks/Animals/Tile";
  ASSERT_TRUE(party.runUntil([&] { return visible(app, tile); }, 2400)) << "no deck listed";
  party.act(0, R"({"cmd":"tap","path":")" + tile + R"("})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "BKR_Main/Screens/PlayByTopic/PlayPopup/Play"); }, 120));
  party.act(0, R"({"cmd":"tap","path":"BKR_Main/Screens/PlayByTopic/PlayPopup/Play"})");
}

// The screen y of each drawn track piece showing one of the themes' pictures, by piece.
std::map<std::string, int> trackTops(const std::vector<std::string>& lines) {
  std::map<std::string, int> tops;
  const std::string prefix = "BKR_Main/Track/Piece";
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) != 0) continue;
    if (line.find("texture \"desert_") == std::string::npos && line.find("texture \"snow_") == std::string::npos &&
        line.find("texture \"road_") == std::string::npos)
      continue;
    std::istringstream fields(line);
    std::string path, kind, at;
    fields >> path >> kind >> at;
    tops[path] = std::stoi(at.substr(at.find(',') + 1));
  }
  return tops;
}

TEST(QuizParty, ALinkDownloadsTheBundleAndOpensTheQuizWithBothAnswerSidesAndTheRoundRunning) {
  Party party(64, OneGuestWithContent());
  AppProcess& app = OpenQuiz(party);
  app.command(R"({"cmd":"until","query":{"visible":"QBGameLoading/ProgressBar"},"maxFrames":120})");
  PlayTheFirstTopic(party, app);
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Track/YesSide"},"maxFrames":1200})");
  // Signed in and the match's questions come in lockstep frames.
  EXPECT_TRUE(party.runUntil([&] { return app.log().find("Quiz quick play started on 6 questions") != std::string::npos; }, 600));
  EXPECT_TRUE(visible(app, "BKR_Main/Track/NoSide"));
  // Past the round's loading screen, the round runs.
  EXPECT_TRUE(party.runUntil([&] { return app.log().find("Quiz question 1 shown") != std::string::npos; }, 900));

  const std::vector<std::string> lines = party.dump(0);
  auto shows = [&](const char* text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(shows("bkr_side_yes"));
  EXPECT_TRUE(shows("bkr_side_no"));
  // The theme's track runs under the sides and scrolls up while the round runs.
  const std::map<std::string, int> track = trackTops(lines);
  EXPECT_FALSE(track.empty()) << "no track piece drawn";
  app.command(R"({"cmd":"step","n":30})");
  const std::map<std::string, int> later = trackTops(party.dump(0));
  int movedUp = 0;  // a piece put back below the others in those frames jumps down instead
  for (const auto& [piece, top] : track) movedUp += later.count(piece) && later.at(piece) < top;
  EXPECT_GT(movedUp, 0) << "the track stood still";
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  const std::string log = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(log.find(fault), 200);
}

// A new player's first start opens play by topic: the server's categories as rows of decks
// drawn readably, the deck above the player's level locked with its level in its pop-up, the
// search finding a deck by a word of its tags, and an open deck played from its pop-up.
TEST(QuizParty, PlayByTopicListsTheCategoriesALockedDeckReadsItsLevelASearchFindsByTagAndAnOpenDeckPlaysItsRound) {
  engine::testing::TempFolder shots;
  Party::Options options = OneGuestWithContent();
  options.args = [&](int) { return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots.path.string()}; };
  Party party(68, options);
  AppProcess& app = OpenQuiz(party);
  const std::string rows = "BKR_Main/Screens/PlayByTopic/Topics/Table/";
  ASSERT_TRUE(party.runUntil([&] { return visible(app, rows + "The past/Decks/History/Tile"); }, 2400));
  EXPECT_EQ(TextOf(app, rows + "Nature/Name"), "Nature");
  EXPECT_EQ(TextOf(app, rows + "Science/Decks/Space/Tile/Name"), "Space");
  EXPECT_TRUE(visible(app, rows + "The past/Decks/History/Tile/Lock")) << "level 3 is above a new player's";
  EXPECT_FALSE(visible(app, rows + "Nature/Decks/Animals/Tile/Lock"));
  const std::string locked = rows + "The past/Decks/History/Tile/";
  // A tile's icon widget is listed from the start, empty until its download comes: the list is
  // captured once every icon shows its picture.
  const std::vector<std::string> tiles = {rows + "Nature/Decks/Animals/Tile/", rows + "Science/Decks/Space/Tile/", locked};
  ASSERT_TRUE(party.runUntil(
      [&] {
        const std::vector<std::string> drawn = DumpOf(app);
        return std::ranges::all_of(tiles, [&](const std::string& tile) { return ShowsAPicture(drawn, tile + "Icon"); });
      },
      600))
      << "the icons arrive";
  app.command(R"({"cmd":"capture","name":"quiz topics"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  {
    // What the player saw: each open deck's icon on its tile, not the tile's colour alone; the
    // locked deck's shade rounded as its icon is, so the tile shows at the box's corners.
    const std::shared_ptr<engine::Texture> screen =
        engine::Texture::fromImageBytes(readFile(CaptureNamed(shots.path, "quiz_topics")).value_or(""));
    ASSERT_TRUE(screen) << "the list's capture";
    const auto at = [&](float x, float y) { return screen->pixel(int(x), screen->height() - 1 - int(y)); };
    const auto apart = [](engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    const std::vector<std::string> drawn = DumpOf(app);
    for (const std::string& tile : {tiles[0], tiles[1]}) {
      const std::optional<DrawnItem> back = DrawnAt(drawn, tile.substr(0, tile.size() - 1)), icon = DrawnAt(drawn, tile + "Icon");
      ASSERT_TRUE(back && icon) << tile;
      const engine::Color32 panel = at(back->x + back->w / 2, back->y + 12);
      int differing = 0, all = 0;
      for (float y = icon->y + 8; y < icon->y + icon->h - 8; y += 4)
        for (float x = icon->x + 8; x < icon->x + icon->w - 8; x += 4, ++all) differing += apart(at(x, y), panel) > 60;
      EXPECT_GT(differing * 2, all) << tile << ": the capture shows the tile's colour where its icon goes";
    }
    const std::optional<DrawnItem> shade = DrawnAt(drawn, locked + "Lock/Shade");
    ASSERT_TRUE(shade);
    const engine::Color32 panel = at(shade->x + shade->w / 2, shade->y - 12);
    for (const auto& [x, y] : {std::pair(shade->x + 2, shade->y + 2), std::pair(shade->x + shade->w - 3, shade->y + shade->h - 3)})
      EXPECT_LT(apart(at(x, y), panel), 30) << "the shade's corner at " << x << ", " << y << " is not rounded off";
  }
  // A row of one deck leaves no empty side: its tile stands centred under the row's title.
  {
    const std::vector<std::string> drawn = DumpOf(app);
    for (const std::string row : {"Nature/", "Science/", "The past/"}) {
      const std::optional<DrawnItem> title = DrawnAt(drawn, rows + row + "Name");
      const std::string deck = row == "Nature/" ? "Animals" : row == "Science/" ? "Space" : "History";
      const std::optional<DrawnItem> tile = DrawnAt(drawn, rows + row + "Decks/" + deck + "/Tile");
      ASSERT_TRUE(title && tile) << row;
      EXPECT_NEAR(tile->x + tile->w / 2, title->x + title->w / 2, 2) << row << " tile off its title's middle";
    }
    // The locked deck's shade lies over its icon's box exactly.
    const std::optional<DrawnItem> icon = DrawnAt(drawn, locked + "Icon"), shade = DrawnAt(drawn, locked + "Lock/Shade");
    ASSERT_TRUE(icon && shade);
    EXPECT_EQ(std::tuple(shade->x, shade->y, shade->w, shade->h), std::tuple(icon->x, icon->y, icon->w, icon->h));
  }

  app.command(R"({"cmd":"tap","path":")" + rows + R"(The past/Decks/History/Tile"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/PlayByTopic/PlayPopup/Lock/Status"},"maxFrames":60})");
  EXPECT_EQ(TextOf(app, "BKR_Main/Screens/PlayByTopic/PlayPopup/Lock/Status"), "Reach level 3 to unlock this deck");
  EXPECT_FALSE(visible(app, "BKR_Main/Screens/PlayByTopic/PlayPopup/Play"));
  app.command(R"({"cmd":"capture","name":"quiz locked deck"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/PlayByTopic/PlayPopup/Close"})");
  app.command(R"({"cmd":"step","n":2})");
  EXPECT_FALSE(visible(app, "BKR_Main/Screens/PlayByTopic/PlayPopup/Back"));

  // The search: a tag's word that starts with the text.
  party.act(0, R"({"cmd":"tap","path":"BKR_Main/Screens/PlayByTopic/SearchKey"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "BKR_Main/Screens/PlayByTopic/Search/Field"); }, 60));
  party.act(0, R"({"cmd":"type","path":"BKR_Main/Screens/PlayByTopic/Search/Field","text":"plan"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "BKR_Main/Screens/PlayByTopic/Search/Results/Table/Space/Tile"); }, 60));
  EXPECT_EQ(TextOf(app, "BKR_Main/Screens/PlayByTopic/Search/Result"), "Search result for plan");
  EXPECT_FALSE(visible(app, "BKR_Main/Screens/PlayByTopic/Search/Results/Table/Animals/Tile"));
  app.command(R"({"cmd":"capture","name":"quiz search"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  party.act(0, R"({"cmd":"tap","path":"BKR_Main/Screens/PlayByTopic/Search/Back"})");
  ASSERT_TRUE(party.runUntil([&] { return !visible(app, "BKR_Main/Screens/PlayByTopic/Search/Field"); }, 60));

  PlayTheFirstTopic(party, app);
  EXPECT_TRUE(party.runUntil([&] { return app.log().find("Quiz quick play started on 6 questions") != std::string::npos; }, 600));
  const std::string log = app.log();
  EXPECT_EQ(log.find("no picture \""), std::string::npos);
}

// The x of each runner's shadow on the track, by the runner's object name.
std::map<std::string, int> runnerXs(const std::vector<std::string>& lines) {
  std::map<std::string, int> xs;
  const std::string prefix = "BKR_Main/PlayField/Runners/";
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream fields(line);
    std::string path, kind, at;
    fields >> path >> kind >> at;
    const std::string name = path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
    if (path == prefix + name + "/Shadow") xs[name] = std::stoi(at.substr(0, at.find(',')));
  }
  return xs;
}

// The places in a dump's draw order of the runners' figures and of the lines under `prefix`.
struct DrawnOrder {
  std::vector<std::size_t> figures, under;
};
DrawnOrder drawnOrder(const std::vector<std::string>& lines, const std::string& prefix) {
  DrawnOrder order;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string path = lines[i].substr(0, lines[i].find(' '));
    if (path.ends_with("/Figure")) order.figures.push_back(i);
    if (path.starts_with(prefix)) order.under.push_back(i);
  }
  return order;
}

TEST(QuizParty, TheSoloRoundShowsThePlayersRunnerAndNineBotsThatSwitchSidesDuringTheFirstQuestion) {
  Party party(65, OneGuestWithContent());
  AppProcess& app = OpenQuiz(party);
  PlayTheFirstTopic(party, app);
  app.command(R"({"cmd":"until","query":{"log":"Quiz quick play started on 6 questions"},"maxFrames":1800})");
  app.command(R"({"cmd":"until","query":{"log":"Quiz question 1 shown"},"maxFrames":600})");

  const std::vector<std::string> placed = party.dump(0);
  const std::map<std::string, int> before = runnerXs(placed);
  ASSERT_EQ(before.size(), 10u);
  EXPECT_TRUE(before.count("MyAvatar"));
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(before.count("Avatar_" + std::to_string(i))) << i;
  EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [](const std::string& line) {
    return line.rfind("BKR_Main/PlayField/Runners/MyAvatar/Name ", 0) == 0 && line.find("\"You\"") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(placed.begin(), placed.end(),
                          [](const std::string& line) { return line.find("sprite \"bkr_marker\"") != std::string::npos; }));

  app.command(R"({"cmd":"step","n":300})");
  const std::map<std::string, int> after = runnerXs(party.dump(0));
  const int middle = 540;  // between the yes and the no side, in screen pixels
  int switched = 0;
  for (const auto& [name, x] : before)
    if (name != "MyAvatar" && after.count(name) && (x < middle) != (after.at(name) < middle)) ++switched;
  EXPECT_GT(switched, 0) << "no bot changed sides a few seconds into the first question";
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  EXPECT_EQ(app.log().find("no picture \""), std::string::npos);
}

TEST(QuizParty, WithThePlayerIdleAnObstacleRunsDownTheWrongLaneEachQuestionRunnersVanishAndTheRoundEndLeadsOn) {
  engine::testing::TempFolder shots;
  Party party(66, OneGuestCaptured(shots));
  AppProcess& app = OpenQuiz(party);
  PlayTheFirstTopic(party, app);
  app.command(R"({"cmd":"until","query":{"log":"Quiz question 1 shown"},"maxFrames":2400})");
  app.command(R"({"cmd":"step","n":520})");  // past the answer's 8 s: the obstacle is on its way
  const std::vector<std::string> running = party.dump(0);
  EXPECT_TRUE(std::any_of(running.begin(), running.end(), [](const std::string& line) {
    return (line.rfind("BKR_Main/PlayField/Obstacles/", 0) == 0 || line.rfind("BKR_Main/PlayField/RollingObstacles/", 0) == 0) &&
           (line.find("\"bkr_hole\"") != std::string::npos || line.find("\"bkr_boulder\"") != std::string::npos ||
            line.find("\"bkr_cactus\"") != std::string::npos);
  })) << "no obstacle drawn on the track";
  app.command(R"({"cmd":"capture","name":"quiz obstacle"})");
  for (const std::string& line : RoundArtDrawnLarger(running)) ADD_FAILURE() << "on the track: " << line;

  std::size_t fewest = runnerXs(running).size();
  int ended = 0;
  for (int number = 1; number <= 6; ++number) {
    const std::string over = "Quiz question " + std::to_string(number) + " over";
    if (!app.send(R"({"cmd":"until","query":{"log":")" + over + R"("},"maxFrames":1800})")->at("ok").asBool()) break;
    ++ended;
    app.command(R"({"cmd":"step","n":40})");  // the dead hidden half a second later
    fewest = std::min(fewest, runnerXs(party.dump(0)).size());
    if (app.log().find(over + ": lost") != std::string::npos) break;
  }
  EXPECT_GE(ended, 1) << "the kill check ends the question by itself";
  EXPECT_LT(fewest, 10u) << "no runner vanished in the round";
  tapOnTheRoundEnd(app);
  app.command(R"({"cmd":"until","query":{"log":"Quiz screen Challenger"},"maxFrames":600})");
  const std::string log = app.log();
  EXPECT_NE(log.find("Quiz screen Challenger"), std::string::npos) << "the round end leads on to the challenge screen";
  EXPECT_NE(log.find("Quiz question " + std::to_string(ended) + " over"), std::string::npos);
  EXPECT_EQ(log.find("never ended"), std::string::npos);
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << low;
  EXPECT_EQ(log.find("no picture \""), std::string::npos);
}

// The round's match on the game server: the guest signs in under the session's player, the
// match's deck and questions come through the content manager from the server's decks, and
// its end reports the round's score; the manager registers the guest for the quiz, and the
// scene's console commands are there while it is up. The server's record, 295 XP short of its
// level 3, makes the match raise it two levels: the round end's timeline runs, one level-up
// panel per level follows, then the challenge screen.
TEST(QuizParty, TheGuestSignsInToTheGameServerAsItsSessionsPlayerAndTheSoloMatchEndsWithTheRoundsScoreAndTwoLevelsUp) {
  Party party(68, OneGuestWithContent());
  AppProcess& app = OpenQuiz(party);
  PlayTheFirstTopic(party, app);
  const std::string guest = registeredGuestId(app, "Guest");
  ASSERT_FALSE(guest.empty());
  app.command(R"({"cmd":"until","query":{"log":"Quiz signed in to the game server"},"maxFrames":2400})");
  EXPECT_EQ(party.zoneRoom().signedIn(devserver::quiz::QuizGame::kZone), std::vector<std::string>{guest});
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](ZoneGame& game, ZoneApi&) {
    auto& quiz = dynamic_cast<devserver::quiz::QuizGame&>(game);
    devserver::quiz::PlayerGame record = quiz.record(guest).value_or(devserver::quiz::PlayerGame{});
    record.xp = 295;  // level 1 held, level 3 reached by the next match's end
    quiz.setRecord(guest, record);
  });
  app.command(R"({"cmd":"until","query":{"log":"Quiz quick play started on 6 questions"},"maxFrames":600})");
  // The quiz's scene offers its console commands while it is up.
  EXPECT_TRUE(app.send(R"({"cmd":"console","name":"highlights","arg":"true"})")->at("ok").asBool());
  EXPECT_FALSE(app.send(R"({"cmd":"console","name":"debug","arg":"loud"})")->at("ok").asBool());
  EXPECT_FALSE(app.send(R"({"cmd":"console","name":"nothing","arg":"1"})")->at("ok").asBool());
  app.command(R"({"cmd":"until","query":{"log":"Quiz match ended with score"},"maxFrames":12000})");
  // The level bar, then the prompt; a panel per level gained, each slid in before its tap.
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/RoundEnd/Level"},"maxFrames":600})");
  tapOnTheRoundEnd(app);
  for (int panel = 0; panel < 2; ++panel) {
    app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/RoundEnd/LevelUpPanel(Clone)/TapToContinue"},"maxFrames":300})");
    app.command(R"({"cmd":"step","n":45})");
    if (panel == 0) app.command(R"({"cmd":"capture","name":"quiz level up"})");
    app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/RoundEnd/LevelUpPanel(Clone)/TapToContinue"})");
    app.command(R"({"cmd":"step","n":45})");
  }
  app.command(R"({"cmd":"until","query":{"log":"Quiz screen Challenger"},"maxFrames":600})");

  std::vector<std::string> commands;
  std::optional<sdk::zoneroom::Payload> ended;
  for (const WireEntry& entry : party.zoneRoom().wireLog())
    if (entry.received && entry.action == "extension") {
      commands.push_back(entry.params.getUtfString("cmd").value_or(""));
      if (commands.back() == "END_MATCH" && entry.params.getObject("params")) ended = *entry.params.getObject("params");
    }
  EXPECT_EQ(commands, (std::vector<std::string>{"SET_PLAYER", "FETCH_DECKS", "START_MATCH", "END_MATCH"}));
  EXPECT_TRUE(party.api().player->RecordOf(guest, "qb_bekora")) << "the content manager registered the guest for the quiz";
  // The round's start, the first game's step and the round's end reached the analytics
  // providers under the quiz's own game code.
  int roundStarts = 0, firstGameSteps = 0, roundEnds = 0;
  const vintor::JsonObjectPtr recorded = app.command(R"({"cmd":"recorded","sdk":"analytics:Amplitude"})");
  for (const auto& record : *recorded->at("records").array()) {
    const std::string text(record.asString());
    if (text.find("bkr_quiz_round_starting") != std::string::npos) {
      ++roundStarts;
      EXPECT_NE(text.find("round_bot_players"), std::string::npos) << text;
    }
    if (text.find("qb_bekora_03_first_game_start") != std::string::npos) ++firstGameSteps;
    if (text.find("bkr_quiz_round_end") != std::string::npos) {
      ++roundEnds;
      EXPECT_NE(text.find("total_winners"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(roundStarts, 1);
  EXPECT_EQ(firstGameSteps, 1);
  EXPECT_EQ(roundEnds, 1);
  ASSERT_TRUE(ended);
  const std::string log = app.log();
  const std::string said = "Quiz match ended with score ";
  const std::size_t at = log.find(said);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(ended->getInt("score"), std::stoi(log.substr(at + said.size()))) << "the round's score went to the server";
  EXPECT_NE(log.find(", games played 1"), std::string::npos) << "the server's record counts the match";
  EXPECT_NE(log.find("Quiz screen Challenger"), std::string::npos) << "after the two panels, the challenge screen";
  // Each panel was logged with its new level.
  int levelUps = 0;
  for (const auto& record : *recorded->at("records").array())
    if (record.asString().find("qb_bekora_level_up") != std::string::npos) ++levelUps;
  EXPECT_EQ(levelUps, 2);
  ASSERT_TRUE(party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](ZoneGame& game, ZoneApi&) {
    EXPECT_EQ(dynamic_cast<devserver::quiz::QuizGame&>(game).record(guest)->lvl, 3);
  }));
  EXPECT_EQ(log.find("utoken"), std::string::npos);
  // The record held, the daily tournament was asked of the backend (which runs none for the quiz).
  const std::size_t registered = log.find(" Player registration BKR is successfull");
  ASSERT_NE(registered, std::string::npos);
  EXPECT_NE(log.find("Problems with fetching tournament", registered), std::string::npos);
}

// The round's answers right, its end leads to the challenge screen, whose review key opens the
// local result and then the game over screen, which lists the round's questions latest first.
TEST(QuizParty, TheInRoundScreensYesAndNoTapsMoveThePlayersRunnerAndTheRoundsReviewListsItsQuestionsLatestFirst) {
  engine::testing::TempFolder shots;
  Party party(68, OneGuestCaptured(shots));
  AppProcess& app = OpenQuiz(party);
  PlayTheFirstTopic(party, app);
  app.command(R"({"cmd":"until","query":{"log":"Quiz question 1 shown"},"maxFrames":2400})");
  const std::string screen = "BKR_Main/Screens/InGame/";
  EXPECT_EQ(TextOf(app, screen + "Board/Title"), "Question 1/6");
  EXPECT_TRUE(visible(app, screen + "HUD/Timer/Bar7")) << "eight bars as the answer's time starts";
  const int middle = 540;  // between the yes and the no side, in screen pixels
  for (const std::string side : {"No", "Yes", "No"}) {
    SCOPED_TRACE(side);
    app.command(R"({"cmd":"tap","path":")" + screen + "HUD/Play/" + side + R"("})");
    app.command(R"({"cmd":"step","n":45})");
    const std::map<std::string, int> xs = runnerXs(party.dump(0));
    ASSERT_TRUE(xs.count("MyAvatar"));
    EXPECT_EQ(xs.at("MyAvatar") < middle, side == "Yes") << "the player's runner is on the tapped side";
  }
  app.command(R"({"cmd":"capture","name":"quiz in round"})");
  for (const std::string& line : RoundArtDrawnLarger(party.dump(0))) ADD_FAILURE() << "in the round: " << line;
  EXPECT_FALSE(visible(app, screen + "HUD/Timer/Bar7")) << "a bar goes each second";
  // Every question answered right, the first too, so the round runs all six.
  std::vector<std::string> asked;
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(party.runUntil([&] { return TimesShown(app, n) == 1; }, 2400));
    TapSide(party, 0, YesIsRight(app, n));
    const std::string log = app.log(), mark = "Quiz question " + std::to_string(n) + " shown: ";
    const std::size_t at = log.find(mark) + mark.size();
    asked.push_back(log.substr(at, log.find('\n', at) - at));
  }
  app.command(R"({"cmd":"until","query":{"log":"Quiz question 6 over"},"maxFrames":1800})");
  tapOnTheRoundEnd(app);
  // A level gained on the way has its panel, dismissed.
  const std::string panel = "BKR_Main/Screens/RoundEnd/LevelUpPanel(Clone)/TapToContinue";
  while (!visible(app, "BKR_Main/Screens/Challenger/Review")) {
    ASSERT_TRUE(party.runUntil([&] { return visible(app, panel) || visible(app, "BKR_Main/Screens/Challenger/Review"); }, 900));
    if (!visible(app, panel)) break;
    app.command(R"({"cmd":"step","n":45})");
    app.command(R"({"cmd":"tap","path":")" + panel + R"("})");
    app.command(R"({"cmd":"step","n":45})");
  }
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"capture","name":"quiz challenger"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the challenger: " << low;

  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Challenger/Review"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/GameResult/Next"},"maxFrames":300})");
  app.command(R"({"cmd":"step","n":60})");
  EXPECT_EQ(TextOf(app, "BKR_Main/Screens/GameResult/WinStatus"), "CONGRATULATIONS!");
  EXPECT_EQ(TextOf(app, "BKR_Main/Screens/GameResult/ScoreStatus").rfind("YOU WON ", 0), 0u);
  app.command(R"({"cmd":"capture","name":"quiz result"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the result: " << low;
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/GameResult/Next"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Overview/Again"},"maxFrames":300})");
  app.command(R"({"cmd":"step","n":90})");  // the show's entrance over, the rows made
  app.command(R"({"cmd":"capture","name":"quiz game over"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the game over screen: " << low;
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/Overview/WinTop/Title"));
  // The rows the review draws, top to bottom: the round's questions from the last.
  std::vector<std::pair<float, std::string>> rows;
  const std::string table = "BKR_Main/Screens/Overview/Review/Table/";
  for (const std::string& line : party.dump(0)) {
    const std::string path = line.substr(0, line.find(' '));
    if (!path.starts_with(table) || !path.ends_with("/Question")) continue;
    if (std::optional<DrawnItem> item = DrawnAt({line}, path)) rows.emplace_back(item->y, item->text);
  }
  std::sort(rows.begin(), rows.end());
  ASSERT_GE(rows.size(), 3u) << "the review shows its first rows";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].second.rfind(asked[asked.size() - 1 - i], 0), 0u) << rows[i].second;
  }
  const std::string log = app.log();
  const std::vector<std::size_t> order = placesIn(log, {"Quiz screen RoundEnd", "Quiz screen Challenger", "Quiz screen GameResult",
                                                        "Quiz screen Overview"});
  for (std::size_t place : order) EXPECT_NE(place, std::string::npos);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(log.find("no picture \""), std::string::npos);
}

// The idle player's whole round from a seed, up to its end's prompt: the app's log from the round's start
// under the run's mask (the sign-up before it is not the round's). From the link on, the
// frames are lockstep ones, so the game server's replies land on the same frames each run.
std::string IdleRoundLog(std::uint64_t seed) {
  Party party(seed, OneGuestWithContent());
  AppProcess& app = OpenQuiz(party);
  PlayTheFirstTopic(party, app);
  EXPECT_TRUE(party.runUntil([&] { return visible(app, "BKR_Main/Screens/RoundEnd/TapToContinue"); }, 12000));
  return party.maskedFrom(app.log(), "Quiz quick play started");
}

TEST(QuizParty, TheStandInsSeedAndThePlayersSeedPlayTheSameRoundTwice) {
  const std::string first = IdleRoundLog(67);
  EXPECT_NE(first.find("Quiz question 1 over"), std::string::npos);
  EXPECT_EQ(IdleRoundLog(67), first);
}

// One player to sign up by phone, each screen captured into `shots`.
Party::Options NewPlayerCaptured(const engine::testing::TempFolder& shots) {
  return {.players = 1,
          .args = [&shots](int) { return std::vector<std::string>{"--capture", shots.path.string()}; },
          .prepare = drawDefaultOnboarding,
          .content = true};
}

// A new player signed up by phone, home's quiz tile and its description's play button load the
// quiz, which shows its splash while it signs in to the game server.
AppProcess& OpenQuizFromItsTile(Party& party, const std::string& digits, const std::string& name) {
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = digits, .userName = name, .displayName = name});
  passHomeTutorial(app);
  scrollHomeTo(app, "Tile QB-001");
  app.command(R"({"cmd":"tap","path":"Tile QB-001"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/Home/GameDescPopUp/PlayBtn"},"maxFrames":120})");
  app.command(R"({"cmd":"tap","path":"QBMain/Home/GameDescPopUp/PlayBtn"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Onboarding/Start"},"maxFrames":2400})");
  return app;
}

// The first round of a new player: splash, then the onboarding's start screen with the player's
// runner; Start plays the onboarding round against its bots to its round end, whose result, level
// bar and prompt lead to the what-next screen, whose Other games goes back to the app's home.
// Every screen on the way is drawn from the shipped art.
TEST(QuizParty, ANewPlayersTileOpensTheSplashThenTheOnboardingWhoseRoundEndsOnWhatNextAndOtherGamesGoesHome) {
  engine::testing::TempFolder shots;
  Party party(69, NewPlayerCaptured(shots));
  AppProcess& app = OpenQuizFromItsTile(party, "9876543230", "nia_quiz");
  auto look = [&](const char* screen) {
    app.command(std::string(R"({"cmd":"capture","name":")") + screen + R"("})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on " << screen << ": " << low;
  };
  app.command(R"({"cmd":"step","n":60})");  // the runner on its stage
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/Onboarding/Skip"));
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/Onboarding/Stage/LoadingCharacter"));
  look("quiz onboarding");

  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Onboarding/Start"})");
  app.command(R"({"cmd":"until","query":{"log":"Quiz question 1 shown"},"maxFrames":900})");
  EXPECT_TRUE(visible(app, "BKR_Main/Track/YesSide"));
  EXPECT_FALSE(visible(app, "BKR_Main/Screens/Onboarding/Start"));
  const std::map<std::string, int> runners = runnerXs(party.dump(0));
  EXPECT_TRUE(runners.count("MyAvatar"));
  EXPECT_GT(runners.size(), 1u) << "the player runs against bots";
  const DrawnOrder round = drawnOrder(party.dump(0), "BKR_Main/Track/YesSide");
  ASSERT_FALSE(round.figures.empty()) << "the runners' figures are drawn";
  ASSERT_FALSE(round.under.empty());
  EXPECT_GT(round.figures.front(), round.under.back()) << "over the answer side";
  look("quiz onboarding round");

  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/RoundEnd/TapToContinue"},"maxFrames":6000})");
  for (const char* shown : {"BKR_Main/Screens/RoundEnd/ResultName", "BKR_Main/Screens/RoundEnd/Level",
                            "BKR_Main/Screens/RoundEnd/Rewards/Coins"})
    EXPECT_TRUE(visible(app, shown)) << shown;
  // The won first round's coins, as the game server credited them.
  const devserver::quiz::QuizSettings settings =
      devserver::quiz::loadQuizContent(engine::sourceRoot() / "devserver" / "documents" / "quiz.json").settings;
  const int coins = settings.coinsPerWin;
  EXPECT_EQ(TextOf(app, "BKR_Main/Screens/RoundEnd/Rewards/Coins"), "+" + std::to_string(coins));
  const std::vector<std::string> signedIn = party.zoneRoom().signedIn(devserver::quiz::QuizGame::kZone);
  ASSERT_EQ(signedIn.size(), 1u);
  ASSERT_TRUE(party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](ZoneGame& game, ZoneApi&) {
    const auto record = dynamic_cast<devserver::quiz::QuizGame&>(game).record(signedIn[0]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coins, settings.startCoins + coins);
  }));
  look("quiz round end");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/RoundEnd/TapToContinue"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/OnboardingEnd/OtherGames"},"maxFrames":600})");
  app.command(R"({"cmd":"step","n":60})");
  const DrawnOrder whatNext = drawnOrder(party.dump(0), "BKR_Main/Screens/OnboardingEnd/");
  ASSERT_FALSE(whatNext.under.empty());
  EXPECT_TRUE(whatNext.figures.empty() || whatNext.figures.back() < whatNext.under.front()) << "no runner over the screen";
  look("quiz what next");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/OnboardingEnd/OtherGames"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");

  const std::string log = app.log();
  const std::vector<std::size_t> order =
      placesIn(log, {"Quiz screen Splash", "Quiz signed in to the game server", "Quiz screen Onboarding", "Quiz screen InGame",
                     "Quiz question 1 shown", "Quiz screen RoundEnd", "Quiz screen OnboardingEnd"});
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i], std::string::npos) << i;
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "splash, sign-in, onboarding, the round, its end, what next";
  EXPECT_EQ(log.find("Quiz screen Home"), std::string::npos) << "a new player starts on the onboarding";
  EXPECT_EQ(log.find("Quiz quick play started"), std::string::npos) << "the onboarding round is no match of the server's";
  // The game server credits the tutorial round: its reward is the round end's.
  EXPECT_EQ(log.find("Quiz match end was refused"), std::string::npos);
  EXPECT_NE(log.find("Quiz match ended with score"), std::string::npos);
  for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
  // Each onboarding step reached the analytics providers under the quiz's own names.
  std::vector<std::string> steps;
  const vintor::JsonObjectPtr recorded = app.command(R"({"cmd":"recorded","sdk":"analytics:Amplitude"})");
  for (const auto& record : *recorded->at("records").array())
    for (const char* step : {"onb_start_screen_loaded", "onb_start_button_tapped", "onb_winner_screen_shown",
                             "onb_winner_screen_next_tapped", "onb_whatnext_screen_shown", "onb_whatnext_other_games_tapped"})
      if (record.asString().find(std::string("qb_bekora_") + step) != std::string::npos) steps.push_back(step);
  EXPECT_EQ(steps, (std::vector<std::string>{"onb_start_screen_loaded", "onb_start_button_tapped", "onb_winner_screen_shown",
                                             "onb_winner_screen_next_tapped", "onb_whatnext_screen_shown",
                                             "onb_whatnext_other_games_tapped"}));
}

// The back key on the onboarding's start screen opens the quit pop-up with the onboarding's
// texts, and its Yes leaves the quiz for the app's home.
TEST(QuizParty, TheBackKeyOnTheOnboardingOpensTheQuitPopUpWhoseYesLeavesTheQuiz) {
  engine::testing::TempFolder shots;
  Party party(70, NewPlayerCaptured(shots));
  AppProcess& app = OpenQuizFromItsTile(party, "9876543231", "noa_quiz");
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"back"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Quit/Yes"},"maxFrames":120})");
  EXPECT_EQ(app.command(R"({"cmd":"text","path":"BKR_Main/Screens/Quit/Header"})")->at("text").asString(), "Leave the first round?");
  app.command(R"({"cmd":"capture","name":"quiz quit"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the quit pop-up: " << low;
  const DrawnOrder quit = drawnOrder(party.dump(0), "BKR_Main/Screens/Quit/");
  ASSERT_FALSE(quit.figures.empty()) << "the onboarding's runner stays on its stage";
  EXPECT_LT(quit.figures.back(), quit.under.front()) << "the pop-up covers the runner";
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Quit/Yes"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "BKR_Main/Screens/Onboarding/Start"));
}

// A guest who has played the quiz before: its store says the first start is done.
Party::Options ReturningGuestCaptured(const engine::testing::TempFolder& shots) {
  return {.players = 1,
          .args = [&shots](int) { return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots.path.string()}; },
          .prepare = [](int, const std::filesystem::path& data) { storeOnDevice(data, {{"IsFirstTimeKey", "1"}}, "Bekora"); },
          .content = true};
}

// The quiz opened by a link to its item, up to its home.
void OpenQuizHome(Party& party, AppProcess& app) {
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Home/QuickPlay"},"maxFrames":2400})");
  app.command(R"({"cmd":"step","n":60})");
}

// A returning player goes home, where the settings' layout names the mode buttons; party mode
// and back home by taps, and home's back leaves the quiz as lost. Opened again, quick play
// lists the content service's decks, a tap chooses one and play starts the match on it, whose
// round plays to its end and leads on to the challenge screen.
TEST(QuizParty, AReturningPlayersHomeLeadsToPartyModeAndBackLeavesTheQuizThenQuickPlaysRoundLeadsOn) {
  engine::testing::TempFolder shots;
  Party party(71, ReturningGuestCaptured(shots));
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");
  auto look = [&](const char* screen) {
    app.command(std::string(R"({"cmd":"capture","name":")") + screen + R"("})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on " << screen << ": " << low;
    for (const std::string& line : RoundArtDrawnLarger(DumpOf(app))) ADD_FAILURE() << "on " << screen << ": " << line;
  };
  OpenQuizHome(party, app);
  auto text = [&](const std::string& path) {
    return std::string(app.command(R"({"cmd":"text","path":"BKR_Main/Screens/)" + path + R"("})")->at("text").asString());
  };
  EXPECT_EQ(text("Home/QuickPlay"), "Quick Play");
  EXPECT_EQ(text("Home/PartyMode"), "Play with Friends");
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/Home/PlayOnline"));
  look("quiz home");

  // Party mode waits for the game server, then its code and keys; its back goes home.
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Home/PartyMode"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/PartyMode/Create"},"maxFrames":1200})");
  app.command(R"({"cmd":"step","n":60})");
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/PartyMode/Code"));
  look("quiz party mode");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/PartyMode/Back"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Home/QuickPlay"},"maxFrames":600})");
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Home/Back"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_TRUE(visible(app, "QBMain/HUD"));
  // Opened again: quick play.
  OpenQuizHome(party, app);
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Home/QuickPlay"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/QuickPlay/Decks/animals"},"maxFrames":1200})");
  app.command(R"({"cmd":"step","n":90})");  // the list slides into place
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/QuickPlay/Decks/space"));
  EXPECT_EQ(text("QuickPlay/Decks/animals/Name"), "Animals");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/QuickPlay/Decks/animals"})");
  app.command(R"({"cmd":"step","n":40})");  // play slides up
  look("quiz quick play");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/QuickPlay/Play"})");
  app.command(R"({"cmd":"until","query":{"log":"Quiz quick play started on 6 questions"},"maxFrames":1200})");
  app.command(R"({"cmd":"until","query":{"log":"Quiz question 1 shown"},"maxFrames":600})");
  EXPECT_TRUE(visible(app, "BKR_Main/Track/YesSide"));
  app.command(R"({"cmd":"until","query":{"log":"Quiz match ended with score"},"maxFrames":12000})");
  tapOnTheRoundEnd(app);
  app.command(R"({"cmd":"until","query":{"log":"Quiz screen Challenger"},"maxFrames":600})");
  // From the challenge screen home, whose back ends the hosted game and leaves for the app's home.
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Challenger/Home"},"maxFrames":600})");
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Challenger/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Home/Back"},"maxFrames":600})");
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Home/Back"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_TRUE(visible(app, "QBMain/HUD")) << "the quiz unloaded";
  const std::string guest = registeredGuestId(app, "Guest");
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](ZoneGame& game, ZoneApi&) {
    const std::optional<devserver::quiz::PlayerGame> record = dynamic_cast<devserver::quiz::QuizGame&>(game).record(guest);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->games, 1) << "the solo match is the server's record";
  });

  std::vector<std::string> commands;
  std::string deck;
  for (const WireEntry& entry : party.zoneRoom().wireLog())
    if (entry.received && entry.action == "extension") {
      commands.push_back(entry.params.getUtfString("cmd").value_or(""));
      if (commands.back() == "START_MATCH" && entry.params.getObject("params"))
        deck = entry.params.getObject("params")->getUtfString("deckId").value_or("");
    }
  // Each opening of the quiz signs in again; party mode sent nothing.
  EXPECT_GE(std::erase(commands, "SET_PLAYER"), 1u);
  EXPECT_EQ(commands, (std::vector<std::string>{"START_MATCH", "END_MATCH"}));
  EXPECT_EQ(deck, "animals") << "the deck the player chose";
  const std::vector<devserver::ContentStore::Call> calls = party.api().content->Calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.method == "/api.Content/GetBkrDecks"; }));

  const std::string log = app.log();
  const std::vector<std::size_t> order = placesIn(log, {"Quiz screen Home", "Quiz screen PartyMode", "Quiz left: Lost, Home button tapped",
                                                        "Quiz screen QuickPlay", "Quiz screen RoundLoading", "Quiz screen InGame",
                                                        "Quiz screen RoundEnd", "Quiz screen Challenger"});
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i], std::string::npos) << i;
  EXPECT_NE(log.find("Quiz left: Lost, Home button tapped", order.back()), std::string::npos) << "the second opening's end";
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(log.find("Quiz screen Onboarding"), std::string::npos) << "a returning player starts at home";
  for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
}

// Two returning guests: A plays quick play, opens the challenge panel and challenges a friend
// over WhatsApp, which creates the challenge, writes the share card's picture into A's data
// folder and hands the share sheet the link the link service holds, for WhatsApp's package; B
// opens that link, the quiz shows who challenged and the score to beat, and Accept plays the
// challenge's deck to the challenge's end screen, whose result card B shares through the
// chooser. Both scores reach the challenge service, each as its own session's player.
TEST(QuizParty, AChallengeSharedByLinkIsOpenedAcceptedAndPlayedByAFriendAndBothScoresReachTheService) {
  engine::testing::TempFolder shots;
  Party::Options options = ReturningGuestCaptured(shots);
  options.players = 2;
  const char* names[] = {"Ana", "Bo"};
  options.args = [&shots, names](int i) {
    return std::vector<std::string>{"--register-guest", names[i], "--capture", shots.path.string()};
  };
  Party party(83, options);
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  for (int i = 0; i < 2; ++i)
    party.player(i).command(std::string(R"({"cmd":"until","query":{"log":"registered as )") + names[i] +
                            R"("},"maxFrames":1200})");
  auto look = [](AppProcess& app, const char* screen) {
    app.command(std::string(R"({"cmd":"capture","name":")") + screen + R"("})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on " << screen << ": " << low;
  };
  auto text = [](AppProcess& app, const std::string& path) {
    return std::string(app.command(R"({"cmd":"text","path":"BKR_Main/Screens/)" + path + R"("})")->at("text").asString());
  };
  // The share sheet's last share to an app, as the device recorded it.
  auto lastShare = [](AppProcess& app) {
    std::string sheet;
    const vintor::JsonObjectPtr recorded = app.command(R"({"cmd":"recorded","sdk":"android"})");
    for (const vintor::JsonValue& record : *recorded->at("records").array())
      if (record.asString().find("shareToPackage") != std::string::npos) sheet = record.asString();
    return sheet;
  };
  // Whether a player's data folder holds a PNG whose name starts so.
  auto hasPicture = [&party](int player, const std::string& prefix) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(party.folder() / ("player-" + std::to_string(player))))
      if (file.path().filename().string().starts_with(prefix) && file.path().extension() == ".png") return true;
    return false;
  };

  OpenQuizHome(party, a);
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Home/QuickPlay"})");
  a.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/QuickPlay/Decks/animals"},"maxFrames":1200})");
  a.command(R"({"cmd":"step","n":90})");
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/QuickPlay/Decks/animals"})");
  a.command(R"({"cmd":"step","n":40})");
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/QuickPlay/Play"})");
  a.command(R"({"cmd":"until","query":{"log":"Quiz match ended with score"},"maxFrames":12000})");
  tapOnTheRoundEnd(a);
  a.command(R"({"cmd":"until","query":{"log":"Quiz screen Challenger"},"maxFrames":600})");
  a.command(R"({"cmd":"step","n":60})");
  EXPECT_EQ(text(a, "Challenger/QuestionCards/Deck"), "Animals?");
  look(a, "quiz challenger");
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Challenger/Challenge"})");
  a.command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/ChallengePanel/WhatsApp"},"maxFrames":120})");
  EXPECT_EQ(text(a, "ChallengePanel/ShareCard/CardBeat"), "Can you beat Ana?");
  look(a, "quiz challenge panel");
  a.command(R"({"cmd":"install","package":"com.whatsapp"})");
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/ChallengePanel/WhatsApp"})");
  a.command(R"({"cmd":"until","query":{"log":"share to com.whatsapp"},"maxFrames":600})");

  // The share: WhatsApp's package, the message, the link the link service holds and the card's
  // picture, as the share sheet recorded them.
  const std::string log = a.log();
  const std::size_t shared = log.find("share to com.whatsapp \"Bekora Challenge\": Ana just challenged you");
  ASSERT_NE(shared, std::string::npos) << log.substr(log.find("share to"), 300);
  const std::string sheet = lastShare(a);
  EXPECT_NE(sheet.find("\"com.whatsapp\""), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("BKR_Challenge_Animals_"), std::string::npos) << "the card's picture goes with it: " << sheet;
  const std::string prefix = "https://link.quenbrook.com/";
  const std::size_t at = log.find(prefix, shared);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = log.find_first_of(" \n\"", at + prefix.size());
  const std::string code = log.substr(at + prefix.size(), end - at - prefix.size());
  std::optional<sdk::links::LinkParameters> link = party.api().links->Resolve(code);
  ASSERT_TRUE(link) << code;
  EXPECT_EQ((*link)["tp"], "async_challenge");
  const std::vector<devserver::ContentStore::StoredChallenge> made = party.api().content->Challenges();
  ASSERT_EQ(made.size(), 1u);
  const std::string aId = registeredGuestId(a, "Ana");
  EXPECT_EQ(made[0].challengerId, aId);
  EXPECT_EQ(made[0].questionIds.size(), 6u) << "the round's six questions";
  EXPECT_NE((*link)["game_deeplink"].find(made[0].code), std::string::npos) << (*link)["game_deeplink"];
  EXPECT_TRUE(hasPicture(0, "BKR_Challenge_Animals_")) << "the share card's picture in A's data folder";

  // A closes the panel and pages the round's question cards, in quick play's colours.
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/ChallengePanel/Close"})");
  a.command(R"({"cmd":"step","n":10})");
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Challenger/QuestionCards"})");
  a.command(R"({"cmd":"until","query":{"log":"Quiz screen QuestionCard"},"maxFrames":600})");
  a.command(R"({"cmd":"step","n":60})");
  EXPECT_TRUE(text(a, "QuestionCard/Page").starts_with("1 OF ")) << text(a, "QuestionCard/Page");
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/QuestionCard/Next"})");
  a.command(R"({"cmd":"step","n":30})");
  EXPECT_EQ(text(a, "QuestionCard/CardType"), "Answer Card");
  EXPECT_TRUE(text(a, "QuestionCard/ShareCard/CardId").starts_with("#A")) << "the answer card";
  look(a, "quiz question cards");
  // The answer card goes to WhatsApp as its picture, in A's data folder.
  a.command(R"({"cmd":"tap","path":"BKR_Main/Screens/QuestionCard/WhatsApp"})");
  a.command(R"({"cmd":"until","query":{"log":"share to com.whatsapp \"Bekora\""},"maxFrames":600})");
  const std::string cardSheet = lastShare(a);
  EXPECT_NE(cardSheet.find("\"com.whatsapp\""), std::string::npos) << cardSheet;
  EXPECT_NE(cardSheet.find("Bekora_Answer_"), std::string::npos) << cardSheet;
  EXPECT_TRUE(hasPicture(0, "Bekora_Answer_")) << "the answer card's picture in A's data folder";

  // B opens the link: the challenge, then its round to the challenge's end.
  b.command(R"({"cmd":"openLink","url":")" + prefix + code + R"("})");
  b.command(R"({"cmd":"until","query":{"log":"Quiz screen Challenged"},"maxFrames":2400})");
  b.command(R"({"cmd":"step","n":90})");
  EXPECT_EQ(text(b, "Challenged/Challenge"), "Ana has challenged you");
  EXPECT_EQ(text(b, "Challenged/Deck"), "Animals");
  EXPECT_EQ(text(b, "Challenged/ScoreToBeat"), std::to_string(made[0].challengerScore));
  look(b, "quiz challenged");
  b.command(R"({"cmd":"tap","path":"BKR_Main/Screens/Challenged/Accept"})");
  b.command(R"({"cmd":"until","query":{"log":"Quiz screen InGame"},"maxFrames":1200})");
  b.command(R"({"cmd":"until","query":{"log":"Quiz screen ChallengeEnd"},"maxFrames":12000})");
  b.command(R"({"cmd":"step","n":60})");
  const std::string verdict = text(b, "ChallengeEnd/Title");
  EXPECT_TRUE(verdict == "YOU WON" || verdict == "YOU LOST") << verdict;
  EXPECT_EQ(text(b, "ChallengeEnd/Result/TheirName"), "Ana");
  EXPECT_EQ(text(b, "ChallengeEnd/Result/TheirScore"), std::to_string(made[0].challengerScore));
  look(b, "quiz challenge end");
  b.command(R"({"cmd":"tap","path":"BKR_Main/Screens/ChallengeEnd/Share"})");
  b.command(R"({"cmd":"until","query":{"log":"share to the chooser \"Bekora\""},"maxFrames":600})");
  EXPECT_TRUE(hasPicture(1, "BKR_Challenge_Result_Ana_")) << "the result card's picture in B's data folder";
  ASSERT_TRUE(party.runUntil([&] { return !party.api().content->Challenges().at(0).tackles.empty(); }, 600));
  const auto tackled = party.api().content->Challenges().at(0);
  ASSERT_EQ(tackled.tackles.size(), 1u);
  EXPECT_EQ(tackled.tackles[0].playerId, registeredGuestId(b, "Bo"));
  EXPECT_NE(tackled.tackles[0].playerId, aId);
  for (AppProcess* app : {&a, &b}) {
    const std::string all = app->log();
    for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no ", "RPC Exception", " threw: "})
      EXPECT_EQ(all.find(fault), std::string::npos) << all.substr(std::min(all.find(fault), all.size()), 200);
  }
}

// Two new players whose first start is Play online: each joins a strangers' room, the same one,
// where the server's bot waits; both online lobbies list the three of them and fill their bars
// over the room's wait, and both hear the game start.
TEST(QuizParty, TwoPlayersOnlineMeetTheServersBotInOneStrangersLobbyThatFillsUntilTheGameStarts) {
  engine::testing::TempFolder shots;
  Party party(71, {.players = 2,
                   .args = [&shots](int index) {
                     return std::vector<std::string>{"--register-guest", index == 0 ? "Ann" : "Ben", "--capture", shots.path.string()};
                   },
                   .content = true});
  FirstStartOn(party, "PlayOnline");
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  for (int i = 0; i < 2; ++i) {
    party.player(i).command(R"({"cmd":"until","query":{"log":"registered as"},"maxFrames":600})");
    party.act(i, R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  }
  auto logged = [&](int i, const char* line) { return party.player(i).log().find(line) != std::string::npos; };
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz screen OnlineLobby") && logged(1, "Quiz screen OnlineLobby"); }, 3000));
  auto count = [&](int i) {
    return std::string(party.player(i).command(R"({"cmd":"text","path":"BKR_Main/Screens/OnlineLobby/Count"})")->at("text").asString());
  };
  ASSERT_TRUE(party.runUntil([&] { return count(0) == "3 players in the room" && count(1) == "3 players in the room"; }, 90))
      << count(0) << " / " << count(1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    int cards = 0;
    for (const std::string& line : party.dump(i))
      cards += line.starts_with("BKR_Main/Screens/OnlineLobby/Players/") && line.find("/Name ") != std::string::npos;
    EXPECT_EQ(cards, 3) << "a card each";
  }
  party.player(0).command(R"({"cmd":"capture","name":"quiz online lobby"})");
  for (const std::string& low : party.player(0).unreadable()) ADD_FAILURE() << "on the online lobby: " << low;
  EXPECT_TRUE(party.runUntil([&] { return logged(0, "Quiz online game starting") && logged(1, "Quiz online game starting"); }, 900));
  for (int i = 0; i < 2; ++i) {
    const std::string log = party.player(i).log();
    EXPECT_NE(log.find("Quiz signed in to the game server"), std::string::npos);
    for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no ", "GAMEALERT"})
      EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
  }
}

// Two new players whose first start is Play online meet the server's bot in a strangers' room
// and play its round: Ann on the right side of every question, dropped by the server while the
// second runs and taken back into the round; Ben on the wrong side of the first, whose round
// end comes with the next question. Each ends the hosted game with the server's verdict: Ann
// first and "Won", Ben out and "Lost".
TEST(QuizParty, TwoPlayersOnlinePlayTheServersRoundOneDroppedAndResumedAndEachEndsTheGameWithTheServersRank) {
  Party party(71, {.players = 2,
                   .args = [](int index) { return std::vector<std::string>{"--register-guest", index == 0 ? "Ann" : "Ben"}; },
                   .content = true});
  const std::vector<std::string> ids = OpenQuizAsGuests(party, "PlayOnline", {"Ann", "Ben"});
  AppProcess &ann = party.player(0), &ben = party.player(1);
  auto logged = [](AppProcess& app, const std::string& line) { return app.log().find(line) != std::string::npos; };
  ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz screen InGame") && logged(ben, "Quiz screen InGame"); }, 3000));
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(party.runUntil([&] { return TimesShown(ann, n) == 1; }, 1800));
    const bool yes = YesIsRight(ann, n);
    TapSide(party, 0, yes);
    if (n == 1) TapSide(party, 1, !yes);
    if (n == 2) {
      party.stepAll(30);
      ASSERT_TRUE(party.zoneRoom().dropClient(devserver::quiz::QuizGame::kZone, ids[0], true));
      ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz in-round screen back in the room"); }, 600));
      TapSide(party, 0, yes);  // the side again, as the player would after the wait
    }
  }
  ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz left: ") && logged(ben, "Quiz left: "); }, 3000));

  const std::string annLog = ann.log(), benLog = ben.log();
  EXPECT_NE(annLog.find("Quiz left: Won, GameEnded"), std::string::npos);
  EXPECT_NE(benLog.find("Quiz left: Lost, GameEnded"), std::string::npos);
  EXPECT_EQ(benLog.find("Quiz question 2 shown"), std::string::npos) << "out in the first, Ben's round ends at the next question";
  const std::optional<ServerSeat> annSeat = LastSeat(party, ids[0]), benSeat = LastSeat(party, ids[1]);
  ASSERT_TRUE(annSeat && benSeat);
  EXPECT_EQ(annSeat->rank, 1);
  EXPECT_FALSE(annSeat->dead);
  EXPECT_GT(benSeat->rank, 1);
  EXPECT_TRUE(benSeat->dead);
  auto received = [&](const std::string& action, const std::string& command) {
    int count = 0;
    for (const WireEntry& entry : party.zoneRoom().wireLog())
      count += entry.received && entry.action == action && (command.empty() || entry.params.getUtfString("cmd") == command);
    return count;
  };
  EXPECT_EQ(received("resume", ""), 1) << "Ann's link was taken back, not signed in anew";
  EXPECT_TRUE(party.runUntil([&] { return received("extension", "LEAVE_GAME") == 2; }, 300)) << "each round end leaves the room";
  for (const std::string& log : {annLog, benLog}) {
    const std::vector<std::size_t> order = placesIn(log, {"Quiz screen OnlineLobby", "Quiz online game starting", "Quiz screen RoundLoading",
                                                          "Quiz screen InGame", "Quiz screen RoundEnd", "Quiz left: "});
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i], std::string::npos) << i;
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    for (const char* fault : {"GAMEALERT", "no screen \"", "has no ", "a state screen entry does not read"})
      EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
  }
}

// Three new players whose first start is Play with friends: Ann creates a room, Ben and Cid
// type its code and join, and Ann, the admin, picks the deck in the lobby and again in the
// deck round before the second and the third round. Ann answers every question right; at the
// game's end each sees the game-end screen and ends the hosted game with the server's rank,
// Ann first and "Won"; the rewards lead on to the highlights, whose Home leaves the room.
TEST(QuizParty, ThreeFriendsByCodePlayThreeRoundsOnTheAdminsDecksAndEachEndsTheGameWithTheServersRank) {
  const std::vector<std::string> names = {"Ann", "Ben", "Cid"};
  Party party(73, {.players = 3,
                   .args = [&names](int index) { return std::vector<std::string>{"--register-guest", names.at(size_t(index))}; },
                   .content = true});
  std::vector<std::string> ids;
  ASSERT_NO_FATAL_FAILURE(StartAFriendsGame(party, names, ids));
  auto logged = [&](int i, const std::string& line) { return party.player(i).log().find(line) != std::string::npos; };
  ASSERT_NO_FATAL_FAILURE(PlayFriendsRounds(party, 3));
  ASSERT_TRUE(party.runUntil([&] { return logged(0, "Quiz left: ") && logged(1, "Quiz left: ") && logged(2, "Quiz left: "); }, 3000));

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    ASSERT_NO_FATAL_FAILURE(ExpectTheFirstPlayerWon(party, i, ids[size_t(i)]));
    const std::string log = party.player(i).log();
    std::vector<std::string> marks = {"Quiz screen FriendsLobby"};
    for (int round = 1; round <= 3; ++round) {
      if (round > 1) marks.push_back("Quiz screen DeckSelection");
      for (const char* step : {"Quiz screen RoundLoading", "Quiz screen InGame", "Quiz screen RoundEnd"}) marks.push_back(step);
    }
    marks.push_back("Quiz screen GameEnd");
    marks.push_back("Quiz left: ");
    std::size_t at = 0;
    for (std::size_t k = 0; k < marks.size() && at != std::string::npos; ++k) {
      at = log.find(marks[k], at);
      EXPECT_NE(at, std::string::npos) << marks[k] << " (" << k << ") in its turn";
      if (at != std::string::npos) at += marks[k].size();
    }
    for (const char* fault : {"GAMEALERT", "no screen \"", "has no ", "a state screen entry does not read"})
      EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
  }
  std::vector<std::string> adminWrites;
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    for (const std::string& line : static_cast<devserver::quiz::QuizGame&>(game).stateLog())
      if (line.find(" by the admin ") != std::string::npos) adminWrites.push_back(line.substr(line.find("GS="), 6));
  });
  EXPECT_EQ(adminWrites, (std::vector<std::string>{"GS=102", "GS=113", "GS=113"})) << "the start, then each deck round's";

  // Ben's game end gives way to his rewards, which lead to the game's highlights, whose Home
  // leaves the room.
  tapOnTheRoundEnd(party.player(1));
  party.player(1).command(R"({"cmd":"until","query":{"visible":"BKR_Main/Screens/Highlights/Home"},"maxFrames":1200})");
  party.act(1, R"({"cmd":"tap","path":"BKR_Main/Screens/Highlights/Home"})");
  EXPECT_TRUE(party.runUntil([&] { return logged(1, "Quiz screen Home"); }, 900));
  party.zoneRoom().callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    EXPECT_FALSE(static_cast<devserver::quiz::QuizGame&>(game).roomOf(ids[1])) << "Ben left the room";
  });
}

// A shares a friends room's link from its lobby; B, new to the quiz, opens it, sees the invite
// pop-up tell that A's room waits, joins it and lands in A's lobby.
TEST(QuizParty, AFriendsRoomsLinkOpensTheInvitePopUpThatTellsTheRoomWaitsAndItsJoinLandsInTheLobby) {
  engine::testing::TempFolder shots;
  Party party(73, {.players = 2,
                   .args = [&shots](int index) {
                     return std::vector<std::string>{"--register-guest", index == 0 ? "Ann" : "Ben", "--capture", shots.path.string()};
                   },
                   .content = true});
  FirstStartOn(party, "PlayWithFriends");
  AppProcess &a = party.player(0), &b = party.player(1);
  auto logged = [&](AppProcess& app, const char* line) { return app.log().find(line) != std::string::npos; };
  for (int i = 0; i < 2; ++i) party.player(i).command(R"({"cmd":"until","query":{"log":"registered as"},"maxFrames":600})");
  const std::string quiz = party.api().links->Create({{"view", "game"}, {"item", "QB-001"}});
  party.act(0, R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + quiz + R"("})");
  ASSERT_TRUE(party.runUntil([&] { return visible(a, "BKR_Main/Screens/PartyMode/Create"); }, 3000)) << "no party mode";
  party.stepAll(60);
  party.act(0, R"({"cmd":"tap","path":"BKR_Main/Screens/PartyMode/Create"})");
  // The admin's lobby opens on its deck chooser, which has the screen to itself: its back
  // shows the lobby with the room's code and its share key.
  const std::string chooserBack = "BKR_Main/Screens/FriendsLobby/Topics/Back";
  ASSERT_TRUE(party.runUntil([&] { return visible(a, chooserBack) || visible(a, "BKR_Main/Screens/FriendsLobby/Share"); }, 1200))
      << "no lobby";
  party.stepAll(60);
  if (visible(a, chooserBack)) {
    party.act(0, R"({"cmd":"tap","path":")" + chooserBack + R"("})");
    party.stepAll(30);
  }
  ASSERT_TRUE(visible(a, "BKR_Main/Screens/FriendsLobby/Share")) << "the lobby behind the chooser";
  const std::string code(a.command(R"({"cmd":"text","path":"BKR_Main/Screens/FriendsLobby/RoomCode"})")->at("text").asString());
  party.act(0, R"({"cmd":"tap","path":"BKR_Main/Screens/FriendsLobby/Share"})");
  const std::string prefix = "https://link.quenbrook.com/";
  std::string shared;
  // The share sheet's record: the text and the link, on the device's log.
  ASSERT_TRUE(party.runUntil(
      [&] {
        const std::string log = a.log();
        const std::size_t sheet = log.find("share to the chooser");
        const std::size_t at = sheet == std::string::npos ? sheet : log.find(prefix, sheet);
        if (at != std::string::npos) shared = log.substr(at + prefix.size(), LinkStore::kCodeLength);
        return !shared.empty();
      },
      600))
      << "nothing shared";
  const std::optional<sdk::links::LinkParameters> link = party.api().links->Resolve(shared);
  ASSERT_TRUE(link.has_value()) << shared;

  party.act(1, R"({"cmd":"openLink","url":")" + prefix + shared + R"("})");
  const std::string popUp = "BKR_Main/Screens/InvitePopUp/";
  ASSERT_TRUE(party.runUntil([&] { return visible(b, popUp + "Action"); }, 3000)) << "no invite pop-up";
  party.stepAll(30);
  EXPECT_EQ(b.command(R"({"cmd":"text","path":")" + popUp + R"(Message"})")->at("text").asString(), "Ann is waiting for you in the room!");
  EXPECT_EQ(b.command(R"({"cmd":"text","path":")" + popUp + R"(Action/Label"})")->at("text").asString(), "Join");
  b.command(R"({"cmd":"capture","name":"quiz invite pop-up"})");
  // Home's labels lie under the pop-up: the check would read the pop-up's text in their
  // rectangles as theirs, so only the pop-up's own are judged.
  for (const std::string& low : b.unreadable())
    if (low.starts_with(popUp)) ADD_FAILURE() << "on the invite pop-up: " << low;
  party.act(1, R"({"cmd":"tap","path":")" + popUp + R"(Action"})");
  ASSERT_TRUE(party.runUntil([&] { return logged(b, "Quiz screen FriendsLobby"); }, 1200)) << "B never reached the lobby";
  party.stepAll(60);
  EXPECT_EQ(b.command(R"({"cmd":"text","path":"BKR_Main/Screens/FriendsLobby/RoomCode"})")->at("text").asString(), code);
  const std::string ben = registeredGuestId(b, "Ben");
  std::optional<std::string> benIn;
  party.zoneRoom().callGame(quiz::QuizGame::kZone,
                            [&](ZoneGame& game, ZoneApi&) { benIn = static_cast<quiz::QuizGame&>(game).roomOf(ben); });
  EXPECT_EQ(benIn, std::optional<std::string>(code)) << "B is a member of A's room on the server";
  for (AppProcess* app : {&a, &b})
    for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no ", "Invite aborted"})
      EXPECT_EQ(app->log().find(fault), std::string::npos) << app->log().substr(std::min(app->log().find(fault), app->log().size()), 200);
}

// A returning player's home keys: the shop buys a reveal pack for the game's coins, which the
// game server's record pays, and refuses the next for want of coins; settings switch the
// effects off; the profile saves the name the game server keeps; the leaderboard shows its rows.
TEST(QuizParty, HomesKeysLeadToTheShopWhoseBuyTheServerPaysSettingsTheProfilesSavedNameAndTheLeaderboard) {
  engine::testing::TempFolder shots;
  Party party(75, ReturningGuestCaptured(shots));
  // The price store.json gives runs, set as tests set the catalogue.
  party.api().purchases->SetItem("qb_bekora", "bkr_reveals_3", "1", {"coins", 100}, {makeReward("reveals", 3)});
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"registered as Guest"},"maxFrames":600})");
  auto look = [&](const char* screen) {
    app.command(std::string(R"({"cmd":"capture","name":")") + screen + R"("})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on " << screen << ": " << low;
  };
  auto text = [&](const std::string& path) {
    return std::string(app.command(R"({"cmd":"text","path":"BKR_Main/Screens/)" + path + R"("})")->at("text").asString());
  };
  auto until = [&](const std::string& query, int frames = 1200) {
    app.command(R"({"cmd":"until","query":{)" + query + R"(},"maxFrames":)" + std::to_string(frames) + "}");
  };
  auto tap = [&](const std::string& path) { app.command(R"({"cmd":"tap","path":"BKR_Main/Screens/)" + path + R"("})"); };
  OpenQuizHome(party, app);

  tap("Home/Shop");
  until(R"("visible":"BKR_Main/Screens/Shop/Items/Grid/Reveal pack")");
  app.command(R"({"cmd":"step","n":60})");
  EXPECT_EQ(text("Shop/Stats/Coins"), "100");
  look("quiz shop");
  tap("Shop/Items/Grid/Reveal pack");
  until(R"("visible":"BKR_Main/Screens/Shop/PopUp/Okay")", 600);
  EXPECT_EQ(text("Shop/PopUp/Known/Info"), "3 Reveal added");
  EXPECT_EQ(text("Shop/PopUp/Okay/Label"), "DONE");
  look("quiz shop bought");
  // The balances come back with the game server's record.
  for (int frames = 0; frames < 600 && text("Shop/Stats/Reveals") != "4"; frames += 10) app.command(R"({"cmd":"step","n":10})");
  EXPECT_EQ(text("Shop/Stats/Reveals"), "4");
  EXPECT_EQ(text("Shop/Stats/Coins"), "0");
  tap("Shop/PopUp/Okay");
  tap("Shop/Items/Grid/Reveal pack");
  until(R"("visible":"BKR_Main/Screens/Shop/PopUp/Okay")", 600);
  EXPECT_EQ(text("Shop/PopUp/Known/Info"), "Insufficient Coins");
  EXPECT_EQ(text("Shop/PopUp/Okay/Label"), "OKAY");
  tap("Shop/PopUp/Okay");
  tap("Shop/Back");
  until(R"("visible":"BKR_Main/Screens/Home/Settings")", 600);
  app.command(R"({"cmd":"step","n":60})");

  tap("Home/Settings");
  until(R"("visible":"BKR_Main/Screens/Settings/SoundFX")", 600);
  app.command(R"({"cmd":"step","n":60})");
  look("quiz settings");
  tap("Settings/SoundFX");
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/Settings/SoundFX/Line")) << "switched off";
  tap("Settings/Back");
  until(R"("visible":"BKR_Main/Screens/Home/Profile")", 600);
  app.command(R"({"cmd":"step","n":60})");

  tap("Home/Profile");
  until(R"("visible":"BKR_Main/Screens/Profile/NameField")", 600);
  app.command(R"({"cmd":"step","n":30})");
  EXPECT_EQ(text("Profile/NameField/Text"), "Guest");
  app.command(R"({"cmd":"type","path":"BKR_Main/Screens/Profile/NameField","text":" robin"})");
  look("quiz profile");
  tap("Profile/Save");
  until(R"("log":"Profile updated : True")", 600);
  until(R"("visible":"BKR_Main/Screens/Home/Leaderboard")", 600);
  app.command(R"({"cmd":"step","n":60})");
  std::string profile;
  for (const WireEntry& entry : party.zoneRoom().wireLog())
    if (entry.received && entry.action == "extension" && entry.params.getUtfString("cmd") == "SET_PLAYER" && entry.params.getObject("params"))
      profile = entry.params.getObject("params")->getUtfString("PROFILE").value_or("");
  EXPECT_NE(profile.find(R"("Name":"Guest Robin")"), std::string::npos) << "typed after the name, each word capitalised: " << profile;

  tap("Home/Leaderboard");
  until(R"("visible":"BKR_Main/Screens/Leaderboard/Home")", 600);
  app.command(R"({"cmd":"step","n":120})");
  look("quiz leaderboard");
  EXPECT_TRUE(visible(app, "BKR_Main/Screens/Leaderboard/Rows")) << "the rows' table";
  const std::string log = app.log();
  for (const std::string screen : {"Shop", "Settings", "Profile", "Leaderboard"})
    EXPECT_NE(log.find("Quiz screen " + screen), std::string::npos) << screen;
  for (const char* fault : {"no picture \"", "\" refused: ", "names nothing", "no screen \"", "has no "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(std::min(log.find(fault), log.size()), 200);
}

}  // namespace
}  // namespace devserver::testing
