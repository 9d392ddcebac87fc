// The card game in the shipped jollivo, through the control channel: a link to its catalogue
// item goes through the loading scene into its scene, the stand-in then holds the player's
// record for the game, and the home button goes back home through the interim scene. Offline,
// a second entry gets the no-internet alert, whose answer leaves the game. A new player picks
// quick play, walks the tutorial, is matched with the stand-in's bots on the join screen,
// counts down to the hand-over, picks by a drag onto the meme's picture once and by taps after,
// votes by taps through a whole game to its end, replays a second one and goes home; one seed's
// run logs the same twice. In friends mode a new player signs in through the loading panel, past
// the onboarding, onto the main screen's decks, creates a game from a deck's popup, signs in again when its link
// drops and goes back to the mode selection by the back arrow. Three players play a friends
// game: the host creates it on a deck, two friends type its code, and everyone plays its rounds
// through the question, the options and the review to "Continue"; the stand-in then holds one
// match a player with its one round. They go on to the winners and the highlights, the host
// shares a card, picks a new deck for a second game and, after it, ends the game: everyone is
// back on the main screen, each with two matches and the hosted game ended once a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Files.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/CardPartySteps.h"
#include "engine/SourceTree.h"
#include "engine/Texture.h"
#include "engine/tests/foundation_support.h"
#include "framework/JsonText.h"

