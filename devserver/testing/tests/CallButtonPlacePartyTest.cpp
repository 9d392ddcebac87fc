// The floating call button of the shipped jollivo covers nothing a player needs: along one
// signed-up player's way through the screens a player reaches (home under the tutorial and
// after it, the chat tab, the call panel open, the mini-games' start and play, the quiz's
// round, the board game's menu and match, the card game's modes and the lane battle's field),
// no button drawn on the screen, and no lane of the lane battle, lies under the rectangle of
// the call button drawn there (the menu one, or a mini-game's own). In a mini-game's match
// whose pieces are listed, none of them (what its players read and tap) lies under the call
// button, the shell's pause button or its session timer either, and the timer counts the
// round down. In play, the figures, prices, scores and names a player reads lie under neither
// the call button nor a button, and the scores print at a size that reads. On every screen the
// call button is drawn wholly inside it. Each screen is captured into the folder
// JOLLIVO_CALL_SHOTS names, when set, to look at. While home's game description popup, the
// loader or the leaderboard popup is up the call button is not drawn; it comes back once the
// popup closes. At a mini-game's end it is drawn over the end overlay, and a tap on it opens
// the call panel there. On home, the chat tab, the call panel and the mini-games' screens no
// round picture is drawn larger than its art. After a quiz match the button rests where the
// quiz's screens put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/ShippedDocuments.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/LaneBattleParty.h"
#include "devserver/testing/tests/RoundArtSteps.h"
#include "engine/SourceTree.h"

