// The board game in the shipped jollivo: a link to its item downloads its bundle and opens its
// splash, then its menu, which registers the player's record from the game's seed and whose
// daily panel, closed, claims day 1 into it; against the
// computer the colour screen's red and three bots report a solo match to the stand-in and open
// it; the player taps the dice and the ringed tokens of the bottom-left seat, as a player does,
// until the podium, whose Home leads back to the menu, and the menu's Home to the app's home.
// The screens, board, seats and tokens are drawn from the shipped art, and one seed plays the
// same visit, line for line of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/RoundArtSteps.h"

namespace devserver::testing {
namespace {

constexpr const char* kSeat = "DQ_LudoInGame/Seats/BluePlayer";
constexpr const char* kTokens = "DQ_LudoInGame/Board/Tokens/BluePlayer/Gotu";
constexpr const char* kPodiumLine = "Dicequest podium:";

bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

void tap(AppProcess& app, const std::string& path) { app.command(R"({"cmd":"tap","path":")" + path + R"("})"); }
// Steps the app six frames at a time, at most 300 times, until `done`; whether it came.
bool StepUntil(AppProcess& app, const std::function<bool()>& done) {
  for (int i = 0; i < 300 && !done(); ++i) app.command(R"({"cmd":"step","n":6})");
  return done();
}

void until(AppProcess& app, const std::string& path) {
  app.command(R"({"cmd":"until","query":{"visible":")" + path + R"("},"maxFrames":1200})");
}

// The menu, once its record came and its loading overlay went.
void IntoTheMenu(AppProcess& app) {
  until(app, "DQ_MainMenu/MainMenu/VsComputer");
  for (int i = 0; i < 200 && visible(app, "DQ_MainMenu/MainMenu/Loading"); ++i) app.command(R"({"cmd":"step","n":6})");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/MainMenu/Loading")) << "the record came";
}

// The game by its link, into its menu with the daily panel closed.
void OpenTheGame(Party& party, AppProcess& app) {
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-002"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  IntoTheMenu(app);
  // The daily panel comes up once a day, 1.5 s into the menu.
  app.command(R"({"cmd":"step","n":120})");
  if (visible(app, "DQ_MainMenu/DailyRewards/Body/Close")) tap(app, "DQ_MainMenu/DailyRewards/Body/Close");
}

// The dice of a seat played on this device while its arrow shows, else its first ringed token;
// a bot's turn plays on.
void TapToThePodium(AppProcess& app, const std::vector<std::string>& seats) {
  for (int rounds = 0; rounds < 6000 && !visible(app, "DQ_LudoInGame/Podium/Home"); ++rounds) {
    bool tapped = false;
    for (const std::string& seat : seats) {
      if (tapped) break;
      if (visible(app, "DQ_LudoInGame/Seats/" + seat + "/Arrow")) {
        tap(app, "DQ_LudoInGame/Seats/" + seat + "/Tab");
        tapped = true;
      }
      for (int token = 0; token < 4 && !tapped; ++token) {
        const std::string path = "DQ_LudoInGame/Board/Tokens/" + seat + "/Gotu" + std::to_string(token);
        if (visible(app, path + "/Ring")) {
          tap(app, path + "/Body");
          tapped = true;
        }
      }
    }
    if (!tapped) app.command(R"({"cmd":"step","n":15})");
  }
}

struct Played {
  std::string log;        // masked
  std::vector<std::string> moves;  // the match's lines of it
  size_t starts = 0, ends = 0;
  bool home = false, record = false;
  int gold = 0;
  // The end's place and tracker code, and the record's XP and gold after it.
  std::string placeKey;
  int64_t mode = 0;
  int xpAfter = 0, goldAfter = 0;
  std::string podiumGold;  // the coins the podium says the match paid
  // What the board's dump showed: the tokens' character bodies and the seats' pictures.
  size_t characters = 0, pictures = 0, podiumPictures = 0;
  // How often each of the match's effects was started, by clip.
  std::map<std::string, int> effects;
};

Played PlayTheDefaultMatch(uint64_t seed) {
  Played played;
  Party party(seed, {.players = 1,
                     .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                     .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  EXPECT_FALSE(playerId.empty());

  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-002"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  until(app, "DQ_Main/Title");
  IntoTheMenu(app);
  played.record = party.api().player->RecordOf(playerId, "dq_ludo").has_value();
  // The daily panel comes up by itself; its Close takes day 1.
  until(app, "DQ_MainMenu/DailyRewards/Body/Close");
  tap(app, "DQ_MainMenu/DailyRewards/Body/Close");
  for (int i = 0; i < 100 && party.api().player->RecordOf(playerId, "dq_ludo")->wallet().at("gold") == 500; ++i)
    app.command(R"({"cmd":"step","n":6})");
  played.gold = party.api().player->RecordOf(playerId, "dq_ludo")->wallet().at("gold");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the menu: " << low;
  tap(app, "DQ_MainMenu/MainMenu/VsComputer");
  until(app, "DQ_MainMenu/SelectYourColor/Play");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the colour screen: " << low;
  for (const char* choice : {"Bot3", "Red", "GameMode/Classic", "Play"}) tap(app, std::string("DQ_MainMenu/SelectYourColor/") + choice);
  until(app, "DQ_LudoInGame/Board/LudoBoard/Base");
  app.command(R"({"cmd":"until","query":{"log":"Dicequest "},"maxFrames":600})");
  const auto board = app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the board: " << low;
  // Each token is a character of the worn pack, standing on its disc, and each seat shows its
  // player's picture.
  for (const auto& line : *board->at("lines").array()) {
    const std::string row(line.asString());
    if (row.rfind("DQ_LudoInGame/Board/Tokens/", 0) == 0 && row.find("/Body/Character") != std::string::npos &&
        row.find("\"dq_hero_") != std::string::npos && row.find("shadow") == std::string::npos)
      ++played.characters;
    // A seat's avatar picture, or the player's own rendered one in its place.
    if (row.rfind("DQ_LudoInGame/Seats/", 0) == 0 &&
        ((row.find("/Avatar") != std::string::npos && row.find("\"UserIcon_") != std::string::npos) ||
         (row.find("/Picture") != std::string::npos && row.find(" texture ") != std::string::npos)))
      ++played.pictures;
  }
  app.command(R"({"cmd":"capture","name":"board match"})");

  const int64_t soundsBefore = app.command(R"({"cmd":"plays"})")->at("next").asInteger();
  TapToThePodium(app, {"BluePlayer"});
  const auto plays = app.command(R"({"cmd":"plays","since":)" + std::to_string(soundsBefore) + "}");
  for (const auto& line : *plays->at("plays").array()) {
    // "<object> <clip> <volume>": the clip is the word before the volume.
    const std::string play(line.asString().substr(0, line.asString().rfind(' ')));
    ++played.effects[play.substr(play.rfind(' ') + 1)];
  }
  const auto podium = app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the podium: " << low;
  for (const auto& line : *podium->at("lines").array()) {
    const std::string row(line.asString());
    if (row.rfind("DQ_LudoInGame/Podium/Table/Row", 0) == 0 && row.find("/Avatar") != std::string::npos &&
        row.find("\"UserIcon_") != std::string::npos)
      ++played.podiumPictures;
  }
  // The player's own row shows the rendered avatar in place of the avatar sprite.
  for (int row = 0; row < 4; ++row)
    if (visible(app, "DQ_LudoInGame/Podium/Table/Row" + std::to_string(row) + "/Picture")) ++played.podiumPictures;
  played.podiumGold = TextOf(app, "DQ_LudoInGame/Podium/CoinContainer/RewardCoins");
  {
    // Every row's name starts at the same edge, "You" as much as "Computer".
    const std::vector<std::string> drawn = DumpOf(app);
    std::vector<float> starts;
    for (int row = 0; row < 4; ++row)
      if (const auto name = DrawnAt(drawn, "DQ_LudoInGame/Podium/Table/Row" + std::to_string(row) + "/Name")) starts.push_back(name->x);
    EXPECT_EQ(starts.size(), 4u);
    for (float start : starts) EXPECT_NEAR(start, starts.front(), 2) << "a podium name out of line";
  }
  app.command(R"({"cmd":"step","n":90})");  // the coins flown onto the balance
  app.command(R"({"cmd":"capture","name":"board podium"})");
  tap(app, "DQ_LudoInGame/Podium/Home");
  IntoTheMenu(app);
  tap(app, "DQ_MainMenu/MainMenu/Home");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  played.home = visible(app, "QBMain/HUD");

  played.log = party.maskedFrom(app.log(), "scene DQ_Main");
  std::istringstream lines(played.log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("Dicequest ") != std::string::npos) played.moves.push_back(line.substr(line.find("Dicequest ")));
  // The analytics saw the match open and its round start.
  EXPECT_NE(played.log.find("vs_computer_gameplay_4player"), std::string::npos);
  EXPECT_NE(played.log.find("round_mode: \"vs_computer\""), std::string::npos);
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(played.log.find(fault), std::string::npos) << played.log.substr(played.log.find(fault), 200);
  const std::vector<std::string> matches = party.api().matches->MatchesOf(playerId);
  played.starts = matches.size();
  if (!matches.empty()) played.ends = party.api().matches->EndsOf(matches[0]).size();
  if (played.ends > 0) {
    const auto ends = party.api().matches->EndsOf(matches[0]);
    const auto& stats = ends[0].roundstats(0).stats();
    for (const auto& entry : stats)
      if (entry.first.starts_with("p:")) played.placeKey = entry.first;
    if (stats.contains("mode")) played.mode = stats.at("mode").intvalue();
  }
  const auto after = party.api().player->RecordOf(playerId, "dq_ludo");
  if (after && after->stats().contains("xp")) played.xpAfter = after->stats().at("xp").intvalue();
  if (after) played.goldAfter = after->wallet().at("gold");
  return played;
}

// A capture of what the player sees now, each of its texts readable and no round picture
// drawn larger than its art.
void Look(AppProcess& app, const std::string& name) {
  app.command(R"({"cmd":"capture","name":")" + name + R"("})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the " << name << ": " << low;
  for (const std::string& line : RoundArtDrawnLarger(DumpOf(app))) ADD_FAILURE() << "on the " << name << ": " << line;
}

TEST(BoardGameParty, ALinkOpensTheMenuWhoseColourScreenPlaysThreeBotsByTapsToThePodiumThenHomeAndASeedReplaysIt) {
  Played first = PlayTheDefaultMatch(110);
  EXPECT_TRUE(first.record) << "the menu registered the player's record";
  EXPECT_EQ(first.gold, 550) << "day 1's 50 gold on the seed's 500";
  EXPECT_TRUE(first.home) << "back on the app's home from the podium through the menu";
  EXPECT_EQ(first.starts, 1u) << "one match started as the game came up";
  EXPECT_EQ(first.ends, 1u) << "and ended once";
  EXPECT_EQ(first.mode, 34) << "against the computer, classic, four seats";
  EXPECT_EQ(first.characters, 16u) << "four seats' four tokens, each a hero of the default pack";
  EXPECT_EQ(first.pictures, 4u);
  EXPECT_EQ(first.podiumPictures, 4u) << "each row shows its seat's picture";
  // The match is heard: rolls, steps, tokens home and the seats' crowns.
  for (const char* clip : {"Roll_Dice", "Move_Token", "Token_Finished", "Full_Finished"})
    EXPECT_GT(first.effects[clip], 0) << clip;
  ASSERT_EQ(first.placeKey.size(), 3u) << "the player's place: " << first.placeKey;
  const int place = first.placeKey[2] - '0';
  EXPECT_EQ(first.xpAfter, devserver::BoardGameRules::kPlaceXp[place - 1]) << "the place's XP on the record";
  EXPECT_EQ(first.goldAfter, first.gold + devserver::BoardGameRules::kPlaceGold[place - 1]) << "and its gold";
  EXPECT_EQ(first.podiumGold, std::to_string(devserver::BoardGameRules::kPlaceGold[place - 1])) << "which the podium shows";
  ASSERT_FALSE(first.moves.empty());
  EXPECT_NE(first.moves.back().find("Dicequest podium:"), std::string::npos) << first.moves.back();
  EXPECT_NE(std::find_if(first.moves.begin(), first.moves.end(),
                         [](const std::string& line) { return line.starts_with("Dicequest BluePlayer rolled"); }),
            first.moves.end())
      << "the player's own seat played by its taps";

  const Played again = PlayTheDefaultMatch(110);
  EXPECT_EQ(again.moves, first.moves);
  EXPECT_EQ(again.log, first.log);
  EXPECT_EQ(again.effects, first.effects) << "the seed replays what is heard";
}

// How many podium lines the log holds.
size_t Podiums(AppProcess& app) {
  const std::string log = app.log();
  size_t count = 0;
  for (size_t at = log.find(kPodiumLine); at != std::string::npos; at = log.find(kPodiumLine, at + 1)) ++count;
  return count;
}

// A player signed up by phone taps the board game's tile on home and plays the description popup's Play; against
// the computer (red, three bots, the fast mode) it plays to the podium and its Replay plays a
// second match; back in the menu, three named seats pass and play one phone to the podium; Home
// and the menu's Home return to the app's home. Each match is one start and one end at the
// stand-in.
TEST(BoardGameParty, TheHomeTileOpensTheGameWhereAReplayPlaysASecondMatchAndThreeNamedSeatsPassAndPlay) {
  Party party(114, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& app = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876500114", .userName = "dia_dice", .displayName = "Dia Dice"});
  const std::string playerId = party.api().player->PlayerWithPhone("+91 9876500114").value_or("");
  ASSERT_FALSE(playerId.empty());
  passHomeTutorial(app);
  ASSERT_NO_FATAL_FAILURE(scrollHomeTo(app, "Tile QB-002"));
  tap(app, "Tile QB-002");
  until(app, "QBMain/Home/GameDescPopUp/PlayBtn");
  tap(app, "QBMain/Home/GameDescPopUp/PlayBtn");
  until(app, "DQ_Main/Title");
  Look(app, "board splash");
  IntoTheMenu(app);
  until(app, "DQ_MainMenu/DailyRewards/Body/Close");
  Look(app, "board daily panel");
  tap(app, "DQ_MainMenu/DailyRewards/Body/Close");

  tap(app, "DQ_MainMenu/MainMenu/VsComputer");
  until(app, "DQ_MainMenu/SelectYourColor/Play");
  app.command(R"({"cmd":"step","n":30})");
  Look(app, "board colour screen");
  for (const char* choice : {"Bot3", "Red", "GameMode/Fast", "Play"}) tap(app, std::string("DQ_MainMenu/SelectYourColor/") + choice);
  until(app, "DQ_LudoInGame/Board/LudoBoard/Base");
  TapToThePodium(app, {"BluePlayer"});
  ASSERT_TRUE(visible(app, "DQ_LudoInGame/Podium/Replay"));
  EXPECT_EQ(Podiums(app), 1u);
  tap(app, "DQ_LudoInGame/Podium/Replay");
  // The match scene loads again: its podium goes, its board comes.
  for (int i = 0; i < 300 && visible(app, "DQ_LudoInGame/Podium/Home"); ++i) app.command(R"({"cmd":"step","n":6})");
  until(app, "DQ_LudoInGame/Board/LudoBoard/Base");
  TapToThePodium(app, {"BluePlayer"});
  EXPECT_EQ(Podiums(app), 2u) << "the replay played a second match";
  tap(app, "DQ_LudoInGame/Podium/Home");
  IntoTheMenu(app);

  const std::string pass = "DQ_MainMenu/PassAndPlay/";
  tap(app, "DQ_MainMenu/MainMenu/PassAndPlay");
  until(app, pass + "Play");
  app.command(R"({"cmd":"step","n":30})");
  Look(app, "board pass and play");
  tap(app, pass + "P3");
  tap(app, pass + "GreenPlayer/Edit");
  app.command(R"({"cmd":"type","path":")" + pass + R"(GreenPlayer/Name","text":"Ana"})");
  app.command(R"({"cmd":"submit","path":")" + pass + R"(GreenPlayer/Name"})");
  tap(app, pass + "Play");
  until(app, "DQ_LudoInGame/Board/LudoBoard/Base");
  TapToThePodium(app, {"BluePlayer", "RedPlayer", "GreenPlayer", "YellowPlayer"});
  ASSERT_EQ(Podiums(app), 3u);
  EXPECT_EQ(app.command(R"({"cmd":"text","path":"DQ_LudoInGame/Seats/GreenPlayer/Name"})")->at("text").asString(), "Ana");
  EXPECT_NE(app.log().find("pass_n_play_3player"), std::string::npos);
  tap(app, "DQ_LudoInGame/Podium/Home");
  IntoTheMenu(app);
  tap(app, "DQ_MainMenu/MainMenu/Home");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_TRUE(visible(app, "QBMain/HUD"));

  const std::vector<std::string> matches = party.api().matches->MatchesOf(playerId);
  ASSERT_EQ(matches.size(), 3u) << "the first match, its replay and the pass-and-play match";
  for (const std::string& match : matches) EXPECT_EQ(party.api().matches->EndsOf(match).size(), 1u) << match;
}

// Two players, each on a guest of its own, open the game by link and their menu's choice
// ("Online" or "Friends") until its screen's `ready` button shows.
void BothToTheirChoice(Party& party, const std::string& choice, const std::string& ready) {
  const std::array<std::string, 2> names = {"Ana", "Bea"};
  for (int i = 0; i < 2; ++i) {
    AppProcess& app = party.player(i);
    ASSERT_FALSE(registeredGuestId(app, names[size_t(i)]).empty());
    const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-002"}});
    app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
    IntoTheMenu(app);
    until(app, "DQ_MainMenu/DailyRewards/Body/Close");
    tap(app, "DQ_MainMenu/DailyRewards/Body/Close");
    if (i == 0) {
      // The menu's showcase in the record's pack, the first group a second in.
      app.command(R"({"cmd":"step","n":90})");
      Look(app, "board menu");
    }
    tap(app, "DQ_MainMenu/MainMenu/" + choice);
    until(app, ready);
  }
}

bool BothBoards(Party& party) {
  return party.runUntil([&] { return visible(party.player(0), "DQ_LudoInGame/Board/LudoBoard/Base") &&
                                     visible(party.player(1), "DQ_LudoInGame/Board/LudoBoard/Base"); },
                        60 * 60);
}

// The two choose online play from their menus: the first makes the room, the second finds it,
// and both matches start from the agreed second.
std::string Text(AppProcess& app, const std::string& path) {
  return std::string(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
}

// Each chooses two seats at the first bet, whose win the screen shows, with the coins checked.
void MeetOnline(Party& party) {
  ASSERT_NO_FATAL_FAILURE(BothToTheirChoice(party, "Online", "DQ_MainMenu/SelectOnline/Play"));
  for (int i = 0; i < 2; ++i) {
    AppProcess& app = party.player(i);
    tap(app, "DQ_MainMenu/SelectOnline/Bot3");
    EXPECT_EQ(Text(app, "DQ_MainMenu/SelectOnline/WinPrice"), "WIN\n140");
    tap(app, "DQ_MainMenu/SelectOnline/Bot1");
    EXPECT_EQ(Text(app, "DQ_MainMenu/SelectOnline/EntryValue"), "50");
    EXPECT_EQ(Text(app, "DQ_MainMenu/SelectOnline/WinPrice"), "WIN\n95");
    EXPECT_FALSE(visible(app, "DQ_MainMenu/SelectOnline/Dec")) << "at the first bet";
    EXPECT_TRUE(visible(app, "DQ_MainMenu/SelectOnline/Bot1/Selected"));
  }
  party.player(0).command(R"({"cmd":"capture","name":"board online setup"})");
  party.player(0).command(R"({"cmd":"dump"})");
  for (const std::string& low : party.player(0).unreadable()) ADD_FAILURE() << "on the online set-up: " << low;
  party.act(0, R"({"cmd":"tap","path":"DQ_MainMenu/SelectOnline/Play"})");
  party.stepAll(120);
  // Alone at the table: the room's mode and fee, the player in slot 1, the other seat finding,
  // the wait's text with its dots.
  AppProcess& first = party.player(0);
  const std::string screen = "DQ_LudoInGame/OnLineContainer/";
  ASSERT_TRUE(StepUntil(first, [&] { return visible(first, screen + "EntryCoins/Label"); })) << "in a room";
  EXPECT_TRUE(visible(first, screen + "ModeIcon"));
  EXPECT_EQ(Text(first, screen + "EntryCoins/Label"), "50");
  EXPECT_EQ(Text(first, screen + "Matching/Label").rfind("Waiting", 0), 0u);
  EXPECT_FALSE(visible(first, screen + "Pos_1/FindingPlayer_1"));
  EXPECT_TRUE(visible(first, screen + "Pos_2/FindingPlayer_2"));
  EXPECT_EQ(Text(first, screen + "Pos_2/FindingPlayer_2/Finding").rfind("Finding", 0), 0u);
  EXPECT_FALSE(visible(first, screen + "Timer")) << "the clock shows once the start is announced";
  Look(first, "board online waiting");
  party.act(1, R"({"cmd":"tap","path":"DQ_MainMenu/SelectOnline/Play"})");
  // Both at the table: "Starting Game" over the clock counting its 5 s, no seat finding.
  ASSERT_TRUE(party.runUntil([&] { return visible(first, screen + "Waiting"); }, 60 * 30)) << "the start announced";
  EXPECT_EQ(Text(first, screen + "Waiting"), "Starting Game");
  const std::string clock = Text(first, screen + "Timer/Label");
  EXPECT_EQ(clock.rfind("00:0", 0), 0u) << clock;
  EXPECT_FALSE(visible(first, screen + "Matching"));
  EXPECT_FALSE(visible(first, screen + "Pos_2/FindingPlayer_2"));
  EXPECT_FALSE(visible(first, "DQ_LudoInGame/Loading")) << "the pre-match screen shows alone until the start";
  Look(first, "board online starting");
  // The clock counts down (an announcement arriving later starts its 5 s again) to the start.
  std::string lowest = clock;
  for (int i = 0; i < 200 && visible(first, screen + "Timer"); ++i) {
    lowest = std::min(lowest, Text(first, screen + "Timer/Label"));
    party.stepAll(6);
  }
  EXPECT_LT(lowest, clock) << "the clock counts down";
  ASSERT_TRUE(BothBoards(party)) << "both matches started from the agreed second";
}

std::vector<std::string> GuestArgs(int index) {
  const std::array<std::string, 2> names = {"Ana", "Bea"};
  return {"--register-guest", names[size_t(index)]};
}

// One player taps its own seat's dice (the bottom-left seat on its own device) or a ringed token.
void PlayOwnSeat(Party& party, int i) {
  AppProcess& app = party.player(i);
  if (visible(app, std::string(kSeat) + "/Arrow")) {
    party.act(i, R"({"cmd":"tap","path":")" + std::string(kSeat) + R"(/Tab"})");
    return;
  }
  for (int token = 0; token < 4; ++token) {
    const std::string path = std::string(kTokens) + std::to_string(token);
    if (visible(app, path + "/Ring")) {
      party.act(i, R"({"cmd":"tap","path":")" + path + R"(/Body"})");
      return;
    }
  }
}

std::string PodiumLine(AppProcess& app) {
  const std::string log = app.log();
  const size_t at = log.rfind("Dicequest podium:");
  return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

// The match's moves as this device logged them, in order: each roll's number and the token it
// moved, by its place among its seat's four, to its place on its path. Each device names and
// numbers the seats by their colours on its own board, so the seats are left out; the moves are
// the same on every device of one match.
std::vector<std::string> MatchMoves(AppProcess& app) {
  std::vector<std::string> moves;
  std::istringstream lines(app.log());
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" rolled ");
    if (at == std::string::npos || line.find("Dicequest ") == std::string::npos) continue;
    std::string move = line.substr(at + 8);
    if (const size_t token = move.find(", token "); token != std::string::npos) {
      const size_t to = move.find(" to ", token);
      const int index = std::stoi(move.substr(token + 8, to - token - 8));
      move = move.substr(0, token) + ", token " + std::to_string(index % 4) + move.substr(to);
    }
    moves.push_back(move);
  }
  return moves;
}

// Two players meet online from their menus and tap their own seats until both podiums show the
// same places.
// Both tap their own seats until both podiums show, then their Home leads both to their menus.
void PlayBothToTheirPodiumsAndMenus(Party& party) {
  auto both = [&](const std::string& path) { return visible(party.player(0), path) && visible(party.player(1), path); };
  for (int rounds = 0; rounds < 20000 && !both("DQ_LudoInGame/Podium/OnlineHome"); ++rounds) {
    for (int i = 0; i < 2; ++i) PlayOwnSeat(party, i);
    party.stepAll(10);
  }
  ASSERT_TRUE(both("DQ_LudoInGame/Podium/OnlineHome")) << "both podiums, online";
  EXPECT_FALSE(PodiumLine(party.player(0)).empty());
  EXPECT_FALSE(PodiumLine(party.player(1)).empty());
  EXPECT_FALSE(MatchMoves(party.player(0)).empty());
  EXPECT_EQ(MatchMoves(party.player(0)), MatchMoves(party.player(1))) << "one match, the same moves on both";
  for (int i = 0; i < 2; ++i) {
    AppProcess& app = party.player(i);
    const std::string id = registeredGuestId(app, GuestArgs(i)[1]);
    const auto matches = party.api().matches->MatchesOf(id);
    EXPECT_EQ(matches.size(), 1u) << "one online start at the backend for " << id;
    // The end names both players by their own ids.
    const std::string ids[] = {registeredGuestId(party.player(0), GuestArgs(0)[1]), registeredGuestId(party.player(1), GuestArgs(1)[1])};
    const auto ends = matches.empty() ? std::vector<::api::EndMatchRequest>{} : party.api().matches->EndsOf(matches[0]);
    ASSERT_EQ(ends.size(), 1u) << id;
    const auto& stats = ends[0].roundstats(0).stats();
    EXPECT_EQ(stats.at("players").intvalue(), 2) << id;
    const std::string participants = stats.at("_participants_").stringvalue();
    EXPECT_TRUE(participants == ids[0] + "," + ids[1] || participants == ids[1] + "," + ids[0]) << participants;
    app.command(R"({"cmd":"dump"})");
    for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the online podium: " << low;
    // The winner's row is first on both: "You" on one podium, the other's name on the other.
    const std::string first(app.command(R"({"cmd":"text","path":"DQ_LudoInGame/Podium/Table/Row0/Name"})")->at("text").asString());
    EXPECT_TRUE(first == "You" || first == GuestArgs(1 - i)[1]) << first;
    // Both rows show a picture: the own rendered avatar, the other's avatar sprite.
    for (int row = 0; row < 2; ++row) {
      const std::string at = "DQ_LudoInGame/Podium/Table/Row" + std::to_string(row);
      const bool mine = Text(app, at + "/Name") == "You";
      EXPECT_EQ(visible(app, at + "/Picture"), mine) << at << " on player " << i;
      EXPECT_EQ(visible(app, at + "/Avatar"), !mine) << at << " on player " << i;
    }
  }
  party.player(0).command(R"({"cmd":"step","n":150})");  // the XP shown and its bar filled
  party.player(0).command(R"({"cmd":"capture","name":"board online podium"})");
  for (int i = 0; i < 2; ++i) party.act(i, R"({"cmd":"tap","path":"DQ_LudoInGame/Podium/OnlineHome"})");
  ASSERT_TRUE(party.runUntil([&] { return both("DQ_MainMenu/MainMenu/VsComputer"); }, 600)) << "back in the menus";
  // Each top bar shows the coins of the record the stand-in returned after the match.
  for (int i = 0; i < 2; ++i) {
    AppProcess& app = party.player(i);
    const auto record = party.api().player->RecordOf(registeredGuestId(app, GuestArgs(i)[1]), "dq_ludo");
    ASSERT_TRUE(record);
    const std::string gold = std::to_string(record->wallet().at("gold"));
    std::string shown;
    for (int tries = 0; tries < 100 && shown != gold; ++tries) {
      if (tries > 0) app.command(R"({"cmd":"step","n":6})");
      shown = Text(app, "DQ_MainMenu/MainMenu/TopHud/CoinsLabel");
      std::erase(shown, ',');
    }
    EXPECT_EQ(shown, gold) << "player " << i;
  }
}

TEST(BoardGameParty, TwoPlayersMeetOnlineFromTheirMenusAndPlayTheSameMatchToTheirPodiums) {
  Party party(212, {.players = 2, .args = GuestArgs, .content = true});
  ASSERT_NO_FATAL_FAILURE(MeetOnline(party));
  PlayBothToTheirPodiumsAndMenus(party);
}

// A player alone at a table of two: 9 to 10 s into the search the table asks for a bot, the
// room service's bot client takes the other seat, and the match starts with it there, named
// and pictured as its properties say.
TEST(BoardGameParty, ALonePlayersTableOfTwoTakesTheRoomServicesBotAndTheMatchStartsWithIt) {
  Party party(219, {.players = 1, .args = GuestArgs, .content = true});
  jollivo::realtime::Value name, avatar;
  name.set_text("Robo");
  avatar.set_text("UserIcon_05");
  party.api().realtime->AddBot({.properties = {{"pn", name}, {"pa", avatar}}});
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Ana").empty());
  OpenTheGame(party, app);
  tap(app, "DQ_MainMenu/MainMenu/Online");
  until(app, "DQ_MainMenu/SelectOnline/Play");
  tap(app, "DQ_MainMenu/SelectOnline/Bot1");
  tap(app, "DQ_MainMenu/SelectOnline/Play");
  app.command(R"({"cmd":"until","query":{"visible":"DQ_LudoInGame/Board/LudoBoard/Base"},"maxFrames":2400})");
  ASSERT_TRUE(visible(app, "DQ_LudoInGame/Board/LudoBoard/Base")) << "the table of two filled and started";
  const auto rooms = party.api().realtime->Rooms("3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54", "1.24");
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms.front().players, 2) << "the player and the bot";
  EXPECT_FALSE(rooms.front().open) << "closed once the start was announced";
  EXPECT_EQ(Text(app, "DQ_LudoInGame/Seats/GreenPlayer/Name"), "Robo");
  EXPECT_TRUE(visible(app, "DQ_LudoInGame/Seats/GreenPlayer/Avatar"));
  // The bot's own client plays its seat; the stand-in's only sits there.
  for (int i = 0; i < 100 && visible(app, "DQ_LudoInGame/Loading"); ++i) app.command(R"({"cmd":"step","n":6})");
  EXPECT_FALSE(visible(app, "DQ_LudoInGame/Loading"));
  app.command(R"({"cmd":"capture","name":"board match with the bot"})");
  // The prize panel over the board reads whole beside the call button in the top left corner.
  const std::vector<std::string> dump = DumpOf(app);
  const std::optional<DrawnItem> call = DrawnAt(dump, kCallButton);
  ASSERT_TRUE(call);
  int prizeLabels = 0;
  for (const std::string& line : dump) {
    const std::string path = line.substr(0, line.find(' '));
    if (path.find("/DisplayPrice/") == std::string::npos) continue;
    const std::optional<DrawnItem> drawn = DrawnAt(dump, path);
    if (!drawn || drawn->kind != "label") continue;
    ++prizeLabels;
    EXPECT_FALSE(drawn->overlaps(*call)) << "the call button lies over " << line;
  }
  EXPECT_GT(prizeLabels, 0) << "the prize panel shows over the board";
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "with the bot seated: " << low;
}

// The places of a podium line, by name: each device lists its seats in its own order.
std::vector<std::string> PlacesOf(const std::string& line) {
  std::istringstream words(line.substr(std::string(kPodiumLine).size()));
  std::vector<std::string> places;
  for (std::string name, place; words >> name >> place;) places.push_back(name + " " + place);
  std::sort(places.begin(), places.end());
  return places;
}

// Four players, each on a guest of its own, choose a table of four from their menus: the
// search puts them in one room, all four matches start from one second, each plays its own
// seat, and every podium shows the same places; each player's start reaches the backend once.
TEST(BoardGameParty, FourPlayersMeetInOneRoomAndPlayOneMatchToTheSamePlacesOnEveryDevice) {
  const std::array<std::string, 4> names = {"Ana", "Bea", "Cid", "Dov"};
  Party party(220, {.players = 4,
                    .args = [names](int i) { return std::vector<std::string>{"--register-guest", names[size_t(i)]}; },
                    .content = true});
  for (int i = 0; i < 4; ++i) {
    AppProcess& app = party.player(i);
    ASSERT_FALSE(registeredGuestId(app, names[size_t(i)]).empty());
    OpenTheGame(party, app);
    tap(app, "DQ_MainMenu/MainMenu/Online");
    until(app, "DQ_MainMenu/SelectOnline/Play");
    tap(app, "DQ_MainMenu/SelectOnline/Bot3");
  }
  for (int i = 0; i < 4; ++i) {
    party.act(i, R"({"cmd":"tap","path":"DQ_MainMenu/SelectOnline/Play"})");
    party.stepAll(60);
  }
  auto all = [&](const std::string& path) {
    for (int i = 0; i < 4; ++i)
      if (!visible(party.player(i), path)) return false;
    return true;
  };
  ASSERT_TRUE(party.runUntil([&] { return all("DQ_LudoInGame/Board/LudoBoard/Base"); }, 60 * 60)) << "four boards";
  const auto rooms = party.api().realtime->Rooms("3c1e8d2a-9b0f-4e17-8a2c-6f3d91b07e54", "1.24");
  ASSERT_EQ(rooms.size(), 1u) << "one room for the four";
  EXPECT_EQ(rooms.front().players, 4);
  EXPECT_FALSE(rooms.front().open) << "closed to the search once it started";
  // Four sanitized apps in lockstep draw about ten frames a second, and a match is minutes of
  // dice and hops: each round steps half a second in frames of a tenth, as a slow phone would,
  // so the match ends in minutes, not a quarter of an hour. A turn waits far longer than that.
  for (int rounds = 0; rounds < 12000 && !all("DQ_LudoInGame/Podium/OnlineHome"); ++rounds) {
    for (int i = 0; i < 4; ++i) PlayOwnSeat(party, i);
    party.stepAll(5, 0.1);
  }
  ASSERT_TRUE(all("DQ_LudoInGame/Podium/OnlineHome")) << "four podiums";
  const std::vector<std::string> places = PlacesOf(PodiumLine(party.player(0)));
  EXPECT_EQ(places.size(), 4u) << PodiumLine(party.player(0));
  const std::vector<std::string> moves = MatchMoves(party.player(0));
  EXPECT_FALSE(moves.empty());
  for (int i = 0; i < 4; ++i) {
    AppProcess& app = party.player(i);
    EXPECT_EQ(PlacesOf(PodiumLine(app)), places) << names[size_t(i)];
    EXPECT_EQ(MatchMoves(app), moves) << names[size_t(i)] << " saw the same moves";
    EXPECT_EQ(party.api().matches->MatchesOf(registeredGuestId(app, names[size_t(i)])).size(), 1u) << names[size_t(i)];
  }
  party.player(2).command(R"({"cmd":"capture","name":"board four podium"})");
}

// Online, reactions show on both phones on the sender's seat (each phone sees itself
// bottom-left and the other across the board): the first player's emoji from its strip, the
// second's phrase from the chat panel, and an emoji the first throws at the second, which flies
// from one seat to the other. Both keep playing their turns meanwhile.
TEST(BoardGameParty, OnlineAnEmojiAPhraseAndAThrownEmojiShowOnBothPhonesOnTheSendersSeat) {
  Party party(216, {.players = 2, .args = GuestArgs, .content = true});
  ASSERT_NO_FATAL_FAILURE(MeetOnline(party));
  AppProcess& ana = party.player(0);
  AppProcess& bea = party.player(1);
  const std::string own = std::string(kSeat) + "/", across = "DQ_LudoInGame/Seats/GreenPlayer/";
  auto playingUntil = [&](const std::function<bool()>& done) {
    for (int rounds = 0; rounds < 300; ++rounds) {
      if (done()) return true;
      for (int i = 0; i < 2; ++i) PlayOwnSeat(party, i);
      party.stepAll(5);
    }
    return done();
  };
  ASSERT_TRUE(playingUntil([&] { return !visible(ana, "DQ_LudoInGame/Loading") && !visible(bea, "DQ_LudoInGame/Loading"); }));
  ASSERT_TRUE(visible(ana, "DQ_LudoInGame/MyEmoji/Laugh") && visible(bea, "DQ_LudoInGame/ChatButton"));

  party.act(0, R"({"cmd":"tap","path":"DQ_LudoInGame/MyEmoji/Laugh"})");
  ASSERT_TRUE(playingUntil([&] { return visible(ana, own + "EmojiBubble") && visible(bea, across + "EmojiBubble"); }))
      << "the emoji on the first player's seat on both phones";
  EXPECT_FALSE(visible(bea, own + "EmojiBubble"));

  party.act(1, R"({"cmd":"tap","path":"DQ_LudoInGame/ChatButton"})");
  until(bea, "DQ_LudoInGame/TextChatScreen/MovingPanel/Table/wp");
  bea.command(R"({"cmd":"capture","name":"board quick chat"})");
  for (const std::string& low : bea.unreadable()) ADD_FAILURE() << "on the phrase panel: " << low;
  party.act(1, R"({"cmd":"tap","path":"DQ_LudoInGame/TextChatScreen/MovingPanel/Table/wp"})");
  ASSERT_TRUE(playingUntil([&] {
    return visible(ana, across + "Speech") && TextOf(ana, across + "Speech/Label") == "Well played!" && visible(bea, own + "Speech");
  })) << "the phrase over the second player's seat on both phones";
  ana.command(R"({"cmd":"capture","name":"board phrase said"})");
  for (const std::string& low : ana.unreadable()) ADD_FAILURE() << "with the phrase shown: " << low;

  party.act(0, R"({"cmd":"tap","path":")" + across + R"(EmojiButton"})");
  until(ana, "DQ_LudoInGame/EmojiScreen/Panel/Grid/Wow");
  EXPECT_EQ(TextOf(ana, "DQ_LudoInGame/EmojiScreen/Panel/Name"), "Bea");
  party.act(0, R"({"cmd":"tap","path":"DQ_LudoInGame/EmojiScreen/Panel/Grid/Wow"})");
  ASSERT_TRUE(playingUntil([&] {
    return visible(ana, across + "EmojiAnchor/ThrownEmoji") && visible(bea, own + "EmojiAnchor/ThrownEmoji");
  })) << "landed on the second player's seat on both phones";
  bea.command(R"({"cmd":"capture","name":"board emoji thrown"})");
}

// Two friends: the first makes a room and sees its code, the second types that code into the
// room-code screen; the first one's Go starts the table, whose prizes both matches show, and
// both play to their online podiums.
TEST(BoardGameParty, AFriendTypesTheCodeOfTheRoomTheOtherMadeAndTheCreatorsGoStartsTheirMatch) {
  Party party(215, {.players = 2, .args = GuestArgs, .content = true});
  ASSERT_NO_FATAL_FAILURE(BothToTheirChoice(party, "Friends", "DQ_MainMenu/PlayWithFriend/Create"));
  party.act(0, R"({"cmd":"tap","path":"DQ_MainMenu/PlayWithFriend/Create"})");
  const std::string codeLabel = "DQ_LudoInGame/OnLineContainer/RoomCode/Label";
  ASSERT_TRUE(party.runUntil([&] { return visible(party.player(0), codeLabel); }, 1200)) << "the creator's code";
  const std::string code(party.player(0).command(R"({"cmd":"text","path":")" + codeLabel + R"("})")->at("text").asString());
  ASSERT_EQ(code.size(), 6u) << code;
  EXPECT_FALSE(visible(party.player(0), "DQ_LudoInGame/OnLineContainer/Go")) << "alone in the room";

  party.act(1, R"({"cmd":"tap","path":"DQ_MainMenu/PlayWithFriend/Join"})");
  until(party.player(1), "DQ_MainMenu/EnterRoomId/Play");
  // The back key closes the room-code screen; the friend opens it again.
  party.act(1, R"({"cmd":"back"})");
  EXPECT_FALSE(visible(party.player(1), "DQ_MainMenu/EnterRoomId/Play")) << "closed by the back key";
  party.act(1, R"({"cmd":"tap","path":"DQ_MainMenu/MainMenu/Friends"})");
  until(party.player(1), "DQ_MainMenu/PlayWithFriend/Join");
  EXPECT_EQ(Text(party.player(1), "DQ_MainMenu/PlayWithFriend/WinPrice"), "Entry\n50");
  party.act(1, R"({"cmd":"tap","path":"DQ_MainMenu/PlayWithFriend/Join"})");
  until(party.player(1), "DQ_MainMenu/EnterRoomId/Play");
  party.player(1).command(R"({"cmd":"step","n":90})");
  Look(party.player(1), "board room code");
  party.act(1, R"({"cmd":"type","path":"DQ_MainMenu/EnterRoomId/RoomId","text":")" + code + R"("})");
  party.act(1, R"({"cmd":"tap","path":"DQ_MainMenu/EnterRoomId/Play"})");
  const std::string go = "DQ_LudoInGame/OnLineContainer/Go";
  ASSERT_TRUE(party.runUntil([&] { return visible(party.player(0), go); }, 1800)) << "the friend joined";
  EXPECT_FALSE(visible(party.player(1), go)) << "only the creator starts";
  // The room shows both players' figures on their rings, each wearing the default pack, once
  // the friend's figure is dressed.
  size_t bodies = 0, shadows = 0;
  std::string rows;
  for (int i = 0; i < 100 && bodies < 2; ++i) {
    if (i > 0) party.player(0).command(R"({"cmd":"step","n":6})");
    bodies = shadows = 0;
    rows.clear();
    const auto dump = party.player(0).command(R"({"cmd":"dump"})");
    for (const auto& line : *dump->at("lines").array()) {
      const std::string row(line.asString());
      if (row.rfind("DQ_LudoInGame/OnLineContainer/OnLinePlayer/", 0) != 0) continue;
      rows += row + "\n";
      shadows += row.find("\"dq_hero_shadow\"") != std::string::npos;
      bodies += row.find("\"dq_hero_") != std::string::npos && row.find("shadow") == std::string::npos;
    }
  }
  EXPECT_EQ(bodies, 2u) << rows;
  EXPECT_EQ(shadows, 2u) << rows;
  party.player(0).command(R"({"cmd":"capture","name":"board friends room"})");
  party.act(0, R"({"cmd":"tap","path":")" + go + R"("})");
  ASSERT_TRUE(BothBoards(party)) << "both matches started from the creator's Go";
  ASSERT_TRUE(party.runUntil([&] { return !visible(party.player(1), "DQ_LudoInGame/Loading"); }, 1200));
  party.player(1).command(R"({"cmd":"capture","name":"board friends match"})");
  EXPECT_EQ(party.player(1).command(R"({"cmd":"text","path":"DQ_LudoInGame/DisplayPrice/P2/1stPrice"})")->at("text").asString(),
            "100") << "two friends at the first bet of 50";
  // The prize information slides down from its button and up again by itself.
  tap(party.player(1), "DQ_LudoInGame/InfoButton");
  const std::string infoPrize = "DQ_LudoInGame/Info/Slide/Body/P2/1stPrice";
  EXPECT_EQ(party.player(1).command(R"({"cmd":"text","path":")" + infoPrize + R"("})")->at("text").asString(), "100");
  party.player(1).command(R"({"cmd":"step","n":30})");
  party.player(1).command(R"({"cmd":"capture","name":"board prize information"})");
  party.player(1).command(R"({"cmd":"dump"})");
  for (const std::string& low : party.player(1).unreadable()) ADD_FAILURE() << "on the prize information: " << low;
  PlayBothToTheirPodiumsAndMenus(party);
}

// The second player's process dies mid-match: the room stand-in sees its connection go, and the
// first player's match removes that seat and ends with the first player alone in first place.
TEST(BoardGameParty, APlayerWhoseProcessDiesMidMatchLosesTheSeatAndTheOtherReachesThePodiumFirst) {
  Party party(213, {.players = 2, .args = GuestArgs, .content = true});
  ASSERT_NO_FATAL_FAILURE(MeetOnline(party));
  for (int rounds = 0; rounds < 2000 && party.player(0).log().find(" rolled ") == std::string::npos; ++rounds) {
    for (int i = 0; i < 2; ++i) PlayOwnSeat(party, i);
    party.stepAll(10);
  }
  ASSERT_NE(party.player(0).log().find(" rolled "), std::string::npos) << "the match is under way";
  ASSERT_EQ(::kill(party.player(1).pid(), SIGKILL), 0);
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"\"Bea\"\nDisconnected"},"maxFrames":1200})");
  app.command(R"({"cmd":"until","query":{"visible":"DQ_LudoInGame/Podium/OnlineHome"},"maxFrames":1200})");
  EXPECT_NE(app.log().find("\"Bea\"\nDisconnected"), std::string::npos);
  EXPECT_NE(PodiumLine(app).find("Ana 0"), std::string::npos) << PodiumLine(app);
}

// The second player never taps: each of its turns runs out its 8 s and costs a life, and after
// the third its own device says so and leaves the room, while the first player's match removes
// that seat and ends with the first player alone in first place.
TEST(BoardGameParty, APlayerWhoMissesThreeRollsLosesTheMatchAndTheOtherReachesThePodiumFirst) {
  Party party(217, {.players = 2, .args = GuestArgs, .content = true});
  ASSERT_NO_FATAL_FAILURE(MeetOnline(party));
  AppProcess& app = party.player(0);
  AppProcess& idle = party.player(1);
  const std::string lost = "Dicequest disconnected: You Lost All Lives.";
  for (int rounds = 0; rounds < 6000 && idle.log().find(lost) == std::string::npos; ++rounds) {
    PlayOwnSeat(party, 0);
    party.stepAll(10);
  }
  ASSERT_NE(idle.log().find(lost), std::string::npos) << "the idle player's own device ends its match";
  EXPECT_TRUE(visible(idle, "DQ_LudoInGame/PlayerDisconnectScreen/OK"));
  EXPECT_EQ(Text(idle, "DQ_LudoInGame/PlayerDisconnectScreen/lbl_PlayerDisconnectMsg"), "You Lost All Lives.");
  idle.command(R"({"cmd":"capture","name":"board lives lost"})");
  idle.command(R"({"cmd":"dump"})");
  for (const std::string& low : idle.unreadable()) ADD_FAILURE() << "with the lives lost: " << low;
  EXPECT_EQ(idle.log().find("Dicequest BluePlayer rolled 6"), std::string::npos) << "a missed roll plays 1 to 5";
  app.command(R"({"cmd":"until","query":{"log":"\"Bea\"\nDisconnected"},"maxFrames":1200})");
  for (int rounds = 0; rounds < 3000 && !visible(app, "DQ_LudoInGame/Podium/OnlineHome"); ++rounds) {
    PlayOwnSeat(party, 0);
    party.stepAll(10);
  }
  ASSERT_TRUE(visible(app, "DQ_LudoInGame/Podium/OnlineHome"));
  EXPECT_NE(PodiumLine(app).find("Ana 0"), std::string::npos) << PodiumLine(app);
}