namespace devserver::testing {
namespace {

using cardparty::enter;
using cardparty::joinByCode;
using cardparty::signInToFriendsMode;
using cardparty::text;
using cardparty::twoPlayersOnTheQuestion;
using cardparty::visible;

TEST(CardGameParty, ALinkOpensTheGameWithItsRecordAndHomeLeavesItOfflineTheAlertDoes) {
  Party party(124, {.players = 1,
                    .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; },
                    .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());

  enter(party, app, "TL_Main/Screens/ModeSelection");
  EXPECT_TRUE(visible(app, "TL_Main/HomeButton"));
  EXPECT_TRUE(party.runUntil([&] { return party.api().player->RecordOf(playerId, "tl_cards").has_value(); }, 600))
      << "the game's record is registered as the scene starts";
  app.command(R"({"cmd":"dump"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the game's screen: " << low;

  app.command(R"({"cmd":"tap","path":"TL_Main/HomeButton"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "TL_Main/Screens/ModeSelection"));
  EXPECT_NE(app.log().find("Home button tapped"), std::string::npos);

  app.command(R"({"cmd":"reachability","state":"none"})");
  const std::string alert = "PopupManager/DefaultPopupAlert";
  enter(party, app, alert);
  EXPECT_NE(app.command(R"({"cmd":"text","path":")" + alert + R"(/Body"})")->at("text").asString().find("internet"),
            std::string::npos)
      << "the no-internet alert";
  app.command(R"({"cmd":"tap","path":")" + alert + R"(/Positive"})");
  app.command(R"({"cmd":"until","query":{"visible":"QBMain/HUD"},"maxFrames":600})");
  EXPECT_FALSE(visible(app, "TL_Main/Screens/ModeSelection"));

  const std::string all = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(all.find(fault), std::string::npos) << all.substr(all.find(fault), 200);
}

std::vector<std::string> labelsUnder(AppProcess& app, const std::string& prefix);

// Whether a row of the screen's text render at exactly `path` holds `what`.
bool drawnWith(AppProcess& app, const std::string& path, const std::string& what) {
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array())
    if (const std::string row(line.asString()); row.rfind(path + " ", 0) == 0 && row.find(what) != std::string::npos)
      return true;
  return false;
}

// The picture drawn at `path` comes from the card game's art `sprite` at least as large as it
// shows: a round picture drawn larger comes out cut flat where it meets the edges of its box.
void ExpectArtAsLargeAsDrawn(const std::vector<std::string>& dump, const std::string& path, const std::string& sprite) {
  const std::optional<DrawnItem> drawn = DrawnAt(dump, path);
  const std::optional<vintor::JsonValue> atlas = vintor::TryParseJson(
      readFile(engine::shippedResources() / "Atlases/Tullimo.json").value_or(""));
  ASSERT_TRUE(drawn && atlas && atlas->object()) << path;
  const vintor::JsonValue& art = atlas->object()->at("sprites").object()->at(sprite);
  EXPECT_LE(drawn->w, double(art.object()->at("w").asInteger())) << sprite << "'s art is narrower than " << path << " is drawn";
  EXPECT_LE(drawn->h, double(art.object()->at("h").asInteger())) << sprite << "'s art is lower than " << path << " is drawn";
}

// How many rings the capture `name` in `shots` shows on the row at `y` from `x0` to `x1`, in the
// dump's pixels: runs of the card game's edge yellow along it.
int RingsAlong(const std::filesystem::path& shots, const std::string& name, float y, float x0, float x1) {
  const std::shared_ptr<engine::Texture> screen = engine::Texture::fromImageBytes(readFile(CaptureNamed(shots, name)).value_or(""));
  if (!screen) {
    ADD_FAILURE() << "no capture " << name;
    return 0;
  }
  int runs = 0;
  bool inRun = false;
  for (int x = int(x0); x < int(x1); ++x) {
    const engine::Color32 c = screen->pixel(x, screen->height() - 1 - int(y));  // its rows run from the bottom
    const bool edge = c.r > 200 && c.g > 170 && c.b < 90;
    runs += edge && !inRun;
    inRun = edge;
  }
  return runs;
}

// The rings on the row through the middle of a round picture drawn at `path`, from its left edge
// a fifth of its width in, past where a picture inside it has its own edge.
int RingsOf(const std::filesystem::path& shots, const std::string& name, const std::vector<std::string>& dump, const std::string& path) {
  const std::optional<DrawnItem> drawn = DrawnAt(dump, path);
  if (!drawn) {
    ADD_FAILURE() << "no " << path;
    return 0;
  }
  return RingsAlong(shots, name, drawn->y + drawn->h / 2, drawn->x, drawn->x + drawn->w / 5);
}

TEST(CardGameParty, FriendsModeSignsANewPlayerInCreatesAGameFromADecksPopupSignsInAgainAfterADroppedLinkAndGoesBack) {
  engine::testing::TempFolder shots;
  const char* names[] = {"Guest"};
  Party party(128, cardparty::guests(names, shots.path));
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  ASSERT_FALSE(playerId.empty());
  enter(party, app, "TL_Main/Screens/ModeSelection/FriendsMode");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/ModeSelection/FriendsMode"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/FullBCLoader/Progress"); }, 600))
      << "the loading panel";
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/MainScreen/Logo"); }, 1200))
      << "signed in, the main screen";
  EXPECT_FALSE(visible(app, "TL_Main/Screens/FullBCLoader/Progress")) << "the panel hands over";
  // A first-timer sees the onboarding over it; Next lets the main screen through.
  ASSERT_TRUE(visible(app, "TL_Main/Screens/OnBoarding/Next"));
  app.command(R"({"cmd":"capture","name":"cards onboarding"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the onboarding: " << low;
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/OnBoarding/Next"})");
  EXPECT_FALSE(visible(app, "TL_Main/Screens/OnBoarding/Next"));
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)"); }, 600))
      << "the decks listed";
  // The meme game names neither variant: both groups, the funniest-answer one first.
  std::vector<std::string> headings;
  for (const std::string& row : labelsUnder(app, "TL_Main/Screens/MainScreen/Decks/Grid/"))
    for (const char* heading : {"FUNNIEST ANSWER WINS", "BLUFF YOUR FRIENDS"})
      if (row.find(heading) != std::string::npos) headings.push_back(heading);
  EXPECT_EQ(headings, (std::vector<std::string>{"FUNNIEST ANSWER WINS", "BLUFF YOUR FRIENDS"}));
  // The decks' pictures: one the content host serves, one that ships with the game.
  const std::string picture = "TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)/Picture";
  int frames = 0;
  EXPECT_TRUE(party.runUntil([&] { return ++frames % 10 == 0 && drawnWith(app, picture, R"(cards/decks/5.png")"); }, 600))
      << "the served picture";
  EXPECT_TRUE(drawnWith(app, picture, R"(texture "say_what")")) << "the shipped picture";
  app.command(R"({"cmd":"capture","name":"cards friends main"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the main screen: " << low;
  ExpectArtAsLargeAsDrawn(DumpOf(app), "TL_Main/Screens/MainScreen/BackButton", "tl_back");
  // The player's own avatar shows one ring: its frame's, the built-in picture having none of its own.
  EXPECT_EQ(RingsOf(cardparty::shotsFolder(shots.path), "cards_friends_main", DumpOf(app), "TL_Main/Screens/MainScreen/MyProfile"), 1);
  // The deck browser, a tile opened into its art, and the profile screen read well over it.
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/MainScreen/AllDecks"})");
  const std::string browser = "TL_Main/Screens/DeckBrowser/";
  ASSERT_TRUE(party.runUntil([&] { return visible(app, browser + "List/Tiles/BrowserTile(Clone)"); }, 120));
  app.command(R"({"cmd":"capture","name":"cards deck browser"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the deck browser: " << low;
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/DeckBrowser/List/Tiles/BrowserTile(Clone)/Tap"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, browser + "List/Tiles/BrowserTile(Clone)/Art/LargeArt/Play"); }, 120));
  party.runUntil([] { return false; }, 30);  // the tile opens
  const std::string tile = browser + "List/Tiles/BrowserTile(Clone)";
  ASSERT_TRUE(party.runUntil([&] { return DrawnAt(DumpOf(app), tile + "/Art/LargeArt").has_value(); }, 600))
      << "the open deck's large art shows its picture";
  app.command(R"({"cmd":"capture","name":"cards deck browser open"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the opened deck: " << low;
  {
    // The open tile shows its large art alone: no closed tile's frame is drawn under it.
    const std::vector<std::string> dump = DumpOf(app);
    const std::optional<DrawnItem> art = DrawnAt(dump, tile + "/Art");
    ASSERT_TRUE(art);
    for (const std::string& line : dump)
      if (const std::optional<DrawnItem> frame = DrawnAt({line}, tile); frame && frame->overlaps(*art))
        ADD_FAILURE() << "under the open tile: " << line;
    // One frame from the open tile's edge in to its large art: the art's own.
    const std::optional<DrawnItem> large = DrawnAt(dump, tile + "/Art/LargeArt");
    ASSERT_TRUE(large);
    EXPECT_EQ(RingsAlong(cardparty::shotsFolder(shots.path), "cards_deck_browser_open", large->y + large->h / 2, art->x, large->x + 20), 1);
  }
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/DeckBrowser/Close"})");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/MainScreen/ProfileButton"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/EditProfile/Save"); }, 120));
  app.command(R"({"cmd":"capture","name":"cards edit profile"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the profile screen: " << low;
  {
    // The avatar's ring and the back button are drawn from art at least as large as they show.
    const std::vector<std::string> dump = DumpOf(app);
    ExpectArtAsLargeAsDrawn(dump, "TL_Main/Screens/EditProfile/Frame", "tl_avatar");
    EXPECT_EQ(RingsOf(cardparty::shotsFolder(shots.path), "cards_edit_profile", dump, "TL_Main/Screens/EditProfile/Frame"), 1);
    ExpectArtAsLargeAsDrawn(dump, "TL_Main/Screens/EditProfile/BackButton", "tl_back");
  }
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/EditProfile/BackButton"})");
  EXPECT_FALSE(visible(app, "TL_Main/Screens/EditProfile/Save"));
  // What the stand-in took: sign-ins, room joins and group subscriptions, and each command
  // with the room its data names.
  auto taken = [&] {
    std::vector<std::string> steps;
    for (const devserver::WireEntry& entry : party.zoneRoom().wireLog()) {
      if (!entry.received) continue;
      if (entry.action == "login" || entry.action == "joinRoom" || entry.action == "subscribeRoomGroup")
        steps.push_back(entry.action);
      if (entry.action != "extension") continue;
      const sdk::zoneroom::Payload* request = entry.params.getObject("params");
      if (!request || !request->getInt("cmd")) continue;
      std::string command = std::to_string(*request->getInt("cmd"));
      if (const sdk::zoneroom::Payload* data = request->getObject("data"))
        if (std::optional<std::string> room = data->getUtfString("room")) command += " " + *room;
      steps.push_back(command);
    }
    return steps;
  };
  // The session's sign-in, the name and picture, the lobby's READY (from the loading panel and
  // from the lobby's controller) and the deck list's request, again when the main screen showed
  // before the list came.
  const std::vector<std::string> signedIn = taken();
  EXPECT_EQ(signedIn, (std::vector<std::string>{"login", "1600", "1600", "subscribeRoomGroup", "joinRoom", "600 Lobby",
                                                "600 Lobby", "604 Lobby", "604 Lobby"}));
  EXPECT_EQ(party.zoneRoom().signedIn(devserver::cards::FriendsGame::kZone), std::vector{playerId})
      << "as the player of its session";

  // A deck's popup creates a game: 601 to the lobby, then the game rooms' group and READY to the
  // game's room.
  party.act(0, R"j({"cmd":"tap","path":"TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)"})j");
  const std::string popup = "TL_Main/Screens/MainScreen/DeckPopup";
  ASSERT_TRUE(party.runUntil([&] { return visible(app, popup + "/Play"); }, 120)) << "the deck's popup";
  EXPECT_FALSE(text(app, popup + "/Title").empty());
  app.command(R"({"cmd":"capture","name":"cards deck popup"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the deck popup: " << low;
  party.act(0, R"({"cmd":"tap","path":")" + popup + R"(/Play"})");
  auto created = [&] {
    const std::vector<std::string> steps = taken();
    return std::vector(steps.begin() + std::ptrdiff_t(std::min(steps.size(), signedIn.size())), steps.end());
  };
  ASSERT_TRUE(party.runUntil([&] { return created().size() >= 3; }, 600));
  const std::vector<std::string> entered = created();
  ASSERT_EQ(entered.size(), 3u);
  EXPECT_EQ(entered[0], "601 Lobby");
  EXPECT_EQ(entered[1], "subscribeRoomGroup");
  EXPECT_TRUE(entered[2].starts_with("600 game_")) << entered[2];

  // A dropped link leads to the loading panel, which signs in again and hands back the main screen.
  ASSERT_TRUE(party.zoneRoom().dropClient(devserver::cards::FriendsGame::kZone, playerId, false));
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/FullBCLoader/Progress"); }, 600))
      << "the loading panel";
  ASSERT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/MainScreen/Logo"); }, 1200))
      << "signed in again, the main screen";
  const std::vector<std::string> again = taken();
  EXPECT_EQ(std::count(again.begin(), again.end(), "login"), 2);
  // The meme game's back arrow leads back to the mode selection.
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/MainScreen/BackButton"})");
  EXPECT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/ModeSelection/FriendsMode"); }, 120));
  const std::string all = app.log();
  for (const char* fault : {"no picture \"", "\" refused: "})
    EXPECT_EQ(all.find(fault), std::string::npos) << fault;
}

