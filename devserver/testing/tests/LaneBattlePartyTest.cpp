// The lane battle in the shipped jollivo, entered as a player enters it, through the control
// channel: a link to its catalogue item downloads its bundle and shows the splash; a tap
// brings the menu, whose arrival registers the player's record from the device's seed and
// sends the new player into the first tutorial, whose way out leads home; one seed's run
// logs the same twice. A new player goes through both tutorials to the cards they won,
// revealed on the cards tab, and a practice match. The menu's two-players button starts
// a match on one phone, whose clock, left alone, runs out through overtime to a draw while
// pickups come on their schedule, and whose game-over screen replays. The vs-computer button
// starts a match against the bot after the versus intro, to its popup and the bot's
// game-over screen, whose Home leads back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LaneBattleParty.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

using namespace lanebattle;

// Where a drawn item is as the screen's text render gives it: its top-left "x,y" and its size
// "w x h"; empty texts when it is not drawn.
std::pair<std::string, std::string> drawnPlace(AppProcess& app, const std::string& path) {
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array()) {
    const std::string row(line.asString());
    if (row.rfind(path + " ", 0) != 0) continue;
    std::istringstream fields(row.substr(path.size()));
    std::string kind, at, size;
    fields >> kind >> at >> size;
    return {at, size};
  }
  return {};
}

std::string drawnSize(AppProcess& app, const std::string& path) { return drawnPlace(app, path).second; }

// The sprite a drawn item shows, as the screen's text render names it; empty when it is not drawn.
std::string drawnSprite(AppProcess& app, const std::string& path) {
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array()) {
    const std::string row(line.asString());
    if (row.rfind(path + " ", 0) != 0) continue;
    const size_t at = row.find(" sprite \"");
    if (at == std::string::npos) return "";
    const size_t from = at + std::string(" sprite \"").size();
    return row.substr(from, row.find('"', from) - from);
  }
  return "";
}

// Every sprite drawn at `path` (a figure draws one item a slot there), in draw order.
std::vector<std::string> spritesDrawnAt(AppProcess& app, const std::string& path) {
  std::vector<std::string> sprites;
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array()) {
    const std::string row(line.asString());
    if (row.rfind(path + " ", 0) != 0) continue;
    const size_t at = row.find(" sprite \"");
    if (at == std::string::npos) continue;
    const size_t from = at + std::string(" sprite \"").size();
    sprites.push_back(row.substr(from, row.find('"', from) - from));
  }
  return sprites;
}

bool Has(const std::vector<std::string>& sprites, const std::string& sprite) {
  return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
}

const std::string kClock = "HC_InGame/HC_InGameManager/TimerBg/Timer";

// A line of text a player reads is at least 12 pixels high in a 1280 x 800 window, which shows
// the 1920-pixel-high screen 800 high.
constexpr float kReadableLine = 12.0f * 1920 / 800;  // in the screen's pixels

// A side's panel as drawn: every text of it and of its towers reads at kReadableLine (the next
// card's cost too), its crown picture beside its count (on one row, less than half a crown
// between them), and, when it shows its hand, its next card clear of every card of its hand
// (with its cost leaf) and of its towers' health bars.
void CheckPanelLaidOut(AppProcess& app, const std::string& side, bool hand = true) {
  const std::vector<std::string> dump = DumpOf(app);
  const std::string panel = "HC_InGame/" + side + "/Panel/";
  for (const std::string& line : dump)
    if (line.starts_with("HC_InGame/" + side + "/") && line.find(" label ") != std::string::npos) {
      const std::optional<DrawnItem> label = DrawnAt({line}, line.substr(0, line.find(' ')));
      if (label && label->w > 0 && label->h > 0 && !label->text.empty()) {
        EXPECT_GE(label->h, kReadableLine) << side << ": too small to read: " << line;
      }
    }
  const auto crown = DrawnAt(dump, panel + "CrownPlace/Crowns/CrownBase");
  const auto count = DrawnAt(dump, panel + "CrownPlace/Crowns/CrownCount");
  ASSERT_TRUE(crown && count) << side << ": its crown and count drawn";
  const float gap = std::max(count->x - (crown->x + crown->w), crown->x - (count->x + count->w));
  EXPECT_LT(gap, crown->w / 2) << side << ": the crown at " << crown->x << ", its count at " << count->x;
  EXPECT_TRUE(crown->y < count->y + count->h && count->y < crown->y + crown->h) << side << ": on one row";
  if (!hand) return;
  const auto next = DrawnAt(dump, panel + "NextCard");
  ASSERT_TRUE(next) << side << ": its next card drawn";
  std::vector<std::string> beside;
  for (int slot = 0; slot < 4; ++slot) {
    const std::string card = panel + "DeckCards/Slot-" + std::to_string(slot);
    beside.insert(beside.end(), {card, card + "/Card", card + "/Card/Leaf"});
  }
  std::vector<std::string> cards = beside;
  cards.push_back(panel + "NextCard");
  for (int tower = 0; tower < 3; ++tower) {
    const std::string bar = "HC_InGame/" + side + "/Towers/Tower-" + std::to_string(tower) + "/HealthBg";
    const auto drawnBar = DrawnAt(dump, bar);
    ASSERT_TRUE(drawnBar) << bar;
    for (const std::string& card : cards)
      if (const auto drawn = DrawnAt(dump, card)) {
        EXPECT_FALSE(drawnBar->overlaps(*drawn)) << bar << " over " << card;
      }
  }
  for (const std::string& card : beside)
    if (const auto hand = DrawnAt(dump, card)) {
      EXPECT_FALSE(next->overlaps(*hand)) << side << ": the next card under " << card;
    }
}

// How many pickups the field shows, over the fifteen anchors.
int pickupsShown(AppProcess& app) {
  int shown = 0;
  for (int lane = 1; lane <= 5; ++lane)
    for (const char* row : {"OppSpawnPoint-", "CommonSpawnPoint-", "PlayerSpawnPoint-"})
      shown += visible(app, "HC_InGame/Lanes/Lane-" + std::to_string(lane) + "/" + row + std::to_string(lane) +
                                "/Consumable");
  return shown;
}

// The middle of a drawn item, y upwards as the pointer's moves go (only differences are
// meant); none when not drawn.
std::optional<std::pair<float, float>> drawnCentre(AppProcess& app, const std::string& path) {
  const auto [at, size] = drawnPlace(app, path);
  const auto comma = at.find(','), cross = size.find('x');
  if (comma == std::string::npos || cross == std::string::npos) return std::nullopt;
  const float x = std::stof(at.substr(0, comma)), top = std::stof(at.substr(comma + 1));
  const float w = std::stof(size.substr(0, cross)), h = std::stof(size.substr(cross + 1));
  return std::pair{x + w / 2, -(top + h / 2)};
}

// Past the tutorials, a tap on one of the menu's match buttons. The guest's player id, empty
// (and nothing tapped) when the guest has none.
std::string TapFromTheMenu(Party& party, const std::string& button) {
  const std::string playerId = IntoMenuPastTheTutorials(party);
  if (!playerId.empty()) FromPractice(party.player(0), button);
  return playerId;
}

