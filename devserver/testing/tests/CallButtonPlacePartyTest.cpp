// The floating call button of the shipped jollivo covers nothing a player needs: along one
// signed-up player's way through the screens a player reaches (home under the tutorial and
// after it, the chat tab, the call panel open, the mini-games' start and play, the quiz's
// round, the board game's menu and match, the card game's modes and the lane battle's field),
// no button drawn on the screen, and no lane of the lane battle, lies under the rectangle of
// the call button drawn there (the menu one, or a mini-game's own). In a mini-game's match
// whose pieces are listed, none of them (what its players read and tap) lies under the call
// button, the shell's pause button or its session timer either, and the timer counts the
// round down. In play, the figures, prices, scores and names a player reads lie under neither
// the call button nor a button, and the scores print at a size that reads. Each screen is
// captured into the folder JOLLIVO_CALL_SHOTS names, when set, to look at. While home's game
// description popup is up the call button is not drawn; it comes back once the popup closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

constexpr float kScreenSide = 1080;  // the short side of both orientations

std::string PathOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// What a player needs that lies under the call button drawn on the screen, or under one of
// `covers` (the paths of other items drawn over a game): each button (or lane of the lane
// battle's field), and each item whose path starts with one of `pieces`, named with what
// covers it; "no call button drawn" when none is.
std::vector<std::string> Covered(const std::vector<std::string>& dump, const std::vector<std::string>& covers = {},
                                 const std::vector<std::string>& pieces = {}) {
  struct Cover {
    std::string drawn, owner;  // the item drawn over others; the subtree that is its own
  };
  std::vector<Cover> over;
  for (const std::string& line : dump) {
    const std::string path = PathOf(line);
    if (path != kCallButton && !path.ends_with("/EngineUICallButton/CallButton")) continue;
    if (std::optional<DrawnItem> drawn = DrawnAt(dump, path); drawn && drawn->w > 0 && drawn->h > 0)
      over = {{path, path.substr(0, path.rfind('/'))}};
  }
  if (over.empty()) return {"no call button drawn"};
  for (const std::string& cover : covers) over.push_back({cover, cover});
  std::vector<std::string> under;
  for (const Cover& cover : over) {
    const std::optional<DrawnItem> rect = DrawnAt(dump, cover.drawn);
    if (!rect) continue;
    for (const std::string& line : dump) {
      const std::string path = PathOf(line);
      if (path == cover.owner || path.starts_with(cover.owner + "/")) continue;
      const bool control = line.find(" button enabled") != std::string::npos || line.find(" button disabled") != std::string::npos ||
                           path.starts_with("HC_InGame/Lanes/Lane-");
      const bool piece = std::ranges::any_of(pieces, [&](const std::string& prefix) { return path.starts_with(prefix); });
      if (!control && !piece) continue;
      // The line's own rectangle: a figure draws several items under one path.
      std::optional<DrawnItem> drawn = DrawnAt({line}, path);
      if (!drawn || drawn->w <= 0 || drawn->h <= 0) continue;
      // A screen that is all one button (a splash's tap to go on), or a background that fills
      // it, leaves no place free.
      if (drawn->x <= 0 && drawn->y <= 0 && drawn->w >= kScreenSide && drawn->h >= kScreenSide) continue;
      if (drawn->overlaps(*rect)) under.push_back(line + " (under " + cover.drawn + ")");
    }
  }
  return under;
}