// The second player pauses its online match and quits through the confirmation, which warns of
// the entry fee: its match is abandoned for the menu, and the first player's match removes that
// seat and ends with the first player alone in first place.
TEST(BoardGameParty, APlayerWhoQuitsThroughThePausePanelAbandonsAndTheOtherReachesThePodiumFirst) {
  Party party(216, {.players = 2, .args = GuestArgs, .content = true});
  ASSERT_NO_FATAL_FAILURE(MeetOnline(party));
  AppProcess& quitter = party.player(1);
  until(quitter, "DQ_LudoInGame/Pause");
  tap(quitter, "DQ_LudoInGame/Pause");
  until(quitter, "DQ_LudoInGame/PauseScreen/Quit");
  quitter.command(R"({"cmd":"dump"})");
  for (const std::string& low : quitter.unreadable()) ADD_FAILURE() << "on the pause panel: " << low;
  quitter.command(R"({"cmd":"capture","name":"board pause panel"})");
  tap(quitter, "DQ_LudoInGame/PauseScreen/Quit");
  until(quitter, "DQ_LudoInGame/QuitScreen/Yes");
  EXPECT_EQ(quitter.command(R"({"cmd":"text","path":"DQ_LudoInGame/QuitScreen/Warning"})")->at("text").asString(),
            "Lose your Entry Fee ?");
  quitter.command(R"({"cmd":"capture","name":"board quit confirmation"})");
  tap(quitter, "DQ_LudoInGame/QuitScreen/Yes");
  EXPECT_NE(quitter.log().find("ui_name: \"pause\""), std::string::npos) << "the panel's opening logged";
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"log":"\"Bea\"\nDisconnected"},"maxFrames":1200})");
  app.command(R"({"cmd":"until","query":{"visible":"DQ_LudoInGame/Podium/OnlineHome"},"maxFrames":1200})");
  EXPECT_NE(app.log().find("\"Bea\"\nDisconnected"), std::string::npos);
  EXPECT_NE(PodiumLine(app).find("Ana 0"), std::string::npos) << PodiumLine(app);
  app.command(R"({"cmd":"capture","name":"board online podium alone"})");
  quitter.command(R"({"cmd":"until","query":{"visible":"DQ_MainMenu/MainMenu/VsComputer"},"maxFrames":1200})");
  EXPECT_TRUE(visible(quitter, "DQ_MainMenu/MainMenu/VsComputer")) << "the quitter is back in its menu";
}