// The menu's two-players button, to the clock's start.
std::string IntoTwoPlayerMatch(Party& party) {
  const std::string playerId = TapFromTheMenu(party, "VsPlayer");
  if (!playerId.empty())
    party.player(0).command(R"({"cmd":"until","query":{"visible":")" + kClock + R"("},"maxFrames":900})");
  return playerId;
}

// A drag of the slot's card released over the lane's quarter at the side's own end (blue's
// below, red's above), where that side's tap area lies, by a finger or the mouse. False when
// either is not drawn.
bool DragOntoLane(AppProcess& app, const std::string& slotPath, const std::string& lanePath, bool blue,
                  bool mouse = false) {
  const auto from = drawnCentre(app, slotPath);
  const auto track = drawnCentre(app, lanePath + "/Track");
  const std::string trackSize = drawnSize(app, lanePath + "/Track");
  if (!from || !track || trackSize.empty()) return false;
  const float quarter = std::stof(trackSize.substr(trackSize.find('x') + 1)) / 4;
  app.command(R"({"cmd":"drag","path":")" + slotPath + R"(","dx":)" + std::to_string(int(track->first - from->first)) +
              R"(,"dy":)" + std::to_string(int(track->second + (blue ? -quarter : quarter) - from->second)) +
              R"(,"frames":8)" + (mouse ? R"(,"mouse":true})" : "}"));
  return true;
}

const std::string kBotGameOver = "HC_InGame/HC_InGameManager/BotGameOver/";

// Blue's seeded script against the bot: at each full bar a card of the hand goes onto a
// lane, by a tap on it and one on the lane, or every other time by a drag onto the lane. A
// tap that a bull standing on the lane takes is a play that did not happen, as for a person.
// How many plays the bar paid for.
int PlayBlueUntilTheEnd(AppProcess& app, uint64_t seed) {
  std::mt19937 draw(static_cast<std::mt19937::result_type>(seed));
  const std::string side = "HC_InGame/PlayerScript/Panel/";
  const std::string mana = side + "ManaBg/ManaCount";
  int paid = 0;
  // The hand and the bar go at the match's end, before its popup names the result.
  const auto over = [&app, &mana] { return !visible(app, mana) || visible(app, kBotPopup); };
  for (int play = 0; play < 60 && !over(); ++play) {
    for (int i = 0; i < 80 && !over() && text(app, mana) != "10"; ++i) app.command(R"({"cmd":"step","n":6})");
    if (over()) break;
    const int slot = int(draw() % 4), lane = int(draw() % 5) + 1;
    const std::string slotPath = side + "DeckCards/Slot-" + std::to_string(slot);
    const std::string lanePath = "HC_InGame/Lanes/Lane-" + std::to_string(lane);
    if (play % 2 == 0) {
      app.command(R"({"cmd":"tap","path":")" + slotPath + R"("})");
      try {
        app.command(R"({"cmd":"tap","path":")" + lanePath + "/MyCollider-" + std::to_string(lane) + R"("})");
      } catch (const std::exception&) {
        if (!over()) app.command(R"({"cmd":"tap","path":")" + slotPath + R"("})");  // put the card back
      }
    } else if (!DragOntoLane(app, slotPath, lanePath, true)) {
      continue;
    }
    if (!over() && text(app, mana) != "10") ++paid;
  }
  return paid;
}

// The vs-computer button, through the versus intro to the clock's start.
std::string IntoBotMatch(Party& party) {
  const std::string playerId = TapFromTheMenu(party, "VsBot");
  if (playerId.empty()) return playerId;
  AppProcess& app = party.player(0);
  app.command(R"({"cmd":"until","query":{"visible":"HC_InGame/HC_InGameManager/VsScreen/Logo"},"maxFrames":600})");
  app.command(R"({"cmd":"step","n":75})");
  app.command(R"({"cmd":"capture","name":"lane versus"})");
  const std::string opponent = text(app, "HC_InGame/HC_InGameManager/VsScreen/Red/Name");
  EXPECT_FALSE(opponent.empty()) << "the bot has a name";
  app.command(R"({"cmd":"until","query":{"visible":")" + kClock + R"("},"maxFrames":900})");
  EXPECT_FALSE(visible(app, "HC_InGame/HC_InGameManager/VsScreen/Logo"));
  EXPECT_EQ(text(app, "HC_InGame/OpponentScript/Panel/PanelBg/Name"), opponent) << "the match shows the opponent the intro named";
  return playerId;
}

// The popup's title as the ledger's stats name the result.
std::string StatOf(const std::string& popup) { return popup == "WINNER!" ? "win" : popup == "LOSER" ? "loss" : "tie"; }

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