// What a player needs on a screen in play: none of it lies under the call button or under a
// button (the shell's pause button, a row of the game's own), and the scores among it print at
// least kScoreHeight pixels high.
struct Needs {
  std::vector<std::string> clear = {};
  std::vector<std::string> scores = {};
};
// A score 30 pixels high in a 1280 x 800 window, which shows the screen's 1920 rows in 800.
constexpr float kScoreHeight = 72;
const std::map<std::string, Needs>& NeedsOf() {
  static const std::map<std::string, Needs> needs = {
      {"QB-013 play", {.clear = {"ScurrierRun_Game/Game/OpponentAvatar", "ScurrierRun_Game/Game/PlayerAvatar"}}},
      {"QB-015 play",
       {.clear = {"JV_Pennyvault/Game/OpponentEnd/ObjectivePanel/Item", "JV_Pennyvault/Game/OpponentEnd/ObjectivePanel/Price",
                  "JV_Pennyvault/Game/OpponentEnd/Avatar", "JV_Pennyvault/Game/PlayerEnd/ObjectivePanel/Item",
                  "JV_Pennyvault/Game/PlayerEnd/ObjectivePanel/Price", "JV_Pennyvault/Game/PlayerEnd/Avatar"},
        .scores = {"JV_Pennyvault/Game/OpponentEnd/ObjectivePanel/Price", "JV_Pennyvault/Game/PlayerEnd/ObjectivePanel/Price"}}},
      {"QB-016 play",
       {.clear = {"Genieflip_Game/Game/OpponentAvatar", "Genieflip_Game/Game/PlayerAvatar", "Genieflip_Game/Game/Tobble"}}},
      {"QB-017 play",
       {.clear = {"Fusecheck_Game/Game/OpponentCorner/Score", "Fusecheck_Game/Game/OpponentCorner/Avatar",
                  "Fusecheck_Game/Game/PlayerCorner/Score", "Fusecheck_Game/Game/PlayerCorner/Avatar"},
        .scores = {"Fusecheck_Game/Game/OpponentCorner/Score", "Fusecheck_Game/Game/PlayerCorner/Score"}}},
      // The first tutorial hides the bot's name.
      {"lane field", {.clear = {"HC_InGame/OpponentScript/Panel/PanelBg/Avatar"}}},
  };
  return needs;
}

// What covers `item`: the call button drawn on the screen, or a button other than the item.
std::vector<std::string> Covering(const std::vector<std::string>& dump, const std::string& item) {
  const std::optional<DrawnItem> drawn = DrawnAt(dump, item);
  if (!drawn) return {"(" + item + " not drawn)"};
  std::vector<std::string> over;
  for (const std::string& line : dump) {
    const std::string path = line.substr(0, line.find(' '));
    const bool call = path == kCallButton || path.ends_with("/EngineUICallButton/CallButton");
    const bool button = line.find(" button enabled") != std::string::npos || line.find(" button disabled") != std::string::npos;
    if (path == item || !(call || button)) continue;
    if (std::optional<DrawnItem> other = DrawnAt(dump, path); other && other->overlaps(*drawn)) over.push_back(line);
  }
  return over;
}

// The session timer's "mm:ss" and its seconds.
int SecondsOf(const std::string& clock) { return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2)); }
std::string ClockText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

struct Walk {
  Party& party;
  AppProcess& app() { return party.player(0); }
  void step(int frames) { app().command(R"({"cmd":"step","n":)" + std::to_string(frames) + "}"); }
  // The screen as it stands is captured under `name` and has nothing a player needs under the
  // call button or `covers`; what a player needs on it in play lies clear.
  void look(const std::string& name, const std::vector<std::string>& covers = {}, const std::vector<std::string>& pieces = {}) {
    app().command(R"({"cmd":"capture","name":")" + name + R"("})");
    const std::vector<std::string> dump = DumpOf(app());
    for (const std::string& line : Covered(dump, covers, pieces)) ADD_FAILURE() << "on " << name << ": " << line;
    const auto needs = NeedsOf().find(name);
    if (needs == NeedsOf().end()) return;
    for (const std::string& item : needs->second.clear)
      for (const std::string& line : Covering(dump, item)) ADD_FAILURE() << "on " << name << ", over " << item << ": " << line;
    for (const std::string& score : needs->second.scores) {
      // The rectangle is the printed text's own (a glyph half as wide as a line is high), not a
      // box that smaller text sits in, so its height is the text's.
      const std::optional<DrawnItem> drawn = DrawnAt(dump, score);
      ASSERT_TRUE(drawn) << "on " << name << ", " << score << " drawn";
      EXPECT_GE(drawn->h, kScoreHeight) << "on " << name << ", " << score << " reads at its size";
      EXPECT_LE(drawn->w, float(drawn->text.size()) * drawn->h / 2 + 1) << "on " << name << ", " << score << " is its text";
    }
  }
  // From home, by a link to the game's item, until the path shows; then the screen settles.
  void open(const std::string& item, const std::string& path) {
    const std::string code = party.api().links->Create({{"view", "game"}, {"item", item}});
    app().command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
    app().command(untilVisible(path, 2400));
    step(120);
  }
  // Back on home, as a player who closed the app and opened it again finds it (a new process:
  // app() is its player from here on).
  void home() {
    party.restart(0);
    app().command(untilVisible(kCallButton, 1200));
    step(60);
  }
};