// The rows of the screen's text render under `prefix` that show a label.
std::vector<std::string> labelsUnder(AppProcess& app, const std::string& prefix) {
  std::vector<std::string> rows;
  const auto dump = app.command(R"({"cmd":"dump"})");
  for (const auto& line : *dump->at("lines").array())
    if (const std::string row(line.asString()); row.rfind(prefix, 0) == 0 && row.find(" label ") != std::string::npos)
      rows.push_back(row);
  return rows;
}

// The item drawn at exactly `path`: its text-render row and the centre of its rectangle, in the
// render's pixels (from the top left; the pointer counts y from the bottom).
struct Drawn {
  std::string row;
  float x = 0, y = 0;
};
std::optional<Drawn> drawnAt(AppProcess& app, const std::string& path) {
  const std::vector<std::string> dump = DumpOf(app);
  const std::optional<DrawnItem> item = DrawnAt(dump, path);
  if (!item) return {};
  const auto row = std::ranges::find_if(dump, [&](const std::string& line) { return line.starts_with(path + " "); });
  return Drawn{*row, item->x + item->w / 2, item->y + item->h / 2};
}

// A line of text a player reads is at least 12 pixels high in a 1280 x 800 window, which shows
// the 1920-pixel-high screen 800 high.
constexpr float kReadableLine = 12.0f * 1920 / 800;  // in the screen's pixels