namespace devserver::testing {
namespace {

constexpr float kScreenSide = 1080;  // the short side of both orientations

std::string PathOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// Which lines of a dump a check takes: those at one of `paths`, those under one of `prefixes`,
// and with `buttons`, every button.
struct Items {
  std::vector<std::string> paths = {}, prefixes = {};
  bool buttons = false;
  bool takes(const std::string& path, const std::string& line) const {
    return std::ranges::find(paths, path) != paths.end() ||
           std::ranges::any_of(prefixes, [&](const std::string& prefix) { return path.starts_with(prefix); }) ||
           (buttons && (line.find(" button enabled") != std::string::npos || line.find(" button disabled") != std::string::npos));
  }
};

// Where in the draw order (a dump lists what is drawn from the bottom up) the first and the
// last line under `prefix` stand; the dump's end when none is.
std::ptrdiff_t FirstDrawn(const std::vector<std::string>& dump, const std::string& prefix) {
  return std::ranges::find_if(dump, [&](const std::string& line) { return line.starts_with(prefix); }) - dump.begin();
}
std::ptrdiff_t LastDrawn(const std::vector<std::string>& dump, const std::string& prefix) {
  const auto last = std::ranges::find_if(dump.rbegin(), dump.rend(), [&](const std::string& line) { return line.starts_with(prefix); });
  return last == dump.rend() ? std::ptrdiff_t(dump.size()) : dump.rend() - last - 1;
}

bool IsCallButton(const std::string& path) { return path == kCallButton || path.ends_with("/EngineUICallButton/CallButton"); }

// What a player needs that lies under what is drawn over it: each line `needs` takes whose own
// rectangle (a figure draws several items under one path) meets that of the call button drawn on
// the screen (the menu one, or a mini-game's own) or of a line `covers` takes, outside the
// covering item's own subtree (the call button's: its parent's, the bubble beside it among it);
// named "<line> (under <path>)". A needed item that fills the screen (a splash's tap to go on, a
// background) leaves no place free and is passed over. "no call button drawn" when none is, and
// "(<path> not drawn)" for each of the needed paths that is not.
std::vector<std::string> Covered(const std::vector<std::string>& dump, const Items& needs, const Items& covers) {
  struct Cover {
    std::string path, owner;  // the item drawn over others; the subtree that is its own
    DrawnItem drawn;
  };
  std::vector<Cover> over;
  bool call = false;
  for (const std::string& line : dump) {
    const std::string path = PathOf(line);
    const bool isCall = IsCallButton(path);
    if (!isCall && !covers.takes(path, line)) continue;
    std::optional<DrawnItem> drawn = DrawnAt({line}, path);
    if (!drawn || drawn->w <= 0 || drawn->h <= 0) continue;
    call = call || isCall;
    over.push_back({path, isCall ? path.substr(0, path.rfind('/')) : path, *drawn});
  }
  if (!call) return {"no call button drawn"};
  std::vector<std::string> under;
  for (const std::string& path : needs.paths)
    if (!DrawnAt(dump, path)) under.push_back("(" + path + " not drawn)");
  for (const std::string& line : dump) {
    const std::string path = PathOf(line);
    if (!needs.takes(path, line)) continue;
    std::optional<DrawnItem> drawn = DrawnAt({line}, path);
    if (!drawn || drawn->w <= 0 || drawn->h <= 0) continue;
    if (drawn->x <= 0 && drawn->y <= 0 && drawn->w >= kScreenSide && drawn->h >= kScreenSide) continue;
    for (const Cover& cover : over)
      if (path != cover.owner && !path.starts_with(cover.owner + "/") && drawn->overlaps(cover.drawn))
        under.push_back(line + " (under " + cover.path + ")");
  }
  return under;
}

// What a player needs on a screen in play: none of it lies under the call button or under a
// button (the shell's pause button, a row of the game's own), and the scores among it print at
// least kScoreHeight pixels high.
struct Needs {
  std::vector<std::string> clear = {};
  std::vector<std::string> clearUnder = {};  // prefixes: every item under each of them
  std::vector<std::string> scores = {};
};
// The lane field's clock, which runs once a match against the computer or a friend has begun.
constexpr const char* kLaneClock = "HC_InGame/HC_InGameManager/TimerBg/Timer";
// What a player reads on a bar of the lane field: `side`'s picture (the bot's or a friend's
// sprite, or the player's own rendered picture), name and crowns taken (with `count`, their
// number too).
std::vector<std::string> LaneBar(const std::string& side, const char* picture = "Avatar", bool count = true) {
  const std::string panel = "HC_InGame/" + side + "/Panel/";
  std::vector<std::string> bar = {panel + "PanelBg/" + picture, panel + "PanelBg/Name", panel + "CrownPlace/Crowns/CrownBase"};
  if (count) bar.push_back(panel + "CrownPlace/Crowns/CrownCount");
  return bar;
}
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A score 30 pixels high in a 1280 x 800 window, which shows the screen's 1920 rows in 800.
constexpr float kScoreHeight = 72;
constexpr const char* kQuizRows = "BKR_Main/Screens/Leaderboard/Rows/";  // a row per player, by their id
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
      // The first tutorial hides the bot's name, and its crown row slides away with its panel.
      {"lane field", {.clear = {"HC_InGame/OpponentScript/Panel/PanelBg/Avatar"}}},
      // The bot's crown count, at the far right of its bar turned back, reads beside the disc:
      // only its lower right corner, a few pixels, meets the disc's rim.
      {"lane field vs computer", {.clear = LaneBar("OpponentScript", "Avatar", false)}},
      {"lane field two on one phone",
       {.clear = Joined(Joined(LaneBar("OpponentScript"), LaneBar("PlayerScript", "AvatarPicture")),
                        {kLaneClock, "HC_InGame/HC_InGameManager/TimerBg"})}},
      {"quiz home", {.clear = {"BKR_Main/Screens/Home/LogoFigure/Logo"}}},
      {"quiz round", {.clear = {"BKR_Main/Screens/InGame/Board/Plate/Picture", "BKR_Main/Screens/InGame/Board/Title"}}},
      {"quiz leaderboard after a match", {.clearUnder = {kQuizRows, "BKR_Main/Screens/Leaderboard/Header/"}}},
  };
  return needs;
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
  bool landscape = false;  // the screen is turned for a landscape game
  bool overLanesMiddle = false;  // the lane field with two on one phone
  AppProcess& app() { return party.player(0); }
  void step(int frames) { app().command(R"({"cmd":"step","n":)" + std::to_string(frames) + "}"); }
  // The screen as it stands is captured under `name` and has nothing a player needs under the
  // call button or `covers`; what a player needs on it in play lies clear.
  void look(const std::string& name, const std::vector<std::string>& covers = {}, const std::vector<std::string>& pieces = {}) {
    app().command(R"({"cmd":"capture","name":")" + name + R"("})");
    const std::vector<std::string> dump = DumpOf(app());
    std::vector<std::string> controls = pieces;
    // The lane battle's lanes are its controls. With two on one phone the head stands over a
    // lane's middle, as the field's clock and pause button do, clear of both players' ends.
    if (!overLanesMiddle) controls.push_back("HC_InGame/Lanes/Lane-");
    for (const std::string& line : Covered(dump, {.prefixes = controls, .buttons = true}, {.paths = covers}))
      ADD_FAILURE() << "on " << name << ": " << line;
    if (overLanesMiddle) {
      const std::optional<DrawnItem> call = DrawnAt(dump, kCallButton);
      ASSERT_TRUE(call) << "on " << name;
      for (int lane = 1; lane <= 5; ++lane) {
        const std::optional<DrawnItem> track = DrawnAt(dump, "HC_InGame/Lanes/Lane-" + std::to_string(lane) + "/Track");
        ASSERT_TRUE(track) << "on " << name << ", lane " << lane;
        if (!track->overlaps(*call)) continue;
        EXPECT_GE(call->y, track->y + track->h / 4) << "on " << name << ", over the top player's end of lane " << lane;
        EXPECT_LE(call->y + call->h, track->y + track->h * 3 / 4) << "on " << name << ", over the bottom player's end of lane " << lane;
      }
    }
    // Wholly on the screen, not clipped at its edge.
    const float width = landscape ? 1920 : kScreenSide, height = landscape ? kScreenSide : 1920;
    for (const std::string& line : dump)
      if (std::optional<DrawnItem> call = IsCallButton(PathOf(line)) ? DrawnAt({line}, PathOf(line)) : std::nullopt) {
        EXPECT_TRUE(call->x >= 0 && call->y >= 0 && call->x + call->w <= width && call->y + call->h <= height)
            << "on " << name << ", the call button off the screen's edge: " << line;
      }
    const auto needs = NeedsOf().find(name);
    if (needs == NeedsOf().end()) return;
    for (const std::string& line : Covered(dump, {.paths = needs->second.clear, .prefixes = needs->second.clearUnder}, {.buttons = true}))
      ADD_FAILURE() << "on " << name << ", over what a player needs: " << line;
    for (const std::string& score : needs->second.scores) {
      // The rectangle is the printed text's own (a glyph half as wide as a line is high), not a
      // box that smaller text sits in, so its height is the text's.
      const std::optional<DrawnItem> drawn = DrawnAt(dump, score);
      ASSERT_TRUE(drawn) << "on " << name << ", " << score << " drawn";
      EXPECT_GE(drawn->h, kScoreHeight) << "on " << name << ", " << score << " reads at its size";
      EXPECT_LE(drawn->w, float(drawn->text.size()) * drawn->h / 2 + 1) << "on " << name << ", " << score << " is its text";
    }
  }
  // No round picture on the screen as it stands drawn larger than its art.
  void roundArt(const std::string& name) {
    for (const std::string& line : RoundArtDrawnLarger(DumpOf(app()))) ADD_FAILURE() << "on " << name << ": " << line;
  }
  // From home, by a link to the game's item, until the path shows; then the screen settles.
  void open(const std::string& item, const std::string& path) {
    const std::string code = party.api().links->Create({{"view", "game"}, {"item", item}});
    app().command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
    app().command(untilVisible(path, 2400));
    step(120);
  }
  // From home, by a tap on the game's tile and its popup's PLAY, until the path shows; then
  // the screen settles.
  void openFromItsTile(const std::string& item, const std::string& path) {
    const std::string tile = "Tile " + item;
    scrollHomeTo(app(), tile);
    app().command(tap(tile));
    app().command(untilVisible("QBMain/Home/GameDescPopUp/PlayBtn", 120));
    app().command(tap("QBMain/Home/GameDescPopUp/PlayBtn"));
    app().command(untilVisible(path, 2400));
    step(120);
  }
  // The match played out and left by its end's Home. Back on home the loader holds the player
  // while the game's standings come (a second on a slow network), then the leaderboard popup
  // shows them: under each the call button is not drawn, and it comes back once the popup closes.
  void leaveByHome(const std::string& name) {
    const std::string end = "PopupManager/GameEnd/Buttons/Home", board = "PopupManager/Leaderboard/";
    app().command(untilVisible(end, 7200));
    step(30);
    look(name);
    roundArt(name);
    // The button hovers over the result as over every screen: drawn over all of it, a tap on
    // it opens the call panel there, and the next closes it.
    {
      const std::vector<std::string> dump = DumpOf(app());
      const std::ptrdiff_t call = FirstDrawn(dump, std::string(kCallButton) + " ");
      ASSERT_LT(call, std::ptrdiff_t(dump.size())) << "the call button drawn at the match's end";
      EXPECT_GT(call, LastDrawn(dump, "PopupManager/GameEnd/")) << "the call button drawn under the end overlay";
      EXPECT_FALSE(std::ranges::any_of(dump, [](const std::string& line) {
        return PathOf(line).ends_with("/EngineUICallButton/CallButton");
      })) << "the game's own call button still drawn beside the menu one";
    }
    app().command(tap(kCallButton));
    app().command(untilVisible(std::string(kCallPanel) + "Frame", 120));
    step(30);
    app().command(R"({"cmd":"capture","name":"call panel over the match's end"})");
    EXPECT_GT(FirstDrawn(DumpOf(app()), std::string(kCallPanel) + "Frame"), LastDrawn(DumpOf(app()), "PopupManager/GameEnd/"))
        << "the call panel opened under the end overlay";
    app().command(tap(kCallButton));
    step(30);
    EXPECT_FALSE(Visible(app(), std::string(kCallPanel) + "Frame")) << "the call panel closed again";
    // While the reply is held, the party's lockstep frames: they count it as settled and move
    // the stand-ins' clock that lets it go.
    party.backend().delayReplies("/api.Tournament/Leaderboard", 120);
    party.act(0, tap(end));
    ASSERT_TRUE(party.runUntil([&] { return Visible(app(), "PopupManager/Loader/LoaderCard"); }, 600));
    party.stepAll(2);
    EXPECT_FALSE(DrawnAt(DumpOf(app()), kCallButton)) << "the call button drawn over the loader";
    ASSERT_TRUE(party.runUntil([&] { return Visible(app(), board + "Close"); }, 600));
    party.backend().delayReplies("/api.Tournament/Leaderboard", 0);
    step(30);
    app().command(R"({"cmd":"capture","name":"leaderboard popup"})");
    EXPECT_FALSE(DrawnAt(DumpOf(app()), kCallButton)) << "the call button drawn over the leaderboard popup";
    app().command(tap(board + "Close"));
    step(30);
    EXPECT_TRUE(DrawnAt(DumpOf(app()), kCallButton)) << "the call button gone once the leaderboard popup closed";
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
  // Started from its tile, played to its end and left by its Home, back to home's loader and
  // leaderboard popup.
  bool toItsEnd = false;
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
  walk.roundArt("home");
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
  walk.roundArt("chat");
  walk.app().command(tap(kCallButton));
  walk.step(60);
  walk.look("call panel");
  walk.roundArt("call panel");
  walk.app().command(tap(kCallButton));
  walk.step(30);

  const std::vector<MiniGame> miniGames = {
      {"QB-011", "Slicehaul_Game", "Bot", false, {"Slicehaul_Game/Game/"}},
      {"QB-012", "Twinpeek_Game", "Bot", false, {}, true},
      {"QB-013", "ScurrierRun_Game", "Bot", false, {"ScurrierRun_Game/Game/"}},
      {"QB-014", "Halteron_Game", "Bot", true, {"Halteron_Game/Game/"}},
      {"QB-015", "JV_Pennyvault", "Friend"},
      {"QB-016", "Genieflip_Game", "Bot"},
      {"QB-017", "Fusecheck_Game", "Friend"}};
  for (const MiniGame& game : miniGames) {
    const std::string buttons = std::string("PopupManager/GameStart") + (game.landscape ? "_Landscape" : "") + "/Buttons/";
    const std::string shell = std::string(game.scene) + "/Shell/";
    walk.landscape = game.landscape;
    // Home shows a game's standings on the way back only when its tile started it.
    if (game.toItsEnd)
      walk.openFromItsTile(game.item, buttons + game.opponent);
    else
      walk.open(game.item, buttons + game.opponent);
    walk.look(std::string(game.item) + " start");
    walk.roundArt(std::string(game.item) + " start");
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
    walk.roundArt(std::string(game.item) + " play");
    walk.landscape = false;
    if (game.toItsEnd) walk.leaveByHome(std::string(game.item) + " end");
    walk.home();
  }

  walk.open("QB-001", "BKR_Main/Screens/Onboarding/Start");
  walk.look("quiz start");
  walk.app().command(tap("BKR_Main/Screens/Onboarding/Start"));
  walk.app().command(untilVisible("BKR_Main/Screens/InGame/Pause", 1200));
  walk.app().command(untilLog("Quiz question 1 shown", 1200));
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
  EXPECT_GT(FirstDrawn(dump, std::string(kCallButton) + " "), FirstDrawn(dump, "HC_InGame/Lanes/"))
      << "the call button is drawn under the field";
}

// A returning guest, not yet shown what calls are, plays a quiz match: the button's first-time
// fly-in at the match's end lands where the quiz's scene rests it, and there it stays on the
// daily leaderboard and the settings, clear of the player's own row.
TEST(CallButtonPlaceParty, AfterAQuizMatchTheCallButtonRestsWhereTheQuizsScreensPutIt) {
  const char* shots = std::getenv("JOLLIVO_CALL_SHOTS");
  Party party(72, {.players = 1,
                   .args =
                       [shots](int) {
                         std::vector<std::string> args = {"--register-guest", "Guest"};
                         if (shots) args.insert(args.end(), {"--capture", shots});
                         return args;
                       },
                   .beforePlayers =
                       [](BackendApi& api) {
                         ASSERT_EQ(loadShippedDocuments(engine::sourceRoot() / "devserver" / "documents", api), "");
                       },
                   .prepare = [](int, const std::filesystem::path& data) { storeOnDevice(data, {{"IsFirstTimeKey", "1"}}, "Bekora"); },
                   .content = true});
  Walk walk{party};
  const std::string quiz = "BKR_Main/Screens/";
  walk.app().command(untilLog("registered as Guest", 600));
  walk.open("QB-001", quiz + "Home/QuickPlay");
  walk.look("quiz home");
  const std::optional<DrawnItem> rest = DrawnAt(DumpOf(walk.app()), kCallButton);
  ASSERT_TRUE(rest);
  const auto restsThere = [&](const std::string& where) {
    const std::optional<DrawnItem> call = DrawnAt(DumpOf(walk.app()), kCallButton);
    ASSERT_TRUE(call) << where;
    EXPECT_EQ(std::pair(call->x, call->y), std::pair(rest->x, rest->y)) << where << ": not where the quiz's home rests it";
  };
  // A tap on the quiz's `from`, until its `to` shows, then `settle` frames.
  const auto go = [&](const std::string& from, const std::string& to, int settle) {
    walk.app().command(tap(quiz + from));
    walk.app().command(untilVisible(quiz + to, 600));
    walk.step(settle);
  };
  go("Home/QuickPlay", "QuickPlay/Decks/animals", 90);
  walk.app().command(tap(quiz + "QuickPlay/Decks/animals"));
  walk.step(40);
  walk.app().command(tap(quiz + "QuickPlay/Play"));
  walk.app().command(untilLog("Quiz match ended with score", 12000));
  walk.app().command(untilVisible(quiz + "RoundEnd/TapToContinue"));
  walk.step(60);  // the fly-in has landed
  walk.look("quiz round end");
  restsThere("on the round's end");
  go("RoundEnd/TapToContinue", "Challenger/Home", 60);
  go("Challenger/Home", "Home/Leaderboard", 60);
  go("Home/Leaderboard", "Leaderboard/Home", 120);
  walk.look("quiz leaderboard after a match");
  restsThere("on the daily leaderboard");
  const std::vector<std::string> board = DumpOf(walk.app());
  EXPECT_TRUE(std::ranges::any_of(board, [](const std::string& line) {
    return line.starts_with(kQuizRows) && PathOf(line).ends_with("/Wins");
  })) << "the player's own row, with its wins";
  go("Leaderboard/Home", "Home/Settings", 60);
  go("Home/Settings", "Settings/Back", 120);
  walk.look("quiz settings after a match");
  restsThere("on the settings");
}

// A player past the tutorials meets the lane field against the computer, the opponent's bar at
// the top read turned back (their picture and name at its left), and then with a friend on the
// same phone, the top player's bar turned to face them (their picture at the right): the call
// button lies over neither player's picture, name or crowns, nor over a lane or a button.
TEST(CallButtonPlaceParty, OnTheLaneFieldPastTheTutorialsTheCallButtonCoversNeitherPlayersBar) {
  const char* shots = std::getenv("JOLLIVO_CALL_SHOTS");
  Party party(73, shots ? lanebattle::CapturingGuest(shots) : lanebattle::OneGuest());
  Walk walk{party};
  ASSERT_FALSE(lanebattle::IntoMenuPastTheTutorials(party).empty());
  lanebattle::FromPractice(walk.app(), "VsBot");
  walk.app().command(untilVisible(kLaneClock, 1500));
  walk.step(120);
  walk.look("lane field vs computer");
  walk.app().command(tap("HC_InGame/HC_InGameManager/Pause"));
  walk.app().command(untilVisible("HC_InGame/HC_InGameManager/PauseScreen/MainMenu", 60));
  walk.app().command(tap("HC_InGame/HC_InGameManager/PauseScreen/MainMenu"));
  walk.app().command(untilVisible("HC_MainMenu/Practice", 900));
  walk.step(60);
  lanebattle::FromPractice(walk.app(), "VsPlayer");
  walk.app().command(untilVisible(kLaneClock, 1500));
  walk.step(120);
  walk.overLanesMiddle = true;
  walk.look("lane field two on one phone");
}

}  // namespace
}  // namespace devserver::testing