TEST(LaneBattleParty, ALinkShowsTheSplashATapTheMenuWhichRegistersTheSeedAndTheFirstTutorialLeadsHome) {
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
  app.command(R"({"cmd":"until","query":{"visible":"HC_InGame/HC_InGameManager/Pause"},"maxFrames":600})");

  // The first tutorial's way out leads home.
  app.command(R"({"cmd":"tap","path":"HC_InGame/HC_InGameManager/Pause"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_InGame/HC_InGameManager/PauseScreen/MainMenu"},"maxFrames":60})");
  app.command(R"({"cmd":"tap","path":"HC_InGame/HC_InGameManager/PauseScreen/MainMenu"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "HC_GameManager"));
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

// The app's log from the game's splash on, masked for the run's ports and folders.
std::string GameLog(Party& party, AppProcess& app) {
  std::string log;
  const auto reply = app.command(R"({"cmd":"log"})");
  for (const auto& line : *reply->at("lines").array()) log += std::string(line.asString()) + "\n";
  return party.maskedFrom(log, "HC_Main");
}

// The player's way into the game and out again.
std::string MenuAndBackLog(uint64_t seed) {
  Party party(seed, OneGuest());
  AppProcess& app = party.player(0);
  EXPECT_FALSE(IntoMenuPastTheTutorials(party).empty());
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  return GameLog(party, app);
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
  for (const char* side : {"PlayerScript", "OpponentScript"}) CheckPanelLaidOut(app, side);
  CheckOpponentPanel(app, true);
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

  const std::string bottom = "HC_InGame/HC_InGameManager/WinLoseBottom/WinLosePopup/Container/Result";
  const std::string top = "HC_InGame/HC_InGameManager/WinLoseTop/WinLosePopup/Container/Result";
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

// A result popup once its sequence has played: its banner, towers, crowns and title drawn as
// their figures in the side's colour, the title's ribbon the result's, and `turned` half round
// (its first tower drawn right of its last) for the player across the table; the crowns it drew.
int CheckResultPopupFigures(AppProcess& app, const std::string& popup, bool blue, bool turned = false) {
  const std::string container = popup + "/Container/";
  const std::string result = text(app, container + "Result");
  const std::vector<std::string> dump = DumpOf(app);
  const auto first = DrawnAt(dump, container + "Towers/Tower-0"), last = DrawnAt(dump, container + "Towers/Tower-2");
  EXPECT_TRUE(first && last && (first->x > last->x) == turned) << popup << (turned ? " turned" : " upright");
  EXPECT_TRUE(Has(spritesDrawnAt(app, container + "BannerFigure"), blue ? "HC_VsBandBlue" : "HC_VsBandRed")) << popup;
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> tower = spritesDrawnAt(app, container + "Towers/Tower-" + std::to_string(i));
    EXPECT_TRUE(Has(tower, blue ? "HC_TowerBlue" : "HC_TowerRed")) << popup << " tower " << i << " drawn as its figure";
  }
  int crowns = 0;
  for (int i = 0; i < 3; ++i) crowns += Has(spritesDrawnAt(app, container + "Towers/Crown-" + std::to_string(i)), "HC_Crown");
  const std::vector<std::string> title = spritesDrawnAt(app, container + "TitleFigure");
  const char* ribbon = result == "WINNER!" ? "HC_TitleRibbonWin" : result == "LOSER" ? "HC_TitleRibbonLose" : "HC_TitleRibbonTie";
  EXPECT_TRUE(Has(title, ribbon)) << popup << " \"" << result << "\" on its ribbon";
  EXPECT_EQ(Has(title, "HC_TitleStar"), result == "WINNER!") << popup << ": stars for a winner only";
  return crowns;
}

// Both players play by taps through the driver: a card, then one of their own lanes.
TEST(LaneBattleParty, TwoPlayersOnOnePhonePlayCardsByTapsAndTheMatchEndsOnce) {
  Party party(66, CapturingGuest(::testing::TempDir() + "lane-taps"));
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

  const std::string bottom = "HC_InGame/HC_InGameManager/WinLoseBottom/WinLosePopup/Container/Result";
  app.command(R"({"cmd":"until","query":{"visible":")" + bottom + R"("},"maxFrames":14000})");
  EXPECT_EQ(EndsOf(party, playerId).size(), 1u) << "one end";
  // Both sides' popups drawn as their figures, blue's and red's.
  app.command(R"({"cmd":"step","n":150})");
  CheckResultPopupFigures(app, "HC_InGame/HC_InGameManager/WinLoseBottom/WinLosePopup", true);
  CheckResultPopupFigures(app, "HC_InGame/HC_InGameManager/WinLoseTop/WinLosePopup", false, true);
  app.command(R"({"cmd":"capture","name":"lane result popups"})");

  // The local game-over screen, whose Replay starts a second match on this phone.
  const std::string gameOver = "HC_InGame/HC_InGameManager/GameOver/";
  app.command(R"({"cmd":"until","query":{"visible":")" + gameOver + R"(Continue"},"maxFrames":300})");
  app.command(R"({"cmd":"step","n":45})");
  EXPECT_EQ(text(app, gameOver + "Blue/Status"), text(app, bottom)) << "the screen names the result the popup did";
  app.command(R"({"cmd":"capture","name":"lane game over"})");
  app.command(R"({"cmd":"tap","path":")" + gameOver + R"(Continue"})");
  app.command(R"({"cmd":"until","query":{"text":")" + kClock + R"(","equals":"03:00"},"maxFrames":1200})");
  EXPECT_EQ(text(app, kClock), "03:00") << "a second match";
  std::size_t starts = 0;
  for (int i = 0; i < 100 && starts < 2; ++i) {
    app.command(R"({"cmd":"step","n":6})");
    starts = party.api().matches->MatchesOf(playerId).size();
  }
  EXPECT_EQ(starts, 2u) << "Replay started a second match on the backend";
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "LaneOnTap"})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

// Both players on one phone hold the deck an earlier run left: the meteor rain (cost 6) among
// three bulls (2, 3, 4); the player owns every card their progress grants, so the menu adds
// none to it. A seeded script of taps and drags plays bulls, blue on the left lanes
// and red on the right, until blue's hand holds the meteor; then red and blue each put a bull
// on the middle lane and blue's meteor clears it of both.
TEST(LaneBattleParty, TwoPlayersOnOnePhonePlayByTapsAndDragsAndAMeteorClearsItsLane) {
  engine::testing::TempFolder shots;
  Party party(69, KeepingTheDeck(CapturingGuest(shots.path.string()), "CDID_1,CDID_2,CDID_12,CDID_3"));
  AppProcess& app = party.player(0);
  const std::string playerId = IntoTwoPlayerMatch(party);
  ASSERT_FALSE(playerId.empty());

  const std::string blue = "HC_InGame/PlayerScript/Panel/", red = "HC_InGame/OpponentScript/Panel/";
  const auto slotOf = [](const std::string& side, int slot) { return side + "DeckCards/Slot-" + std::to_string(slot); };
  // The cost the slot's card shows; -1 while the slot waits for its next card.
  const auto costOf = [&](const std::string& side, int slot) {
    const std::string leaf = slotOf(side, slot) + "/Card/Leaf/Mana";
    return visible(app, leaf) ? std::stoi(text(app, leaf)) : -1;
  };
  const auto mana = [&app](const std::string& side) { return std::stoi(text(app, side + "ManaBg/ManaCount")); };
  const auto lanePath = [](int lane) { return "HC_InGame/Lanes/Lane-" + std::to_string(lane); };
  const auto fullBar = [&app](const std::string& side) {
    app.command(R"({"cmd":"until","query":{"text":")" + side + R"(ManaBg/ManaCount","equals":"10"},"maxFrames":900})");
  };
  // The slots holding the meteor (`meteor`) or a bull.
  const auto slotsWith = [&](const std::string& side, bool meteor) {
    std::vector<int> slots;
    for (int slot = 0; slot < 4; ++slot)
      if (const int cost = costOf(side, slot); cost >= 0 && (cost == 6) == meteor) slots.push_back(slot);
    return slots;
  };
  // A play by a tap on the slot and one on the side's own area of the lane, or by a drag onto
  // that area: either way the bar falls by the card's cost.
  const auto play = [&](const std::string& side, int slot, int lane, bool byDrag) {
    const int before = mana(side), cost = costOf(side, slot);
    if (byDrag) {
      ASSERT_TRUE(DragOntoLane(app, slotOf(side, slot), lanePath(lane), side == blue));
    } else {
      app.command(R"({"cmd":"tap","path":")" + slotOf(side, slot) + R"("})");
      app.command(R"({"cmd":"tap","path":")" + lanePath(lane) + (side == blue ? "/MyCollider-" : "/OppCollider-") +
                  std::to_string(lane) + R"("})");
    }
    EXPECT_EQ(mana(side), before - cost) << side << (byDrag ? " dragged" : " tapped") << " slot " << slot << " to lane " << lane;
  };

  std::mt19937 draw(69);
  for (int turn = 0; turn < 8 && slotsWith(blue, true).empty(); ++turn) {
    for (const std::string& side : {blue, red}) {
      fullBar(side);
      const std::vector<int> bulls = slotsWith(side, false);
      ASSERT_FALSE(bulls.empty());
      const int lane = int(draw() % 2) + (side == blue ? 1 : 4);
      play(side, bulls[draw() % bulls.size()], lane, turn % 2 == 1);
    }
  }
  ASSERT_FALSE(slotsWith(blue, true).empty()) << "the meteor came into blue's hand";

  fullBar(red);
  play(red, slotsWith(red, false).at(0), 3, false);
  fullBar(blue);
  play(blue, slotsWith(blue, false).at(0), 3, true);
  const std::string redBull = lanePath(3) + "/Red0", blueBull = lanePath(3) + "/Blue1";
  ASSERT_TRUE(visible(app, redBull) && visible(app, blueBull)) << "one bull of each colour on the middle lane";
  play(blue, slotsWith(blue, true).at(0), 3, false);
  app.command(R"({"cmd":"step","n":90})");
  app.command(R"({"cmd":"capture","name":"lane meteor"})");
  for (int i = 0; i < 100 && (visible(app, redBull) || visible(app, blueBull)); ++i) app.command(R"({"cmd":"step","n":6})");
  EXPECT_FALSE(visible(app, redBull)) << "the meteor destroyed red's bull";
  EXPECT_FALSE(visible(app, blueBull)) << "and blue's own";

  const std::string bottom = "HC_InGame/HC_InGameManager/WinLoseBottom/WinLosePopup/Container/Result";
  app.command(R"({"cmd":"until","query":{"visible":")" + bottom + R"("},"maxFrames":14000})");
  EXPECT_EQ(EndsOf(party, playerId).size(), 1u) << "one end";
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "LaneOnTap"})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