// A guest renames itself on the menu's profile panel: the backend takes the name, and only then
// does the panel show it; it reads the rules; the game, opened again, shows the name still.
TEST(BoardGameParty, AGuestRenamesItselfReadsTheRulesSwitchesMusicOffSeesItsProfileAndBothStay) {
  Party party(217, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .content = true});
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Guest").empty());
  const auto openTheGame = [&] { OpenTheGame(party, app); };
  const std::string name = "DQ_MainMenu/MainMenu/Profile/Name/Label";
  const auto shownName = [&] { return std::string(app.command(R"({"cmd":"text","path":")" + name + R"("})")->at("text").asString()); };
  openTheGame();
  EXPECT_EQ(shownName(), "Guest");
  tap(app, "DQ_MainMenu/MainMenu/Profile/Edit");
  until(app, "DQ_MainMenu/MainMenu/Profile/Name/Input");
  // The input starts with the name in use; the typed letters follow it.
  app.command(R"({"cmd":"type","path":"DQ_MainMenu/MainMenu/Profile/Name/Input","text":"Gus"})");
  app.command(R"({"cmd":"submit","path":"DQ_MainMenu/MainMenu/Profile/Name/Input"})");
  for (int i = 0; i < 200 && (!visible(app, name) || shownName() != "GuestGus"); ++i) app.command(R"({"cmd":"step","n":6})");
  EXPECT_EQ(shownName(), "GuestGus") << "shown once the backend took it";
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the menu: " << low;
  app.command(R"({"cmd":"capture","name":"board menu profile"})");

  // The rules open from the menu in the menu's place, and Close brings it back.
  tap(app, "DQ_MainMenu/MainMenu/RulesButton");
  until(app, "DQ_MainMenu/Rules/Close");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/MainMenu/VsComputer"));
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the rules: " << low;
  app.command(R"({"cmd":"capture","name":"board rules"})");
  // Over a popup of the menu the call button stands aside, clear of its text and buttons, and
  // comes back once the popup closes.
  constexpr const char* kCallButton = "PopupManager/CallPanel/CallButton/Head";
  EXPECT_FALSE(DrawnAt(DumpOf(app), kCallButton)) << "the call button drawn over the rules";
  tap(app, "DQ_MainMenu/Rules/Close");
  until(app, "DQ_MainMenu/MainMenu/VsComputer");
  app.command(R"({"cmd":"step","n":2})");
  EXPECT_TRUE(DrawnAt(DumpOf(app), kCallButton)) << "the call button gone once the rules closed";

  // The settings tab: four switches on; music off is kept; the back key closes the settings
  // and marks the play tab again.
  tap(app, "DQ_MainMenu/MainMenu/BottomHud/SettingsOff");
  until(app, "DQ_MainMenu/Settings/Close");
  for (const char* row : {"Music", "Sound", "Chat", "Taunt"})
    EXPECT_EQ(Text(app, std::string("DQ_MainMenu/Settings/") + row + "/State"), "On") << row;
  tap(app, "DQ_MainMenu/Settings/Music/Toggle");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Settings/Music/State"), "Off");
  app.command(R"({"cmd":"step","n":30})");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the settings: " << low;
  app.command(R"({"cmd":"capture","name":"board settings"})");
  EXPECT_FALSE(DrawnAt(DumpOf(app), kCallButton)) << "the call button drawn over the settings";
  // The shade covers the menu: all that is drawn over it is the popup's own, on its panel.
  {
    const std::vector<std::string> drawn = DumpOf(app);
    const std::string popup = "DQ_MainMenu/Settings/";
    const std::optional<DrawnItem> panel = DrawnAt(drawn, popup + "Panel");
    ASSERT_TRUE(panel);
    const auto shade = std::find_if(drawn.begin(), drawn.end(),
                                    [&](const std::string& line) { return line.starts_with(popup + "Shade "); });
    ASSERT_NE(shade, drawn.end());
    for (auto line = shade + 1; line != drawn.end(); ++line) {
      if (!line->starts_with("DQ_MainMenu/")) continue;  // the app's own layer over every scene
      ASSERT_TRUE(line->starts_with(popup)) << "over the shade: " << *line;
      const std::optional<DrawnItem> item = DrawnAt({*line}, line->substr(0, line->find(' ', popup.size())));
      ASSERT_TRUE(item) << *line;
      EXPECT_TRUE(item->x >= panel->x - 2 && item->y >= panel->y - 2 && item->x + item->w <= panel->x + panel->w + 2 &&
                  item->y + item->h <= panel->y + panel->h + 2)
          << "off the panel, over the shade: " << *line;
    }
  }
  app.command(R"({"cmd":"back"})");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/Settings/Close")) << "closed by the back key";
  EXPECT_TRUE(visible(app, "DQ_MainMenu/MainMenu/BottomHud/PlayOn"));

  // The top bar's avatar opens the profile popup with the guest's name and no rounds yet; the
  // back key closes it too.
  // The rendered avatar takes the button's place once it comes, and its taps.
  EXPECT_EQ(Text(app, "DQ_MainMenu/MainMenu/TopHud/PlayerName"), "GuestGus") << "the top bar names the player";
  const bool rendered = visible(app, "DQ_MainMenu/MainMenu/ProfilePicture");
  EXPECT_NE(rendered, visible(app, "DQ_MainMenu/MainMenu/ProfileButton"));
  tap(app, rendered ? "DQ_MainMenu/MainMenu/ProfilePicture" : "DQ_MainMenu/MainMenu/ProfileButton");
  until(app, "DQ_MainMenu/ProfileScreen/Close");
  EXPECT_EQ(Text(app, "DQ_MainMenu/ProfileScreen/Name/Label"), "GuestGus");
  EXPECT_EQ(Text(app, "DQ_MainMenu/ProfileScreen/Win rate/Value"), "0%");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the profile popup: " << low;
  app.command(R"({"cmd":"capture","name":"board profile popup"})");
  app.command(R"({"cmd":"back"})");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/ProfileScreen/Close")) << "closed by the back key";

  tap(app, "DQ_MainMenu/MainMenu/Home");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  openTheGame();
  EXPECT_EQ(shownName(), "GuestGus");
  tap(app, "DQ_MainMenu/MainMenu/BottomHud/SettingsOff");
  until(app, "DQ_MainMenu/Settings/Close");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Settings/Music/State"), "Off") << "stored";
}