// The line height of each caption drawn on the cards `card` followed by 0, 1, ..., in the
// screen's pixels.
std::vector<float> captionLines(const std::vector<std::string>& dump, const std::string& card) {
  std::vector<float> heights;
  for (int i = 0; i < 8; ++i) {
    const std::optional<DrawnItem> caption = DrawnAt(dump, card + std::to_string(i) + "/Answer/Caption");
    if (!caption || caption->text.empty()) continue;
    heights.push_back(caption->h / float(1 + std::count(caption->text.begin(), caption->text.end(), '\n')));
  }
  return heights;
}

// A new guest's way into quick play and through a game it plays by taps, its log masked from the
// game's scene on.
std::string QuickPlayLog(uint64_t seed, const std::string& shots) {
  std::vector<std::string> args{"--register-guest", "Guest"};
  if (!shots.empty()) args.insert(args.end(), {"--capture", cardparty::shotsFolder(shots).string()});
  Party party(seed, {.players = 1, .args = [args](int) { return args; }, .content = true});
  AppProcess& app = party.player(0);
  const std::string playerId = registeredGuestId(app, "Guest");
  EXPECT_FALSE(playerId.empty());
  enter(party, app, "TL_Main/Screens/ModeSelection/QuickPlay");
  app.command(R"({"cmd":"capture","name":"cards mode selection"})");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/ModeSelection/QuickPlay"})");

  const std::string next = "TL_Main/Screens/QPTutorial/Container/Next";
  for (const char* label : {"Next", "Next", "Next", "Start"}) {
    EXPECT_TRUE(party.runUntil([&] { return visible(app, next); }, 600)) << "the tutorial's " << label;
    EXPECT_EQ(text(app, next + "/Label"), label);
    if (std::string(label) == "Next") {
      app.command(R"({"cmd":"capture","name":"cards tutorial"})");
      // The demo is drawn from figures: the cards' bodies and the hand.
      const std::string demo = "TL_Main/Screens/QPTutorial/Container/";
      EXPECT_TRUE(drawnWith(app, demo + "AnswerCard", R"("tl_card_body")"));
      EXPECT_TRUE(drawnWith(app, demo + "VotingCard", R"("tl_card_body")"));
      EXPECT_TRUE(drawnWith(app, demo + "Hand", R"("tl_hand")"));
      // Each step's line reads whole between the screen's edges.
      const std::optional<DrawnItem> info = DrawnAt(DumpOf(app), demo + "Info");
      EXPECT_TRUE(info);
      if (info) {
        EXPECT_GE(info->x, 0) << info->text;
        EXPECT_LE(info->x + info->w, 1080) << info->text;
      }
    }
    party.act(0, R"({"cmd":"tap","path":")" + next + R"("})");
  }
  const std::string count = "TL_Main/Screens/QPJoin/JoinPanel/Count";
  EXPECT_TRUE(party.runUntil([&] { return visible(app, count) && text(app, count) == "1 PLAYER"; }, 600));
  app.command(R"({"cmd":"capture","name":"cards join alone"})");
  // Leaving asks first; Cancel only closes the ask.
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/QPJoin/Leave"})");
  EXPECT_TRUE(visible(app, "TL_Main/QPPopups/LeaveGame/Panel"));
  app.command(R"({"cmd":"capture","name":"cards leave popup"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the leave popup: " << low;
  party.act(0, R"({"cmd":"tap","path":"TL_Main/QPPopups/LeaveGame/Cancel"})");
  EXPECT_FALSE(visible(app, "TL_Main/QPPopups/LeaveGame/Panel"));
  // The lobby's time runs out and the stand-in fills the room with bots.
  EXPECT_TRUE(party.runUntil([&] { return text(app, count) == "3 PLAYERS"; }, 900));
  EXPECT_EQ(labelsUnder(app, "TL_Main/Screens/QPJoin/JoinPanel/Players/").size(), 3u) << "the matched players";
  app.command(R"({"cmd":"capture","name":"cards join matched"})");
  for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the join screen: " << low;
  int frames = 0;
  // The game's end of that game: the log's count of its line reaches it.
  auto ended = [&](size_t games) {
    return [&, games] {
      if (++frames % 30) return false;
      const std::string all = app.log();
      size_t seen = 0;
      for (size_t at = all.find("Curr state GameEnd"); at != std::string::npos; at = all.find("Curr state GameEnd", at + 1))
        ++seen;
      return seen >= games;
    };
  };
  const std::string screen = "TL_Main/Screens/QPQuestion/";
  // Each turn: two taps on a card of the hand pick it, two on the grid's first answer vote.
  const auto line = [&](const std::string& shown) {
    return [&, shown] { return ++frames % 10 == 0 && text(app, screen + "TimerText") == shown; };
  };
  const auto twice = [&](const std::string& card) {
    for (int tap = 0; tap < 2; ++tap) party.act(0, R"({"cmd":"tap","path":")" + screen + card + R"("})");
  };
  const auto play = [&](int game) {
    EXPECT_TRUE(party.runUntil([&] { return visible(app, screen + "Hand/AnswerCard_1"); }, 60 * 60)) << "the hand-over";
    EXPECT_FALSE(visible(app, "TL_Main/Screens/QPJoin"));
    for (int turn = 1; turn <= 3; ++turn) {
      SCOPED_TRACE(turn);
      EXPECT_TRUE(party.runUntil(line("Submit your answer"), 60 * 40));
      if (turn == 1 && game == 1) {
        // The first pick of all is a card dragged up onto the meme, once its picture shows.
        std::optional<Drawn> meme;
        EXPECT_TRUE(party.runUntil([&] {
          return ++frames % 10 == 0 && (meme = drawnAt(app, screen + "Question/Meme")) &&
                 meme->row.find("cards/meme/") != std::string::npos;
        }, 60 * 20)) << "the meme's picture";
        EXPECT_FALSE(visible(app, screen + "Question/Loading"));
        app.command(R"({"cmd":"capture","name":"cards answering"})");
        EXPECT_TRUE(drawnWith(app, screen + "Hand/AnswerCard_1", R"("tl_card_body")")) << "the card's body is drawn";
        // The hand's captions read as the rest of the screen's text does, and so do the
        // players' names under their pictures.
        const std::vector<std::string> dump = DumpOf(app);
        const std::vector<float> lines = captionLines(dump, screen + "Hand/AnswerCard_");
        EXPECT_GE(lines.size(), 3u) << "the hand's captions";
        for (float line : lines) EXPECT_GE(line, kReadableLine) << "a caption of the hand";
        int names = 0;
        for (const std::string& row : dump) {
          const std::string path = row.substr(0, row.find(' '));
          if (path.rfind(screen + "Players/", 0) != 0 || !path.ends_with("/Name")) continue;
          const std::optional<DrawnItem> name = DrawnAt({row}, path);
          if (!name || name->text.empty()) continue;
          ++names;
          EXPECT_GE(name->h, kReadableLine) << "the name " << name->text;
        }
        EXPECT_EQ(names, 3) << "the players' names";
        for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the hand: " << low;
        const std::optional<Drawn> card = drawnAt(app, screen + "Hand/AnswerCard_1");
        ASSERT_TRUE(meme && card);
        party.act(0, R"({"cmd":"drag","path":")" + screen + R"(Hand/AnswerCard_1","dx":)" +
                         std::to_string(meme->x - card->x) + R"(,"dy":)" + std::to_string(card->y - meme->y) +
                         R"(,"frames":30})");
        EXPECT_TRUE(visible(app, screen + "Selected/Card")) << "the dropped card stands on the meme";
        app.command(R"({"cmd":"capture","name":"cards dropped"})");
      } else {
        twice("Hand/AnswerCard_1");
      }
      EXPECT_EQ(text(app, screen + "TimerText"), "Waiting for everyone's answers");
      EXPECT_TRUE(party.runUntil(line("Vote for the funniest answer"), 60 * 40));
      if (turn == 1 && game == 1) {
        app.command(R"({"cmd":"capture","name":"cards voting"})");
        // The grid stands clear of the shrunken picture and of the hint under it; its captions
        // read.
        const std::vector<std::string> dump = DumpOf(app);
        const std::optional<DrawnItem> meme = DrawnAt(dump, screen + "Question/Meme");
        const std::optional<DrawnItem> hint = DrawnAt(dump, screen + "Hint");
        EXPECT_TRUE(meme);
        int cards = 0;
        for (int i = 0; i < 6 && meme; ++i) {
          const std::optional<DrawnItem> card = DrawnAt(dump, screen + "Grid/VotingCard_" + std::to_string(i));
          if (!card) continue;
          ++cards;
          EXPECT_FALSE(card->overlaps(*meme)) << "card " << i << " at y " << card->y << " over the picture, down to " << meme->y + meme->h;
          if (hint) {
            EXPECT_FALSE(card->overlaps(*hint)) << "card " << i << " down to " << card->y + card->h << ", the hint from " << hint->y;
          }
        }
        EXPECT_GE(cards, 3) << "the turn's answers";
        const std::vector<float> lines = captionLines(dump, screen + "Grid/VotingCard_");
        EXPECT_GE(lines.size(), 3u) << "the grid's captions";
        for (float line : lines) EXPECT_GE(line, kReadableLine) << "a caption of the grid";
        for (const std::string& low : app.unreadable()) ADD_FAILURE() << "on the grid: " << low;
      }
      twice("Grid/VotingCard_0");
      EXPECT_EQ(text(app, screen + "TimerText"), "Waiting for everyone to vote");
      EXPECT_TRUE(party.runUntil(line("results"), 60 * 40));
    }
    EXPECT_TRUE(party.runUntil(ended(size_t(game)), 60 * 60)) << "the game's end";
    EXPECT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/QPResult/Player0"); }, 600));
    EXPECT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/Screens/QPDance/Home"); }, 60 * 12));
    // The buttons slide in 2 s after the row's last step: with three winners (a tie), after 6 s.
    party.runUntil([] { return false; }, 60 * 8);
  };
  play(1);
  // The result as the room published it to the player's mirror: every seat ranked.
  std::optional<std::string> room;
  party.zoneRoom().callGame(devserver::cards::QuickPlayGame::kZone, [&](devserver::ZoneGame& game, devserver::ZoneApi&) {
    room = static_cast<devserver::cards::QuickPlayGame&>(game).roomOf(playerId);
  });
  std::string ranks;
  if (room)
    if (std::optional<sdk::zoneroom::Payload> variables =
            party.zoneRoom().roomVariables(devserver::cards::QuickPlayGame::kZone, *room))
      if (const std::vector<std::string>* seats = variables->getUtfStringArray("AUSRS"))
        for (const std::string& seat : *seats)
          if (const sdk::zoneroom::Payload* seated = variables->getObject(seat + "_VAR"))
            ranks += std::to_string(seated->getInt("rk").value_or(0)) + " ";
  EXPECT_EQ(std::count(ranks.begin(), ranks.end(), ' '), 3) << ranks;
  EXPECT_EQ(ranks.find("0 "), std::string::npos) << ranks;
  // The player's own requests as the stand-in took them: one pick and one vote a turn.
  int picks = 0, votes = 0;
  for (const devserver::WireEntry& entry : party.zoneRoom().wireLog())
    if (entry.received && entry.action == "extension") {
      const std::string command = entry.params.getUtfString("cmd").value_or("");
      picks += command == "PICK_ANSWER";
      votes += command == "PICK_VOTE";
    }
  EXPECT_EQ(picks, 3);
  EXPECT_EQ(votes, 3);
  EXPECT_EQ(app.log().find("Room Left"), std::string::npos) << "nobody left the room before the game's end";
  // The ranking, the winners' dance at 8 s; Replay plays a second game, then Home goes back to
  // the mode selection and out.
  app.command(R"({"cmd":"capture","name":"cards dance"})");
  // What the seed decides ends here: leaving for the replay tells the room, whose answer (and
  // so the second game's lobby clock) lands in whichever frame the wire brings it.
  const std::string played = app.log();
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/QPDance/Replay"})");
  play(2);
  picks = votes = 0;
  for (const devserver::WireEntry& entry : party.zoneRoom().wireLog())
    if (entry.received && entry.action == "extension") {
      const std::string command = entry.params.getUtfString("cmd").value_or("");
      picks += command == "PICK_ANSWER";
      votes += command == "PICK_VOTE";
    }
  EXPECT_EQ(picks, 6) << "three picks a game";
  EXPECT_EQ(votes, 6);
  // Each game's round end, "Won" or "Lost" by rank, counts the player's quick-play games.
  int lastRound = 0, ends = 0;
  const vintor::JsonObjectPtr recorded = app.command(R"({"cmd":"recorded","sdk":"analytics:Amplitude"})");
  for (const auto& record : *recorded->at("records").array()) {
    const std::string call(record.asString());
    if (call.find("round_end") == std::string::npos) continue;
    ++ends;
    EXPECT_TRUE(call.find("Won") != std::string::npos || call.find("Lost") != std::string::npos) << call;
    if (const size_t at = call.find("round_num"); at != std::string::npos) {
      const size_t digit = call.find_first_of("0123456789", at);
      if (digit != std::string::npos) lastRound = std::max(lastRound, std::atoi(call.c_str() + digit));
    }
  }
  EXPECT_GE(ends, 2);
  EXPECT_EQ(lastRound, 2) << "the quick-play counter";
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/QPDance/Home"})");
  EXPECT_TRUE(party.runUntil([&] { return visible(app, "TL_Main/HomeButton"); }, 600)) << "back on the mode selection";
  party.act(0, R"({"cmd":"tap","path":"TL_Main/HomeButton"})");
  EXPECT_TRUE(party.runUntil([&] { return visible(app, "QBMain/HUD"); }, 600)) << "home";
  const std::string all = app.log();
  for (const char* fault :
       {"no picture \"", "\" refused: ", "the screen to show is not in the scene", "no screen behaviour of"})
    EXPECT_EQ(all.find(fault), std::string::npos) << fault;
  return party.maskedFrom(played, "TL_Main") + "ranks " + ranks;
}