TEST(LaneBattleParty, ASeededBlueAgainstTheBotPlaysFromTheIntroToTheBotsGameOverAndHomeLeadsToTheMenu) {
  Party party(67, CapturingGuest(::testing::TempDir() + "lane-bot"));
  AppProcess& app = party.player(0);
  const std::string playerId = IntoBotMatch(party);
  ASSERT_FALSE(playerId.empty());
  app.command(R"({"cmd":"step","n":600})");
  app.command(R"({"cmd":"capture","name":"lane vs computer"})");
  // The computer's crown row turned for the player, its hand hidden.
  CheckPanelLaidOut(app, "OpponentScript", false);
  CheckOpponentPanel(app, false);
  EXPECT_GT(PlayBlueUntilTheEnd(app, 67), 3) << "blue's taps and drags played cards";
  app.command(R"({"cmd":"until","query":{"visible":")" + kBotPopup + R"("},"maxFrames":14000})");
  const std::string result = text(app, kBotPopup);
  app.command(R"({"cmd":"step","n":100})");
  CheckResultPopupFigures(app, "HC_InGame/HC_InGameManager/WinLoseCenter/WinLosePopup", true);
  app.command(R"({"cmd":"capture","name":"lane bot result"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + kBotGameOver + R"(Home"},"maxFrames":300})");
  app.command(R"({"cmd":"step","n":10})");
  EXPECT_EQ(text(app, kBotGameOver + "Status"), result) << "the screen names the result the popup did";
  app.command(R"({"cmd":"capture","name":"lane bot game over"})");

  const auto ends = EndsOf(party, playerId);
  ASSERT_EQ(ends.size(), 1u) << "one end";
  const auto& stats = ends[0].roundstats(0).stats();
  EXPECT_EQ(stats.at("mode").intvalue(), 0) << "a match against the computer is a solo one";
  EXPECT_EQ(stats.count(StatOf(result)), 1u) << "the end matches the popup's " << result;

  app.command(R"({"cmd":"tap","path":")" + kBotGameOver + R"(Home"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Practice"},"maxFrames":900})");
  EXPECT_TRUE(visible(app, "HC_MainMenu/Practice")) << "Home went back to the menu";
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "LaneOnTap", "no bot behaviour"})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
}

// A tutorial match played by a seeded script of taps, or of mouse drags through the control
// channel (PlayTutorial); with `captureEvery`, the field is captured every that many turns.
std::string PlayTutorialToItsResult(AppProcess& app, uint64_t seed, bool mouseDrags = false, int captureEvery = 0) {
  return PlayTutorial(
      app, seed,
      [&app, mouseDrags](const std::string& slotPath, int lane) {
        if (mouseDrags) {
          DragOntoLane(app, slotPath, "HC_InGame/Lanes/Lane-" + std::to_string(lane), true, true);
          return;
        }
        try {
          app.command(R"({"cmd":"tap","path":")" + slotPath + R"("})");
        } catch (const std::exception&) {
          return;  // the hand went as the match ended
        }
        try {
          app.command(R"({"cmd":"tap","path":"HC_InGame/Lanes/Lane-)" + std::to_string(lane) + "/MyCollider-" +
                      std::to_string(lane) + R"("})");
        } catch (const std::exception&) {
          // A bull standing on the lane took the tap: the card goes back, as for a person.
          if (visible(app, slotPath)) app.command(R"({"cmd":"tap","path":")" + slotPath + R"("})");
        }
      },
      captureEvery);
}

// After a tutorial's result: its new-card popup closed, its one button to the menu.
void FromTheTutorialsEndToTheMenu(AppProcess& app, const std::string& shot) {
  const std::string screen = "HC_InGame/HC_InGameManager/TutorialGameOver/";
  app.command(R"({"cmd":"until","query":{"visible":")" + screen + R"(UnlockCard/NewCard/Close"},"maxFrames":600})");
  app.command(R"({"cmd":"step","n":40})");
  EXPECT_FALSE(text(app, screen + "UnlockCard/NewCard/CardInfoPopup/Name").empty()) << "the popup names its card";
  app.command(R"({"cmd":"capture","name":")" + shot + R"("})");
  app.command(R"({"cmd":"tap","path":")" + screen + R"(UnlockCard/NewCard/Close"})");
  app.command(R"({"cmd":"tap","path":")" + screen + R"(VsBot"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Home"},"maxFrames":900})");
}

// The lane battle's tutorial steps the analytics client was sent, in order.
std::vector<int> TutorialStepsSent(AppProcess& app) {
  std::vector<int> steps;
  const vintor::JsonObjectPtr recorded = app.command(R"({"cmd":"recorded","sdk":"analytics:Amplitude"})");
  for (const auto& record : *recorded->at("records").array()) {
    const std::string call(record.asString());
    if (call.find("hcz_ftue") == std::string::npos) continue;
    const size_t at = call.find("ftue_step_no");
    const size_t digit = at == std::string::npos ? at : call.find_first_of("0123456789", at);
    if (digit != std::string::npos) steps.push_back(std::atoi(call.c_str() + digit));
  }
  return steps;
}