struct MiniGame {
  const char* item;
  const char* scene;
  const char* opponent;  // the start overlay's button that starts the match
  bool landscape = false;
  // What the match draws for its players (all but a background that fills the screen), kept
  // clear of the shell's pause button and timer.
  std::vector<std::string> pieces = {};
};

TEST(CallButtonPlaceParty, NoButtonOfAScreenAPlayerReachesLiesUnderTheCallButton) {
  const char* shots = std::getenv("JOLLIVO_CALL_SHOTS");
  Party party(71, {.players = 1,
                   .args = [shots](int) { return shots ? std::vector<std::string>{"--capture", shots} : std::vector<std::string>{}; },
                   .prepare = drawDefaultOnboarding,
                   .content = true});
  signUpByPhone(party, 0, {.digits = "9876500071", .userName = "pia_place", .displayName = "Pia Place"});
  Walk walk{party};
  // Home under the tutorial: the button stands aside, clear of the cut-out and its tip too.
  walk.app().command(untilVisible("QBMain/Tutorial/Cutout/CutoutButton", 600));
  walk.step(30);
  walk.look("under the tutorial");
  {
    const std::vector<std::string> dump = DumpOf(walk.app());
    const std::optional<DrawnItem> call = DrawnAt(dump, kCallButton);
    ASSERT_TRUE(call);
    for (const char* item : {"QBMain/Tutorial/Cutout/CutoutButton", "QBMain/Tutorial/Cutout/ToolTip"})
      if (std::optional<DrawnItem> drawn = DrawnAt(dump, item)) {
        EXPECT_FALSE(drawn->overlaps(*call)) << item << " from y " << drawn->y << " to " << drawn->y + drawn->h << ", the call button from "
                                             << call->y << " to " << call->y + call->h;
      }
  }
  passHomeTutorial(walk.app());
  walk.step(60);
  walk.look("home");
  // A game's description popup dims home under it: the call button keeps out of sight until
  // it closes.
  const std::string popup = "QBMain/Home/GameDescPopUp/";
  walk.app().command(tap("Tile QB-004"));
  walk.app().command(untilVisible(popup + "PlayBtn", 120));
  walk.step(30);
  walk.app().command(R"({"cmd":"capture","name":"game popup"})");
  EXPECT_FALSE(DrawnAt(DumpOf(walk.app()), kCallButton)) << "the call button drawn over the game popup";
  walk.app().command(tap(popup + "FadedBg"));
  walk.step(30);
  EXPECT_TRUE(DrawnAt(DumpOf(walk.app()), kCallButton)) << "the call button gone once the popup closed";
  walk.app().command(tap("QBMain/HUD/TabBar/Grid/Chat"));
  walk.step(60);
  walk.look("chat");
  walk.app().command(tap(kCallButton));
  walk.step(60);
  walk.look("call panel");
  walk.app().command(tap(kCallButton));
  walk.step(30);

  const std::vector<MiniGame> miniGames = {
      {"QB-011", "Slicehaul_Game", "Bot", false, {"Slicehaul_Game/Game/"}},
      {"QB-012", "Twinpeek_Game", "Bot"},
      {"QB-013", "ScurrierRun_Game", "Bot", false, {"ScurrierRun_Game/Game/"}},
      {"QB-014", "Halteron_Game", "Bot", true, {"Halteron_Game/Game/"}},
      {"QB-015", "JV_Pennyvault", "Friend"},
      {"QB-016", "Genieflip_Game", "Bot"},
      {"QB-017", "Fusecheck_Game", "Friend"}};
  for (const MiniGame& game : miniGames) {
    const std::string buttons = std::string("PopupManager/GameStart") + (game.landscape ? "_Landscape" : "") + "/Buttons/";
    const std::string shell = std::string(game.scene) + "/Shell/";
    walk.open(game.item, buttons + game.opponent);
    walk.look(std::string(game.item) + " start");
    walk.app().command(tap(buttons + game.opponent));
    // The round plays once its timer counts: a landscape game's intro and every GO banner come
    // first, while the timer rests at "00:00".
    std::string time = "00:00";
    for (int waited = 0; time == "00:00" && waited < 1200; waited += 30) {
      walk.step(30);
      time = TextOf(walk.app(), shell + "SessionTimer");
    }
    EXPECT_NE(time, "00:00") << game.item << ": the round never started its timer";
    walk.step(90);  // the GO banner gone, the first moves made
    if (game.pieces.empty()) {
      walk.look(std::string(game.item) + " play");
    } else {
      walk.look(std::string(game.item) + " play", {shell + "Pause", shell + "SessionTimer"}, game.pieces);
      // The timer counts the round down a second each 60 frames: from just after one tick, the
      // next comes 60 frames on, give or take one.
      const std::string timer = shell + "SessionTimer";
      const int left = SecondsOf(TextOf(walk.app(), timer));
      EXPECT_NO_THROW(walk.app().command(untilText(timer, ClockText(left - 1), 61))) << game.item;
      walk.step(58);
      EXPECT_EQ(TextOf(walk.app(), timer), ClockText(left - 1)) << game.item << ": a tick too soon";
      EXPECT_NO_THROW(walk.app().command(untilText(timer, ClockText(left - 2), 3))) << game.item << ": no tick in a second";
    }
    walk.home();
  }

  walk.open("QB-001", "BKR_Main/Screens/Onboarding/Start");
  walk.look("quiz start");
  walk.app().command(tap("BKR_Main/Screens/Onboarding/Start"));
  walk.app().command(untilVisible("BKR_Main/Screens/InGame/Pause", 1200));
  walk.step(60);
  walk.look("quiz round");
  walk.home();

  walk.open("QB-002", "DQ_MainMenu/MainMenu/VsComputer");
  walk.look("board menu");
  if (Visible(walk.app(), "DQ_MainMenu/DailyRewards/Body/Close")) walk.app().command(tap("DQ_MainMenu/DailyRewards/Body/Close"));
  walk.step(30);
  walk.app().command(tap("DQ_MainMenu/MainMenu/VsComputer"));
  walk.app().command(untilVisible("DQ_MainMenu/SelectYourColor/Play"));
  walk.look("board colours");
  walk.app().command(tap("DQ_MainMenu/SelectYourColor/Play"));
  walk.app().command(untilVisible("DQ_LudoInGame/Pause", 1200));
  walk.step(600);
  walk.look("board match");
  walk.home();

  walk.open("QB-004", "TL_Main/Screens/ModeSelection/FriendsMode");
  walk.look("card modes");
  walk.home();

  // The lane battle's field fills the screen in portrait, blue at the bottom: a new player's
  // first match is its tutorial.
  walk.open("QB-003", "HC_Main/Bg");
  walk.look("lane splash");
  walk.app().command(tap("HC_Main/Bg"));
  walk.app().command(untilVisible("HC_InGame/HC_InGameManager/Pause", 1200));
  walk.step(600);
  walk.look("lane field");
  // Drawn over the field, not hidden under it.
  const std::vector<std::string> dump = DumpOf(walk.app());
  const auto drawnAt = [&](const std::string& prefix) {
    return std::ranges::find_if(dump, [&](const std::string& line) { return line.starts_with(prefix); }) - dump.begin();
  };
  EXPECT_GT(drawnAt(std::string(kCallButton) + " "), drawnAt("HC_InGame/Lanes/")) << "the call button is drawn under the field";
}

}  // namespace
}  // namespace devserver::testing