TEST(CardGameParty, QuickPlayMatchesANewPlayerWithBotsHandsOverAndOneSeedLogsTheSameTwice) {
  engine::testing::TempFolder shots;
  const std::string first = QuickPlayLog(126, shots.path.string());
  bool drawn = false;
  for (const auto& shot : std::filesystem::directory_iterator(cardparty::shotsFolder(shots.path)))
    drawn = drawn || shot.path().filename().string().ends_with("-cards_join_matched.png");
  EXPECT_TRUE(drawn) << "the screens were drawn";
  EXPECT_NE(first.find("Curr state GameEnd"), std::string::npos);
  EXPECT_EQ(QuickPlayLog(126, ""), first);
}

TEST(CardGameParty, AHostCreatesAFriendsGameTwoFriendsJoinByItsCodePlayItToItsWinnersAndHighlightsAndOnIntoASecondGame) {
  engine::testing::TempFolder shots;
  const char* names[] = {"Host", "Ann", "Bob"};
  Party party(129, cardparty::guests(names, shots.path));
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    ids.push_back(registeredGuestId(party.player(i), names[i]));
    ASSERT_FALSE(ids.back().empty());
  }
  for (int i = 0; i < 3; ++i) {
    signInToFriendsMode(party, i);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  AppProcess& host = party.player(0);
  const std::string screens = "TL_Main/Screens/";
  party.act(0, R"j({"cmd":"tap","path":"TL_Main/Screens/MainScreen/Decks/Grid/DeckTemplate(Clone)"})j");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "MainScreen/DeckPopup/Play"); }, 120));
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/MainScreen/DeckPopup/Play"})");
  std::string code;
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "CreateGame/Code") && !(code = text(host, screens + "CreateGame/Code")).empty(); }, 600))
      << "the host's waiting room";
  EXPECT_EQ(code.size(), 4u);
  EXPECT_TRUE(party.runUntil([&] { return text(host, screens + "CreateGame/Count") == "1 Player"; }, 120));
  EXPECT_FALSE(text(host, screens + "CreateGame/Waiting").empty()) << "more players needed";
  host.command(R"({"cmd":"capture","name":"cards create game"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the create-game screen: " << low;

  // The friends open the join screen and type the code.
  for (int i = 1; i < 3; ++i) {
    AppProcess& guest = party.player(i);
    joinByCode(party, i, code);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(party.runUntil([&] { return text(guest, screens + "JoinGame/Status") == "Waiting for host to start the game"; }, 600))
        << i << " joined";
  }
  ASSERT_TRUE(party.runUntil([&] { return text(host, screens + "CreateGame/Count") == "3 Players"; }, 600));
  EXPECT_TRUE(party.runUntil([&] { return text(party.player(2), screens + "JoinGame/Count") == "3 Players"; }, 120));
  ASSERT_TRUE(visible(host, screens + "CreateGame/Play"));
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/CreateGame/Length5"})");
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/CreateGame/Play"})");

  const auto playRounds = [&](int game) {
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE("game " + std::to_string(game) + " round " + std::to_string(round));
    const std::string counter = "Question " + std::to_string(round) + "/5";
    for (int i = 0; i < 3; ++i) {
      AppProcess& app = party.player(i);
      ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Question/Answer") && text(app, screens + "Question/Counter") == counter; }, 60 * 20))
          << i << " on the question";
      party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Answer"})");
      party.act(i, R"({"cmd":"type","path":"TL_Main/Screens/Question/Answer","text":"answer )" + std::to_string(i) + " of " +
                       std::to_string(round) + R"("})");
      party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Submit"})");
    }
    if (game == 1 && round == 1) host.command(R"({"cmd":"capture","name":"cards question"})");
    for (int i = 0; i < 3; ++i) {
      AppProcess& app = party.player(i);
      ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Question/Options/Option1"); }, 600)) << i << " options";
      if (game == 1 && round == 1 && i == 0) host.command(R"({"cmd":"capture","name":"cards options"})");
      EXPECT_EQ(text(app, screens + "Question/Options/Option0/Answer"), "answer " + std::to_string(i) + " of " + std::to_string(round))
          << "the own answer first";
      party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Options/Option1"})");
      party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Question/Submit"})");
    }
    for (int i = 0; i < 3; ++i) {
      AppProcess& app = party.player(i);
      ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Review/Next") && text(app, screens + "Review/Counter") == counter; }, 60 * 20))
          << i << " on the review";
      EXPECT_EQ(text(app, screens + "Review/Next/Label"), round == 5 ? "Continue" : "Next Question");
    }
    if (game == 1 && round == 1) {
      host.command(R"({"cmd":"capture","name":"cards review"})");
      for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the review: " << low;
    }
    for (int i = 0; i < 3; ++i) party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Review/Next"})");
  }
  };
  playRounds(1);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Each player's match: started with the game, ended after its last round with its one round.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(party.runUntil([&] {
      const std::vector<std::string> matches = party.api().matches->MatchesOf(ids[size_t(i)]);
      return matches.size() == 1 && party.api().matches->EndsOf(matches[0]).size() == 1;
    }, 600));
    const std::vector<std::string> matches = party.api().matches->MatchesOf(ids[size_t(i)]);
    ASSERT_EQ(matches.size(), 1u);
    const auto ends = party.api().matches->EndsOf(matches[0]);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].roundstats_size(), 1);
  }

  // Everyone sees the winners, taps on to the highlights; the host shares the first card.
  const auto toHighlights = [&](int game) {
    for (int i = 0; i < 3; ++i) {
      AppProcess& app = party.player(i);
      ASSERT_TRUE(party.runUntil([&] { return visible(app, screens + "Confetti/Frame/Result"); }, 600)) << i << " winners";
      const std::string line = text(app, screens + "Confetti/Frame/Result");
      EXPECT_NE(line.find(" won! Congratulations!"), std::string::npos) << line;
    }
    if (game == 1) {
      host.command(R"({"cmd":"capture","name":"cards winners"})");
      for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the winner screen: " << low;
    }
    for (int i = 0; i < 3; ++i) party.act(i, R"({"cmd":"tap","path":"TL_Main/Screens/Confetti/Tap"})");
    ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "Highlights/HostButtons/NewGame"); }, 600));
    for (int i = 1; i < 3; ++i)
      ASSERT_TRUE(party.runUntil([&] { return visible(party.player(i), screens + "Highlights/GuestButtons/Waiting"); }, 600)) << i;
    ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "Highlights/List/Cards/Highlight_1"); }, 120));
    party.runUntil([] { return false; }, 40);  // the slide's end
  };
  toHighlights(1);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  host.command(R"({"cmd":"capture","name":"cards highlights"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the highlights: " << low;
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/Highlights/List/Cards/Highlight_1/ShareObj/WhatsApp"})");
  std::string shared;
  EXPECT_TRUE(party.runUntil([&] {
    const vintor::JsonObjectPtr recorded = host.command(R"({"cmd":"recorded","sdk":"android"})");
    for (const vintor::JsonValue& record : *recorded->at("records").array())
      if (record.asString().find("shareToPackage") != std::string::npos) shared = record.asString();
    return !shared.empty();
  }, 120));
  ASSERT_FALSE(shared.empty());
  EXPECT_NE(shared.find("com.whatsapp"), std::string::npos) << shared;
  // The call's last argument is the picture it attaches, written in the host's data folder.
  std::string path = shared.substr(shared.rfind(", ") + 2);
  path.pop_back();
  std::erase(path, '"');
  EXPECT_EQ(std::filesystem::path(path).filename(), "Highlight_1.png") << shared;
  EXPECT_TRUE(std::filesystem::exists(path)) << shared;

  // The host picks a new deck: 606, the room's 708, then every end screen's 605 "continue".
  const auto commands = [&](int32_t cmd) {
    int count = 0;
    for (const devserver::WireEntry& entry : party.zoneRoom().wireLog())
      if (entry.received && entry.action == "extension")
        if (const sdk::zoneroom::Payload* request = entry.params.getObject("params"); request && request->getInt("cmd") == cmd)
          ++count;
    return count;
  };
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/Highlights/HostButtons/NewGame"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, screens + "Highlights/DeckPanel/Decks/DeckTile(Clone)/Pick"); }, 120));
  host.command(R"({"cmd":"capture","name":"cards new deck"})");
  party.act(0, R"j({"cmd":"tap","path":"TL_Main/Screens/Highlights/DeckPanel/Decks/DeckTile(Clone)/Pick"})j");
  EXPECT_TRUE(party.runUntil([&] { return commands(606) == 1 && commands(605) == 3; }, 600))
      << commands(606) << " deck changes, " << commands(605) << " restarts";
  playRounds(2);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  toHighlights(2);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // The host ends it: 608, the room's 799, and everyone is back on the main screen with the notice.
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/Highlights/HostButtons/End"})");
  for (int i = 0; i < 3; ++i) {
    AppProcess& app = party.player(i);
    EXPECT_TRUE(party.runUntil([&] { return visible(app, screens + "MainScreen/Notice/Text") && text(app, screens + "MainScreen/Notice/Text") == "Game has ended"; }, 600))
        << i;
  }
  EXPECT_EQ(commands(608), 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(party.runUntil([&] { return party.api().matches->MatchesOf(ids[size_t(i)]).size() == 2; }, 600))
        << "a match a game";
    const std::string log = party.player(i).log();
    size_t ends = 0;
    for (size_t at = log.find("The card game ended"); at != std::string::npos; at = log.find("The card game ended", at + 1)) ++ends;
    EXPECT_EQ(ends, 2u) << "the hosted game ends once a game";
  }
  const std::string all = host.log();
  for (const char* fault : {"no picture \"", "\" refused: ", "no screen behaviour of"})
    EXPECT_EQ(all.find(fault), std::string::npos) << fault;
}