// A new player, from a link into the game: straight into the first tutorial, won at the third
// crown, its new card and Home; the second tutorial against the bot to its result; then the
// menu offers online and practice, the cards tab reveals the arena's cards one tap at a time
// and lists them, the deck shows them, a collection card is swapped into the deck, and a
// practice match against the bot runs to its end.
// The seed's run, its screens captured into `shots`; the game's masked log, empty when the
// guest never registered.
std::string NewPlayersRun(uint64_t seed, const std::string& shots) {
  Party party(seed, CapturingGuest(shots));
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  EXPECT_FALSE(playerId.empty());
  if (playerId.empty()) return "";
  EnterTheMenu(party);
  app.command(R"({"cmd":"until","query":{"visible":"HC_InGame/HC_InGameManager/Tutorial-1"},"maxFrames":900})");
  app.command(R"({"cmd":"capture","name":"lane tutorial intro"})");
  EXPECT_FALSE(visible(app, kClock)) << "the first tutorial has no clock";
  app.command(R"({"cmd":"step","n":420})");
  app.command(R"({"cmd":"capture","name":"lane tutorial hand"})");
  EXPECT_EQ(PlayTutorialToItsResult(app, seed), "WINNER!") << "won at the third crown";
  FromTheTutorialsEndToTheMenu(app, "lane tutorial new card");

  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Tutorial"},"maxFrames":600})");
  app.command(R"({"cmd":"capture","name":"lane menu in training"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Tutorial"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + kClock + R"("},"maxFrames":900})");
  const std::string second = PlayTutorialToItsResult(app, seed + 1);
  EXPECT_FALSE(second.empty()) << "the second tutorial ends";
  FromTheTutorialsEndToTheMenu(app, "lane second tutorial new card");

  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Practice"},"maxFrames":600})");
  EXPECT_TRUE(visible(app, "HC_MainMenu/Online"));
  EXPECT_FALSE(visible(app, "HC_MainMenu/Tutorial"));
  app.command(R"({"cmd":"step","n":60})");
  app.command(R"({"cmd":"capture","name":"lane menu guide to cards"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/BottomHud/Buttoncantainer_1/CardsOff"})");
  const std::string reveal = "HC_MainMenu/CardScreen/NewCardsUnlock/";
  app.command(R"({"cmd":"until","query":{"visible":")" + reveal + R"(ShowMe"},"maxFrames":60})");
  std::vector<std::string> names;
  for (int tap = 1; tap <= 2; ++tap) {
    app.command(R"({"cmd":"tap","path":")" + reveal + R"(Overlay"})");
    app.command(R"({"cmd":"until","query":{"visible":")" + reveal + R"(Name"},"maxFrames":120})");
    names.push_back(text(app, reveal + "Name"));
    app.command(R"({"cmd":"capture","name":"lane reveal )" + std::to_string(tap) + R"("})");
  }
  EXPECT_EQ(names.size(), 2u);
  EXPECT_NE(names[0], names[1]) << "the arena's two cards, one at a time";
  app.command(R"({"cmd":"tap","path":")" + reveal + R"(Overlay"})");
  app.command(R"({"cmd":"step","n":10})");
  EXPECT_TRUE(visible(app, reveal + "List/NewCard/Name")) << "the third tap lists them";
  app.command(R"({"cmd":"capture","name":"lane reveal list"})");
  app.command(R"({"cmd":"tap","path":")" + reveal + R"(Overlay"})");
  app.command(R"({"cmd":"step","n":30})");
  EXPECT_FALSE(visible(app, reveal + "Overlay")) << "the fourth closes";
  const std::string deck = "HC_MainMenu/CardScreen/Deck/Slot-";
  EXPECT_TRUE(visible(app, deck + "5/Face/Badge/Mana")) << "the deck holds the two new cards";
  EXPECT_FALSE(visible(app, deck + "6/Face/Badge/Mana"));
  app.command(R"({"cmd":"capture","name":"lane cards tab"})");

  // Every card a new player has won is in the deck, so the collection is empty: the test
  // build's tool grants the rest (the deck full at 8, the others into the collection), and the
  // first of the collection is swapped into the deck's second slot.
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/BottomHud/Buttoncantainer_2/BattleOff"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/UnlockAllCards"},"maxFrames":120})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/UnlockAllCards"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Practice"},"maxFrames":600})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/BottomHud/Buttoncantainer_1/CardsOff"})");
  const std::string collection = "HC_MainMenu/CardScreen/Collection/Slot-0/";
  app.command(R"({"cmd":"until","query":{"visible":")" + collection + R"(CardBg"},"maxFrames":120})");
  const std::string picked = drawnSprite(app, collection + "CardBg"), replaced = drawnSprite(app, deck + "1/Face");
  EXPECT_FALSE(picked.empty());
  EXPECT_FALSE(replaced.empty());
  EXPECT_TRUE(visible(app, deck + "7/Face/Badge/Mana")) << "a full deck";
  app.command(R"({"cmd":"tap","path":")" + collection + R"(CardBg"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + collection + R"(UseButton"},"maxFrames":60})");
  app.command(R"({"cmd":"tap","path":")" + collection + R"(UseButton"})");
  app.command(R"({"cmd":"step","n":40})");
  app.command(R"({"cmd":"capture","name":"lane deck swap"})");
  app.command(R"({"cmd":"tap","path":")" + deck + R"(1/Face"})");
  app.command(R"({"cmd":"step","n":40})");
  EXPECT_EQ(drawnSprite(app, deck + "1/Face"), picked) << "the collection's card in the deck";
  EXPECT_EQ(drawnSprite(app, collection + "CardBg"), replaced) << "the deck's card in the collection";

  app.command(R"({"cmd":"tap","path":"HC_MainMenu/BottomHud/Buttoncantainer_2/BattleOff"})");
  FromPractice(app, "VsBot");
  app.command(R"({"cmd":"until","query":{"visible":")" + kClock + R"("},"maxFrames":1200})");
  PlayBlueUntilTheEnd(app, seed + 2);
  app.command(R"({"cmd":"until","query":{"visible":")" + kBotPopup + R"("},"maxFrames":14000})");
  app.command(R"({"cmd":"until","query":{"visible":")" + kBotGameOver + R"(Home"},"maxFrames":300})");

  const auto matches = party.api().matches->MatchesOf(playerId);
  EXPECT_EQ(matches.size(), 3u) << "both tutorials and the practice match";
  for (size_t i = 0; i < matches.size(); ++i) {
    std::vector<api::EndMatchRequest> ends;
    for (int wait = 0; wait < 100 && ends.empty(); ++wait) {
      app.command(R"({"cmd":"step","n":6})");
      ends = party.api().matches->EndsOf(matches[i]);
    }
    EXPECT_EQ(ends.size(), 1u) << "match " << i;
    if (ends.empty()) continue;
    const auto& stats = ends[0].roundstats(0).stats();
    EXPECT_EQ(stats.count("tutorial") && stats.at("tutorial").boolvalue(), i < 2) << "match " << i;
  }
  const auto record = party.api().player->RecordOf(playerId, "hcz");
  EXPECT_TRUE(record);
  if (record) { EXPECT_EQ(record->stats().at("tt").intvalue(), 2); }
  EXPECT_EQ(TutorialStepsSent(app), (std::vector<int>{1, 1, 4, 6, 7, 9, 10}));
  const std::string after = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "not in the card catalogue"})
    EXPECT_EQ(after.find(fault), std::string::npos) << after.substr(after.find(fault), 200);
  return GameLog(party, app);
}