// A device whose board profile is not yet made (its flag kept false by an earlier run): the
// panel's player button opens the name-and-avatar screen; its confirm saves the name at the
// backend, the panel and top bar show it once saved, and the button opens the profile after.
TEST(BoardGameParty, APlayerWhoseProfileIsNotMadeNamesItselfOnTheNameScreenAndThePanelShowsTheSavedName) {
  Party party(219, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .prepare = [](int, const std::filesystem::path& dataDir) {
                      storeOnDevice(dataDir, {{"IS_PROFILE_INIT0.1", "0"}}, "Dicequest");
                    },
                    .content = true});
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Guest").empty());
  OpenTheGame(party, app);
  const std::string shown = "DQ_MainMenu/MainMenu/Profile/Name/Label";
  EXPECT_EQ(Text(app, shown), "Guest");
  tap(app, "DQ_MainMenu/MainMenu/Profile/PlayerIcon");
  until(app, "DQ_MainMenu/AvatarNickName/Confirm");
  app.command(R"({"cmd":"step","n":30})");
  const std::string drawn = Text(app, "DQ_MainMenu/AvatarNickName/Name/Input/Label");
  EXPECT_GE(drawn.size(), 4u) << "a random name to start from";
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the name screen: " << low;
  app.command(R"({"cmd":"capture","name":"board name screen"})");
  tap(app, "DQ_MainMenu/AvatarNickName/Confirm");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/AvatarNickName/Confirm"));
  for (int i = 0; i < 200 && Text(app, shown) != drawn; ++i) app.command(R"({"cmd":"step","n":6})");
  EXPECT_EQ(Text(app, shown), drawn) << "shown once the backend took it";
  EXPECT_EQ(Text(app, "DQ_MainMenu/MainMenu/TopHud/PlayerName"), drawn);
  tap(app, "DQ_MainMenu/MainMenu/Profile/PlayerIcon");
  until(app, "DQ_MainMenu/PlayerProfile/Close");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/AvatarNickName/Confirm")) << "the profile is made";
}