// Two players in a friends game: the friend leaves it from the question screen's menu and is
// back on the main screen; the host, left alone, ends it from the menu, sees the server's
// notice and is back on the main screen too.
TEST(CardGameParty, AFriendLeavesARunningGameByTheMenuAndTheHostEndsItAndSeesTheNotice) {
  engine::testing::TempFolder shots;
  const char* names[] = {"Host", "Ann"};
  Party party(141, cardparty::guests(names, shots.path));
  twoPlayersOnTheQuestion(party, names);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  AppProcess& host = party.player(0);
  AppProcess& ann = party.player(1);
  const std::string screens = "TL_Main/Screens/";
  const std::string menu = "TL_Main/InGameMenu/";

  // The friend leaves by the menu.
  party.act(1, R"({"cmd":"tap","path":"TL_Main/Screens/Question/MenuButton"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(ann, menu + "PlayerMenu/Entries/leave_game_btn"); }, 120));
  EXPECT_FALSE(visible(ann, menu + "AdminMenu"));
  party.runUntil([] { return false; }, 30);  // the menu pops open
  party.act(1, R"({"cmd":"tap","path":"TL_Main/InGameMenu/PlayerMenu/Entries/leave_game_btn"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(ann, menu + "Confirm/Submit"); }, 60));
  EXPECT_EQ(text(ann, menu + "Confirm/Submit/Label"), "Leave Game");
  party.act(1, R"({"cmd":"tap","path":"TL_Main/InGameMenu/Confirm/Submit"})");
  EXPECT_TRUE(party.runUntil([&] { return visible(ann, screens + "MainScreen/Decks/Grid/DeckTemplate(Clone)") && !visible(ann, screens + "Question"); }, 600))
      << "the friend back on the main screen";

  // The host's menu has the host's entries; ending the game brings the server's notice.
  party.act(0, R"({"cmd":"tap","path":"TL_Main/Screens/Question/MenuButton"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, menu + "AdminMenu/Entries/end_game_btn"); }, 120));
  party.runUntil([] { return false; }, 30);
  host.command(R"({"cmd":"capture","name":"cards menu"})");
  for (const std::string& low : host.unreadable()) ADD_FAILURE() << "on the menu: " << low;
  party.act(0, R"({"cmd":"tap","path":"TL_Main/InGameMenu/AdminMenu/Entries/end_game_btn"})");
  ASSERT_TRUE(party.runUntil([&] { return visible(host, menu + "Confirm/Submit"); }, 60));
  party.act(0, R"({"cmd":"tap","path":"TL_Main/InGameMenu/Confirm/Submit"})");
  ASSERT_TRUE(party.runUntil([&] { return text(host, "TL_Main/Toast/Text") == "Game has ended"; }, 600)) << "the notice";
  party.runUntil([] { return false; }, 20);  // the banner slides in
  host.command(R"({"cmd":"capture","name":"cards notice"})");
  EXPECT_TRUE(party.runUntil([&] { return visible(host, screens + "MainScreen/Decks/Grid/DeckTemplate(Clone)") && !visible(host, screens + "Question"); }, 600))
      << "the host back on the main screen";
  size_t ends = 0;
  for (const devserver::WireEntry& entry : party.zoneRoom().wireLog())
    if (const sdk::zoneroom::Payload* request = entry.params.getObject("params");
        entry.received && entry.action == "extension" && request && request->getInt("cmd") == 608)
      ++ends;
  EXPECT_EQ(ends, 1u) << "the end asked of the server once";
}

}  // namespace
}  // namespace devserver::testing