// A person at a desktop plays the first tutorial with the mouse, each card dragged from the
// hand onto a lane, to its win at the third crown.
TEST(LaneBattleParty, ANewPlayerWinsTheFirstTutorialByMouseDragsOfTheCards) {
  Party party(79, CapturingGuest(::testing::TempDir() + "lane-mouse"));
  AppProcess& app = party.player(0);
  ASSERT_FALSE(registeredGuestId(app, "Guest").empty());
  EnterTheMenu(party);
  app.command(R"({"cmd":"until","query":{"visible":"HC_InGame/HC_InGameManager/Tutorial-1"},"maxFrames":900})");
  app.command(R"({"cmd":"step","n":420})");
  EXPECT_TRUE(visible(app, "HC_InGame/PlayerScript/Panel/DeckCards/FingerHint")) << "the finger hint over the hand";
  app.command(R"({"cmd":"capture","name":"lane tutorial finger hint"})");
  // The player's crown row slid into its place. The bot's panel slid up toward the screen's
  // top edge once play started, taking its crown row off the screen and leaving its background
  // flush with that edge, as in every other match, and its avatar clear of its towers; its hand
  // hidden and its name too.
  CheckPanelLaidOut(app, "PlayerScript");
  const std::vector<std::string> dump = DumpOf(app);
  EXPECT_FALSE(DrawnAt(dump, "HC_InGame/OpponentScript/Panel/CrownPlace/Crowns/CrownBase")) << "the bot's crown row slid away";
  const auto bg = DrawnAt(dump, "HC_InGame/OpponentScript/Panel/PanelBg");
  const auto avatar = DrawnAt(dump, "HC_InGame/OpponentScript/Panel/PanelBg/Avatar");
  ASSERT_TRUE(bg && avatar);
  EXPECT_NEAR(bg->y, 0, 1) << "the bot's bar at the screen's top edge";
  // The bot's health reads full, its bar and percent inside the highlight the tutorial shows.
  const std::string health = "HC_InGame/OpponentScript/Panel/PanelBg/";
  const auto highlight = DrawnAt(dump, health + "HealthHighlight");
  const auto bar = DrawnAt(dump, health + "HealthBg/HealthFill");
  const auto percent = DrawnAt(dump, health + "HealthBg/HealthCount");
  ASSERT_TRUE(highlight && bar && percent) << "the highlight shown around the bot's health";
  EXPECT_EQ(percent->text, "100%");
  for (const DrawnItem& inner : {*bar, *percent})
    EXPECT_TRUE(inner.x >= highlight->x && inner.y >= highlight->y && inner.x + inner.w <= highlight->x + highlight->w &&
                inner.y + inner.h <= highlight->y + highlight->h)
        << inner.kind << " at " << inner.x << "," << inner.y << " " << inner.w << "x" << inner.h;
  for (const std::string& line : dump)
    if (line.starts_with("HC_InGame/OpponentScript/Towers/Tower-") && line.find("/Figure ") != std::string::npos) {
      const auto figure = DrawnAt({line}, line.substr(0, line.find(' ')));
      EXPECT_FALSE(figure && figure->overlaps(*avatar)) << "the bot's avatar over " << line;
    }
  CheckOpponentPanel(app, false, false);
  EXPECT_EQ(PlayTutorialToItsResult(app, 79, true, 40), "WINNER!") << "won at the third crown";
  EXPECT_FALSE(drawnSize(app, "HC_InGame/HC_InGameManager/WinLoseCenter/WinLosePopup/Container/BannerFigure").empty())
      << "the popup's banner is drawn as its figure";
  EXPECT_FALSE(visible(app, "HC_InGame/HC_InGameManager/WinLoseCenter/WinLosePopup/Container/Banner"))
      << "not as its picture";
  app.command(R"({"cmd":"step","n":180})");  // the sequence played out: the crowns float
  EXPECT_GE(CheckResultPopupFigures(app, "HC_InGame/HC_InGameManager/WinLoseCenter/WinLosePopup", true), 1)
      << "a crown over a tower the player took";
  app.command(R"({"cmd":"capture","name":"lane tutorial won by mouse"})");
}

// The whole run twice from one seed: the same masked log.
TEST(LaneBattleParty, ANewPlayerGoesThroughBothTutorialsToTheCardsTheyWonAndAPracticeMatchTheSameTwice) {
  const std::string first = NewPlayersRun(72, ::testing::TempDir() + "lane-tutorials");
  ASSERT_FALSE(::testing::Test::HasFailure());
  const std::string second = NewPlayersRun(72, ::testing::TempDir() + "lane-tutorials-again");
  EXPECT_NE(first.find("ftue_step_no: 10"), std::string::npos) << "the log covers the run to its last tutorial step";
  EXPECT_EQ(first, second);
}

// A new player's way in: the link, the splash, straight into the first tutorial, played by
// the seeded script to its win, the new card's popup and the menu; the game's log.
std::string FirstTutorialLog(uint64_t seed) {
  Party party(seed, OneGuest());
  AppProcess& app = party.player(0);
  EXPECT_FALSE(registeredGuestId(app, "Guest").empty());
  EnterTheMenu(party);
  app.command(R"({"cmd":"until","query":{"visible":"HC_InGame/HC_InGameManager/Tutorial-1"},"maxFrames":900})");
  app.command(R"({"cmd":"step","n":420})");
  EXPECT_EQ(PlayTutorialToItsResult(app, seed), "WINNER!");
  FromTheTutorialsEndToTheMenu(app, "lane tutorial new card");
  app.command(R"({"cmd":"step","n":60})");
  return GameLog(party, app);
}

TEST(LaneBattleParty, OneSeedLogsANewPlayersFirstTutorialTheSameTwice) {
  const std::string first = FirstTutorialLog(78);
  const std::string second = FirstTutorialLog(78);
  EXPECT_NE(first.find("HC_InGame"), std::string::npos) << "the log covers the tutorial";
  EXPECT_EQ(first, second);
}

// The shipped towers (1000, 1500, 1000) outlast what the bot's bulls, each striking once on
// arrival, bring in a match, so an idle blue is worn down but not beaten.
TEST(LaneBattleParty, ABlueThatDoesNothingIsWornDownByTheBotAndNeverWins) {
  Party party(68, OneGuest());
  AppProcess& app = party.player(0);
  const std::string playerId = IntoBotMatch(party);
  ASSERT_FALSE(playerId.empty());
  const std::string towers = "HC_InGame/PlayerScript/Towers/Tower-";
  int before = 0;
  for (int i = 0; i < 3; ++i) before += std::stoi(text(app, towers + std::to_string(i) + "/HealthCount"));
  app.command(R"({"cmd":"until","query":{"visible":")" + kBotPopup + R"("},"maxFrames":14000})");
  const std::string result = text(app, kBotPopup);
  EXPECT_NE(result, "WINNER!");
  int after = 0;
  for (int i = 0; i < 3; ++i) after += std::stoi(text(app, towers + std::to_string(i) + "/HealthCount"));
  EXPECT_LT(after, before) << "the bot's bulls reached blue's towers";
  const auto ends = EndsOf(party, playerId);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].roundstats(0).stats().count(StatOf(result)), 1u);
}