// The heroes tab lists the packs; a coin pack is bought at the stand-in's price and worn there,
// the first pack selected again is worn there too, and the back key leaves the play tab marked.
TEST(BoardGameParty, TheHeroesTabBuysACoinPackThatTheBackendWearsAndSelectsTheFirstPackAgain) {
  Party party(218, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());
  party.api().purchases->SetItem("dq_ludo", "IGH-002", "1", {"gold", 300}, {devserver::makeReward("IGH-002", 1)});
  OpenTheGame(party, app);
  const auto record = [&] { return *party.api().player->RecordOf(playerId, "dq_ludo"); };
  const auto worn = [&] {
    const auto held = record();
    for (const auto& item : held.inventory().equipped())
      if (item.slot() == "char_pack") return item.itemid();
    return std::string();
  };
  ASSERT_TRUE(StepUntil(app, [&] { return record().wallet().at("gold") != 500; })) << "day 1 claimed";
  const int gold = record().wallet().at("gold");

  tap(app, "DQ_MainMenu/MainMenu/BottomHud/HerosOff");
  until(app, "DQ_MainMenu/Heroes/Back");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/PackName"), "Heroes");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Select/Caption"), "Selected");
  // The list springs to centre the worn pack's tile after it shows or changes, and a touch that
  // stops the moving list is no tap (it only stops it): tapped again until the tile's pack shows.
  const auto showPack = [&](int tile, const std::string& name) {
    for (int tries = 0; tries < 20 && Text(app, "DQ_MainMenu/Heroes/PackName") != name; ++tries) {
      tap(app, "DQ_MainMenu/Heroes/PackList/Packs/" + std::to_string(tile) + "/Bg");
      app.command(R"({"cmd":"step","n":6})");
    }
  };
  showPack(1, "Robots");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/PackName"), "Robots");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Price/Label"), "300");
  app.command(R"({"cmd":"step","n":30})");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the heroes screen: " << low;
  app.command(R"({"cmd":"capture","name":"board heroes"})");
  tap(app, "DQ_MainMenu/Heroes/Buy");
  EXPECT_TRUE(StepUntil(app, [&] { return worn() == "IGH-002"; })) << "bought and worn at the backend";
  EXPECT_EQ(record().wallet().at("gold"), gold - 300);
  EXPECT_TRUE(StepUntil(app, [&] { return visible(app, "DQ_MainMenu/Heroes/Select"); }));
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Select/Caption"), "Selected");

  showPack(0, "Heroes");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Select/Caption"), "Select");
  tap(app, "DQ_MainMenu/Heroes/Select");
  EXPECT_TRUE(StepUntil(app, [&] { return worn() == "IGH-001"; })) << "the select is saved";
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Select/Caption"), "Selected");
  app.command(R"({"cmd":"back"})");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/Heroes/Back"));
  EXPECT_TRUE(visible(app, "DQ_MainMenu/MainMenu/BottomHud/PlayOn"));
}