// The test preset's jollivo is a test build: its menu offers Edit values, whose rules screen
// stores tuned costs that the next match's hand charges; the match is dressed for the
// player's first arena, its late flags brought in once their time has passed.
TEST(LaneBattleParty, ATestBuildsEditValuesTunesACardsCostForTheNextMatchWhichIsDressedForItsArena) {
  engine::testing::TempFolder shots;
  Party party(70, KeepingTheDeck(CapturingGuest(shots.path.string()), "CDID_1,CDID_2,CDID_3,CDID_4"));
  AppProcess& app = party.player(0);
  const std::string playerId = IntoMenuPastTheTutorials(party);
  ASSERT_FALSE(playerId.empty());
  ASSERT_TRUE(visible(app, "HC_MainMenu/EditValues"));
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/EditValues"})");
  // The starter deck's four cards, each 5 dearer: 2, 3, 4, 5 become 7, 8, 9, 10.
  const std::string rows = "HC_MainMenu/RulesScreen/BullView/Table/CDID_";
  app.command(R"({"cmd":"until","query":{"visible":")" + rows + R"(1/Mana"},"maxFrames":300})");
  for (int card = 1; card <= 4; ++card) {
    const std::string row = rows + std::to_string(card) + "/";
    EXPECT_EQ(text(app, row + "Mana"), std::to_string(card + 1));
    for (int i = 0; i < 5; ++i) app.command(R"({"cmd":"tap","path":")" + row + R"(ManaInc"})");
    EXPECT_EQ(text(app, row + "Mana"), std::to_string(card + 6));
  }
  app.command(R"({"cmd":"capture","name":"lane rules"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/RulesScreen/Back"})");
  app.command(R"({"cmd":"step","n":10})");
  EXPECT_FALSE(visible(app, "HC_MainMenu/RulesScreen/Bg"));

  FromPractice(app, "VsPlayer");
  app.command(R"({"cmd":"until","query":{"visible":")" + kClock + R"("},"maxFrames":900})");
  const std::string panel = "HC_InGame/PlayerScript/Panel/";
  for (int slot = 0; slot < 4; ++slot) {
    const int cost = std::stoi(text(app, panel + "DeckCards/Slot-" + std::to_string(slot) + "/Card/Leaf/Mana"));
    EXPECT_TRUE(cost >= 7 && cost <= 10) << "slot " << slot << " costs " << cost << ", not its tuned cost";
  }

  EXPECT_TRUE(visible(app, "HC_InGame/AreanaManager/Areana-1/Decoration"));
  EXPECT_FALSE(visible(app, "HC_InGame/AreanaManager/Areana-2/Decoration"));
  EXPECT_FALSE(visible(app, "HC_InGame/AreanaManager/Areana-3/Decoration"));
  app.command(R"({"cmd":"step","n":480})");
  const std::string flag = drawnSize(app, "HC_InGame/AreanaManager/LateFlag");
  EXPECT_TRUE(!flag.empty() && flag != "0x0") << flag;
  app.command(R"({"cmd":"capture","name":"lane dressed"})");
  const std::string log = app.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "tower_SkeletonData"})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(log.find(fault), 200);
}


// The pause button stops a match on one phone behind the pause screen, whose Resume lets the
// clock run again.
TEST(LaneBattleParty, ThePauseButtonStopsTheMatchBehindItsScreenUntilResume) {
  engine::testing::TempFolder shots;
  Party party(71, CapturingGuest(shots.path.string()));
  AppProcess& app = party.player(0);
  const std::string playerId = IntoTwoPlayerMatch(party);
  ASSERT_FALSE(playerId.empty());
  const std::string pause = "HC_InGame/HC_InGameManager/PauseScreen/";
  EXPECT_FALSE(visible(app, pause + "Resume"));
  app.command(R"({"cmd":"tap","path":"HC_InGame/HC_InGameManager/Pause"})");
  app.command(R"({"cmd":"until","query":{"visible":")" + pause + R"(Resume"},"maxFrames":60})");
  app.command(R"({"cmd":"capture","name":"lane pause"})");
  const std::string stopped = text(app, kClock);
  app.command(R"({"cmd":"step","n":180})");
  EXPECT_EQ(text(app, kClock), stopped) << "the match stands still";
  app.command(R"({"cmd":"tap","path":")" + pause + R"(Resume"})");
  app.command(R"({"cmd":"step","n":180})");
  EXPECT_FALSE(visible(app, pause + "Resume"));
  EXPECT_NE(text(app, kClock), stopped) << "running again";
}
// The phones run in lockstep (Party::stepAll): what one sends in a frame has reached the other,
// and been answered, before either runs the next, however loaded the machine. A phone that ran
// on alone would count the service's replies late in its own frames, and its ping would climb
// to where the match leaves the room.

// A tap on one phone; the other runs the tap's two frames too, so the clocks stay as far apart.
void TapOne(Party& party, int i, const std::string& path) {
  party.act(i, R"({"cmd":"tap","path":")" + path + R"("})");
  party.act(1 - i, R"({"cmd":"step","n":2})");
}

// Both phones on Online until both show the match's clock; their guests' player ids.
std::vector<std::string> MeetOnline(Party& party) {
  std::vector<std::string> ids;
  for (int i = 0; i < 2; ++i) {
    ids.push_back(IntoMenuPastTheTutorials(party, i));
    if (ids.back().empty()) return {};
  }
  // The first phone searches alone long enough to make its room (1 s to search, 1 s more to
  // make one), so the second's search finds it.
  TapOne(party, 0, "HC_MainMenu/Online");
  if (!party.runUntil([&] { return visible(party.player(0), "HC_GameLobby/Back"); }, 600)) {
    ADD_FAILURE() << "the first phone never reached the lobby";
    return {};
  }
  party.stepAll(150);
  party.act(0, R"({"cmd":"capture","name":"lane lobby"})");
  TapOne(party, 1, "HC_MainMenu/Online");
  bool inMatch[2] = {false, false};
  party.runUntil(
      [&] {
        for (int i = 0; i < 2; ++i) inMatch[i] = inMatch[i] || visible(party.player(i), kClock);
        return inMatch[0] && inMatch[1];
      },
      1200);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(inMatch[i]) << "phone " << i << " reached the match's clock";
  return inMatch[0] && inMatch[1] ? ids : std::vector<std::string>{};
}

// Two phones, the second's clock ten minutes ahead, each past its tutorials and on Online:
// they meet in one room of their arena, align their clocks and both load the match, each
// reporting one start of its own in the multi-player mode.
TEST(LaneBattleParty, TwoPhonesOnOnlineMeetInOneRoomAndBothLoadTheMatch) {
  Party party(121, TwoOnlinePhones(::testing::TempDir() + "lane-online"));
  const std::vector<std::string> ids = MeetOnline(party);
  ASSERT_EQ(ids.size(), 2u);
  party.act(1, R"({"cmd":"capture","name":"lane online match"})");

  // The first phone plays a card on its lane 2 at a full bar; the second sees it come on its
  // lane 4, as the opponent's, and the first its own echo on lane 2.
  const std::string mana = "HC_InGame/PlayerScript/Panel/ManaBg/ManaCount";
  party.runUntil([&] { return text(party.player(0), mana) == "10"; }, 1200);
  ASSERT_EQ(text(party.player(0), mana), "10");
  TapOne(party, 0, "HC_InGame/PlayerScript/Panel/DeckCards/Slot-0");
  TapOne(party, 0, "HC_InGame/Lanes/Lane-2/MyCollider-2");
  bool arrived = false, echoed = false;
  party.runUntil(
      [&] {
        arrived = arrived || visible(party.player(1), "HC_InGame/Lanes/Lane-4/Red0");
        echoed = echoed || visible(party.player(0), "HC_InGame/Lanes/Lane-2/Blue0");
        return arrived && echoed;
      },
      600);
  EXPECT_TRUE(arrived) << "the placement reached the other phone on its mirrored lane";
  EXPECT_TRUE(echoed) << "the placing phone plays its own echo";
  EXPECT_NE(text(party.player(0), mana), "10") << "the card was paid for";
  for (int i = 0; i < 2; ++i) {
    const auto matches = party.api().matches->MatchesOf(ids[i]);
    EXPECT_EQ(matches.size(), 1u) << "one start for phone " << i;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string log = party.player(i).log();
    EXPECT_EQ(log.find("Player not found."), std::string::npos) << "phone " << i;
  }
}

// Past the tutorials, the menu's carousel shows the arenas with the first one centred; the
// right arrow brings the second, still locked, which greys Online so a tap does nothing; back
// on the first, Online without the internet shows the no-connection alert, whose OK keeps the
// player in the menu.
TEST(LaneBattleParty, TheMenusCarouselGreysPlayOnALockedArenaAndOnlineWithoutTheInternetAlerts) {
  Party party(122, CapturingGuest(::testing::TempDir() + "lane-menu"));
  AppProcess& app = party.player(0);
  ASSERT_FALSE(IntoMenuPastTheTutorials(party).empty());
  const std::string cards = "HC_MainMenu/Arenas/Table/";
  EXPECT_EQ(text(app, cards + "Areana_1/Name"), "Dusty Meadow");
  EXPECT_EQ(text(app, cards + "Areana_1/Win"), "+30");
  EXPECT_FALSE(visible(app, cards + "Areana_1/Lock"));
  EXPECT_FALSE(visible(app, "HC_MainMenu/LeftArrow"));
  app.command(R"({"cmd":"capture","name":"lane menu"})");
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the menu: " << low;

  app.command(R"({"cmd":"tap","path":"HC_MainMenu/RightArrow"})");
  app.command(R"({"cmd":"step","n":45})");
  EXPECT_TRUE(visible(app, cards + "Areana_2/Lock"));
  EXPECT_EQ(text(app, cards + "Areana_2/UnlockDetails"), "Reach 200 trophies in Arena 1");
  app.command(R"({"cmd":"capture","name":"lane menu locked arena"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Online"})");
  app.command(R"({"cmd":"step","n":60})");
  EXPECT_TRUE(visible(app, "HC_MainMenu/Home")) << "a locked arena's Online does nothing";

  app.command(R"({"cmd":"tap","path":"HC_MainMenu/LeftArrow"})");
  app.command(R"({"cmd":"step","n":45})");
  app.command(R"({"cmd":"reachability","state":"none"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Online"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/NoConnectionAlert/Ok"},"maxFrames":60})");
  EXPECT_EQ(text(app, "HC_MainMenu/NoConnectionAlert/Header"), "No Internet");
  app.command(R"({"cmd":"capture","name":"lane menu no internet"})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/NoConnectionAlert/Ok"})");
  app.command(R"({"cmd":"step","n":30})");
  EXPECT_FALSE(visible(app, "HC_MainMenu/NoConnectionAlert/Ok"));
  EXPECT_TRUE(visible(app, "HC_MainMenu/Home")) << "still in the menu";
  const std::string log = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(log.find(fault), std::string::npos) << log.substr(log.find(fault), 200);
}

const std::string kOnlineMana = "HC_InGame/PlayerScript/Panel/ManaBg/ManaCount";
const std::string kMatchAlert = "HC_InGame/HC_InGameManager/NoConnectionAlert/";

// The phones still playing: the hand and the bar go at a match's end.
bool StillPlaying(AppProcess& app) { return visible(app, kOnlineMana); }

// Each phone's blue side played by its own seeded script of taps: at a full bar a card of the
// hand, then one of its lanes (a tap a standing bull takes puts the card back, as a person
// would) by each of `phones`; both step in lockstep until none of those plays.
void PlayUntilTheEnd(Party& party, uint64_t seed, std::vector<int> phones = {0, 1}) {
  std::mt19937 draw(static_cast<std::mt19937::result_type>(seed));
  const std::string side = "HC_InGame/PlayerScript/Panel/";
  const auto playing = [&] {
    return std::any_of(phones.begin(), phones.end(), [&](int i) { return StillPlaying(party.player(i)); });
  };
  for (int turn = 0; turn < 4000 && playing(); ++turn) {
    party.stepAll(6);
    for (int i : phones) {
      AppProcess& app = party.player(i);
      if (!StillPlaying(app) || text(app, kOnlineMana) != "10") continue;
      const std::string slot = side + "DeckCards/Slot-" + std::to_string(draw() % 4);
      const std::string lane = std::to_string(draw() % 5 + 1);
      TapOne(party, i, slot);
      // A lane a standing bull takes refuses the tap; the card goes back.
      try {
        party.act(i, R"({"cmd":"tap","path":"HC_InGame/Lanes/Lane-)" + lane + "/MyCollider-" + lane + R"("})");
      } catch (const std::exception&) {
        if (StillPlaying(app)) party.act(i, R"({"cmd":"tap","path":")" + slot + R"("})");
      }
      party.act(1 - i, R"({"cmd":"step","n":2})");
    }
  }
}

// The ends the phone's one match reported, waited for while the phones step.
std::vector<api::EndMatchRequest> OnlineEndsOf(Party& party, const std::string& playerId) {
  const auto matches = party.api().matches->MatchesOf(playerId);
  EXPECT_EQ(matches.size(), 1u) << "one start";
  std::vector<api::EndMatchRequest> ends;
  for (int i = 0; i < 100 && ends.empty() && !matches.empty(); ++i) {
    party.stepAll(6);
    ends = party.api().matches->EndsOf(matches[0]);
  }
  return ends;
}

// The service drops one phone mid-match: that phone stops behind "Disconnected from server!",
// whose OK leads to the menu; the other is told its opponent went and plays on to its end,
// reported once.
TEST(LaneBattleParty, AnOpponentTheServiceDropsIsToldAndTheOtherPlaysOnToItsEnd) {
  Party party(124, TwoOnlinePhones(::testing::TempDir() + "lane-online-drop"));
  const std::vector<std::string> ids = MeetOnline(party);
  ASSERT_EQ(ids.size(), 2u);
  party.stepAll(300);
  const auto clients = party.api().realtime->ClientReports();
  ASSERT_FALSE(clients.empty());
  ASSERT_TRUE(party.api().realtime->Drop(clients.front().peer));
  int dropped = -1;
  party.runUntil(
      [&] {
        for (int i = 0; i < 2; ++i)
          if (visible(party.player(i), kMatchAlert + "Ok")) dropped = i;
        return dropped >= 0;
      },
      600);
  ASSERT_GE(dropped, 0) << "the dropped phone is told";
  const int other = 1 - dropped;
  EXPECT_EQ(text(party.player(dropped), kMatchAlert + "Message"), "Disconnected from server!");
  const std::string stopped = text(party.player(dropped), kClock);
  party.act(dropped, R"({"cmd":"capture","name":"lane online dropped"})");
  const bool told = party.runUntil(
      [&] {
        return visible(party.player(other), kMatchAlert + "Message") &&
               text(party.player(other), kMatchAlert + "Message") == "Opponent disconnected from server!";
      },
      300);
  EXPECT_TRUE(told) << "the other phone is told its opponent went";
  party.act(other, R"({"cmd":"capture","name":"lane online opponent gone"})");
  EXPECT_FALSE(visible(party.player(other), kMatchAlert + "Ok")) << "a notice, not a stop";

  PlayUntilTheEnd(party, 124, {other});
  EXPECT_FALSE(StillPlaying(party.player(other)));
  EXPECT_EQ(text(party.player(dropped), kClock), stopped) << "the dropped phone stood still";
  const auto ends = OnlineEndsOf(party, ids[size_t(other)]);
  EXPECT_EQ(ends.size(), 1u) << "the other phone's one end";

  TapOne(party, dropped, kMatchAlert + "Ok");
  EXPECT_TRUE(party.runUntil([&] { return visible(party.player(dropped), "HC_MainMenu/Home"); }, 900));
}

}  // namespace
}  // namespace devserver::testing