// The heroes screen's coin counter opens the store on its coin page; 500 coins bought with 5
// gems move the stand-in's record by its catalogue, and the store's, the top bar's and (once
// the store closes) the heroes screen's counters show the record's balances.
TEST(BoardGameParty, TheHeroesCoinCounterOpensTheStoreWhoseCoinBundleTheBackendSellsForGems) {
  Party party(231, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());
  party.api().purchases->SetItem("dq_ludo", "dq_coins_500", "1", {"gem", 5}, {devserver::makeReward("gold", 500)});
  OpenTheGame(party, app);
  const auto wallet = [&](const char* currency) { return party.api().player->RecordOf(playerId, "dq_ludo")->wallet().at(currency); };
  ASSERT_TRUE(StepUntil(app, [&] { return wallet("gold") != 500; })) << "day 1 claimed";
  const int64_t gold = wallet("gold"), gems = wallet("gem");
  ASSERT_GE(gems, 5);

  tap(app, "DQ_MainMenu/MainMenu/BottomHud/HerosOff");
  until(app, "DQ_MainMenu/Heroes/Back");
  tap(app, "DQ_MainMenu/Heroes/CoinsButton");
  until(app, "DQ_MainMenu/Store/Close");
  EXPECT_TRUE(visible(app, "DQ_MainMenu/Store/CoinsTab/On"));
  EXPECT_FALSE(visible(app, "DQ_MainMenu/Store/GemsTab/On"));
  EXPECT_EQ(Text(app, "DQ_MainMenu/Store/Bundles/0/Amount"), "500");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Store/Bundles/0/Price"), "5");
  EXPECT_EQ(Text(app, "DQ_MainMenu/Store/Bundles/2/Amount"), "3,000");
  app.command(R"({"cmd":"step","n":10})");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the store: " << low;
  app.command(R"({"cmd":"capture","name":"board store"})");
  tap(app, "DQ_MainMenu/Store/Bundles/0/Buy");
  EXPECT_TRUE(StepUntil(app, [&] { return wallet("gem") == gems - 5; })) << "bought at the backend";
  EXPECT_EQ(wallet("gold"), gold + 500);
  // Shown with digit grouping (these stay under a lakh).
  const auto grouped = [](int64_t n) {
    std::string text = std::to_string(n);
    if (text.size() > 3) text.insert(text.size() - 3, ",");
    return text;
  };
  const std::string coins = grouped(gold + 500), gemsLeft = grouped(gems - 5);
  EXPECT_TRUE(StepUntil(app, [&] { return Text(app, "DQ_MainMenu/Store/Gems") == gemsLeft; }));
  EXPECT_EQ(Text(app, "DQ_MainMenu/Store/Coins"), coins);
  EXPECT_EQ(Text(app, "DQ_MainMenu/MainMenu/TopHud/CoinsLabel"), coins);
  EXPECT_EQ(Text(app, "DQ_MainMenu/MainMenu/TopHud/GemsLabel"), gemsLeft);
  app.command(R"({"cmd":"back"})");
  EXPECT_FALSE(visible(app, "DQ_MainMenu/Store/Close")) << "the back key closes the store";
  EXPECT_TRUE(visible(app, "DQ_MainMenu/Heroes/Back"));
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Coins"), coins);
  EXPECT_EQ(Text(app, "DQ_MainMenu/Heroes/Gems"), gemsLeft);
}

}  // namespace
}  // namespace devserver::testing
