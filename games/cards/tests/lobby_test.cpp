// Friends mode between the lobby and a game room, against the zone-and-room stand-in: a deck's
// popup creates a game the client enters a quarter second later, the deck changes, the room is
// left, the link drops; and the replies about the whole game, read without a server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "games/cards/friends/EventHandler.h"
#include "games/cards/friends/LobbyController.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;
using sdk::zoneroom::Payload;
using vintor::JsonObject;

// Puts each test in friends mode with the lobby controller and deck manager at hand, but not
// signed in. Tests that need the server's room call SignIn themselves; the others hand replies
// straight to the controller.
class Lobby : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before the scene is used.
    ASSERT_FALSE(HasFatalFailure());
    OpenFriendsMode();
    lobby = controller->gameObject().getComponent<LobbyController>();
    decks = DeckManager::Instance();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(decks);
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
  }

  // Picks the 600 commands addressed to one room, so that a READY for another room is not counted
  // as the game's.
  std::vector<Payload> ReadyIn(const std::string& room) const {
    std::vector<Payload> ready;
    for (const Payload& sent : Commands(600))
      if (sent.getUtfString("room") == room) ready.push_back(sent);
    return ready;
  }
  // Counts from the start of the test, sign-in included, so callers compare it with a number taken
  // earlier.
  size_t Subscriptions() const { return Received("subscribeRoomGroup").size(); }
  // Finds a tile by its place in the grid; the caller must first know that the list is that long.
  Handle<Deck> Tile(int index) const {
    return decks->mGrid->transform().child(index)->gameObject().getComponent<Deck>();
  }

  Handle<LobbyController> lobby;
  Handle<DeckManager> decks;
};

TEST_F(Lobby, ADecksPopupCreatesAGameTheClientEntersAQuarterSecondAfterItsReplyThenChangesDeckAndLeaves) {
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  // Two decks are needed: the first creates the game and the second replaces it later.
  ASSERT_GE(decks->pCurrentDecksInfo.size(), 2u);
  Handle<Deck> tile = Tile(0);
  ASSERT_TRUE(tile);
  // Copied, so the comparisons below do not hang on the tile while the deck list is asked for
  // again midway.
  const DeckInfo chosen = tile->pDeckInfo;
  EXPECT_FALSE(decks->mDeckPopup->activeSelf());
  tile->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(decks->mDeckPopup->activeSelf());
  EXPECT_EQ(decks->mPopupTitle->text(), chosen.title);
  EXPECT_EQ(decks->mPopupDescription->text(), chosen.description);
  ASSERT_TRUE(state->pCurrentDeck);
  EXPECT_EQ(state->pCurrentDeck->id, chosen.id);

  const size_t subscribed = Subscriptions();
  decks->mPlayButton->getComponent<engine::ui::Button>()->click();
  // The host flag is set by the click itself, before the server has answered.
  EXPECT_TRUE(state->running_game.isHost);
  ASSERT_TRUE(Pump([&] { return !state->current_game.room_name.empty(); })) << "701 with the game";
  const std::vector<Payload> created = Commands(601);
  ASSERT_EQ(created.size(), 1u);
  // The request goes to the lobby's room, because the game's own room exists only once the server
  // replies. The key here is "deckId", while command 606 further down spells it "deck_id"; both
  // carry the number as text.
  EXPECT_EQ(created[0], Payload().putUtfString("room", "Lobby").putUtfString("deckId", std::to_string(chosen.id)));
  const std::string room = state->current_game.room_name;
  EXPECT_NE(room, "Lobby");
  ASSERT_TRUE(Pump([&] { return Subscriptions() == subscribed + 1; })) << "the game rooms' group asked for";

  // The deck list asked for after 0.2 s marks the wire: a READY sent before it arrives first.
  Run(0.2);
  const size_t asked = Commands(604).size();
  state->RequestsDecks();
  ASSERT_TRUE(Pump([&] { return Commands(604).size() == asked + 1; }));
  EXPECT_TRUE(ReadyIn(room).empty()) << "no READY before the wait ends";
  // With the 0.2 s above this makes 0.3 s, past the quarter second after which READY is due.
  Run(0.1);
  ASSERT_TRUE(Pump([&] { return ReadyIn(room).size() == 1; })) << "READY to the game's room";
  Run(1);
  EXPECT_TRUE(controller->create_game_panel->activeSelf()) << "the host's create-game screen slid in";
  EXPECT_FALSE(controller->main_panel->activeSelf());

  // The host picks another deck: 606 to the game's room, and its 708 renames the game.
  const DeckInfo next = Tile(1)->pDeckInfo;
  state->ChangeDeck(next);
  ASSERT_TRUE(Pump([&] { return state->current_game.title == next.title; })) << state->current_game.title;
  const std::vector<Payload> changed = Commands(606);
  // One pick sends one command, and the title awaited above came from the server's answer to it.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], Payload().putUtfString("room", room).putUtfString("deck_id", std::to_string(next.id)));
  EXPECT_EQ(state->pCurrentDeck->id, next.id);

  connector->leaveRoom(room);
  // Leaving a game sets the room name back to "Lobby" rather than emptying it.
  ASSERT_TRUE(Pump([&] { return state->current_game.room_name == "Lobby"; }));
  Run(0.6);
  EXPECT_TRUE(controller->main_panel->activeSelf());
  EXPECT_FALSE(controller->create_game_panel->activeSelf());
  EXPECT_TRUE(state->inLobby) << "the main screen puts the player back in the lobby";
}

TEST_F(Lobby, ALostLinkLeadsToTheLoadingPanelWhichSignsInAgainAndHandsBackTheMainScreen) {
  SignIn();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(zones->dropClient("Vizuv", me, false));
  ASSERT_TRUE(Pump([&] { return controller->mFullBCLoader->activeSelf(); }));
  EXPECT_FALSE(controller->main_panel->activeSelf());
  Handle<EventHandler> panel = controller->mFullBCLoader->getComponent<EventHandler>();
  EXPECT_TRUE(panel->loading_progress->gameObject().activeSelf()) << "the bar, hidden when ready, shows again";
  // The bar starts again from nothing instead of keeping the full value of the first load.
  EXPECT_EQ(panel->LoadingProgress(), 0);
  // The condition steps the engine by a frame each time it is asked, so the loading moves on while
  // the link is pumped.
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return MainShown();
  }));
  // One login from SignIn and one from the loading panel: the lost link leads to a single new
  // attempt.
  EXPECT_EQ(Received("login").size(), 2u);
}

TEST_F(Lobby, AForcedExitLeavesTheReasonsTextOrTheServersMessage) {
  struct Case {
    int32_t reason;
    const char* message;
    const char* stored;
  };
  // A message from the server wins over the reason's own text, as the last row shows with 503. A
  // reason without a text of its own, such as 42, falls back to the plain "Game has ended". The
  // stored text is not cleared between rows, so each reply must overwrite the one before.
  const Case cases[] = {
      {500, "", "Game has ended\n Player profile not ready to join the game."},
      {501, "", "Game has ended"},
      {502, "", "Game has ended\n No more players in the game"},
      {503, "", "This game has already started."},
      {504, "", "Game has ended\nHost has left the game"},
      {42, "", "Game has ended"},
      {503, "Kicked <b>out</b>", "Kicked <b>out</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    JsonObject reply;
    reply.set("reason", c.reason);
    reply.set("message", c.message);
    lobby->onActionHandling(799, reply);
    EXPECT_EQ(state->endedMsg, c.stored);
  }
}

TEST_F(Lobby, OnlyThePlayerA797NamesIsHost) {
  ProfileInfo mine, theirs;
  mine.pId = me;
  mine.pIsMe = true;
  theirs.pId = "other";
  state->running_game.pPlayersInfo = {{me, mine}, {"other", theirs}};
  for (const auto& [named, host] : {std::pair{std::string("other"), false}, std::pair{me, true}}) {
    SCOPED_TRACE(named);
    // Starts from the opposite of the expected value, so both rounds must really change the flag:
    // true to false when the other player is named, false to true for this one.
    state->running_game.isHost = !host;
    auto profile = JsonObject::make();
    profile->set("id", named);
    JsonObject reply;
    reply.set("profile", profile);
    lobby->onActionHandling(797, reply);
    EXPECT_EQ(state->running_game.isHost, host);
  }
}

TEST_F(Lobby, AJoinedGameOfTheOtherVariantIsEnteredOnlyByAStandAloneBuild) {
  // Hands over a 702 reply for a game of the given mode and waits 0.4 s, longer than the delay
  // before READY. The lobby flag is raised first, so finding it down afterwards means the game was
  // entered.
  auto joined = [&](const char* mode) {
    auto game = JsonObject::make();
    game->set("roomName", std::string("game_") + mode);
    game->set("gameMode", mode);
    game->set("title", "*2;Big*1 Boss");
    game->set("secret", "ABCDE");
    JsonObject reply;
    reply.set("game", game);
    state->inLobby = true;
    lobby->onActionHandling(702, reply);
    Run(0.4);
  };
  joined("TCO");
  EXPECT_EQ(state->current_game.room_name, "game_TCO") << "recorded";
  // The title's markup is kept unparsed at this point.
  EXPECT_EQ(state->running_game.startTitle, "*2;Big*1 Boss") << "as received";
  EXPECT_EQ(state->current_game.secret, "ABCDE");
  EXPECT_TRUE(state->inLobby) << "inside the platform app the join screen refuses it: no READY";
  joined("BLUFF");
  EXPECT_FALSE(state->inLobby) << "the variant's own game is entered";

  // The funniest-answer game refuses the bluff game's.
  Handle<GameSplitter> splitter = GameSplitter::Instance();
  // The variant flags are flipped by hand, which swaps the two answers: the mode refused above is
  // now the game's own.
  splitter->isBluff = false;
  splitter->isFunniest = true;
  joined("BLUFF");
  EXPECT_TRUE(state->inLobby);
  joined("TCO");
  EXPECT_FALSE(state->inLobby);
  // Back to the bluff game before the stand-alone check. Otherwise "TCO" would be the build's own
  // variant, and entering it would show nothing about the stand-alone rule.
  splitter->isBluff = true;
  splitter->isFunniest = false;

  Identify(kStandAlone);
  joined("TCO");
  EXPECT_FALSE(state->inLobby) << "a stand-alone build enters either";

  // The game room's game-starting reply shares 702 and carries no game: nothing changes.
  state->inLobby = true;
  lobby->onActionHandling(702, JsonObject{});
  lobby->onActionHandling(701, JsonObject{});
  // Waits out the READY delay as well, so an entry merely scheduled by the empty replies would
  // show.
  Run(0.4);
  EXPECT_TRUE(state->inLobby);
  EXPECT_EQ(state->current_game.room_name, "game_TCO");
}

// The tracker the run reports to, keeping what tracking was started with.
struct Tracker : quenbrook::GameAnalyticsEventTracker {
  // Registers itself as the process-wide tracker for as long as it lives. The destructor takes it
  // out again, so no pointer to this local object is left behind.
  Tracker() { SetInstance(this); }
  ~Tracker() override { SetInstance(nullptr); }
  // Keeps one line per start, such as "Drollix/qb-drollix converted", where the last word appears
  // only if a parameter converter was passed.
  void StartTracking(const std::string& product, const std::string& code, ParameterConverter converter) override {
    started.push_back(product + "/" + code + (converter ? " converted" : ""));
  }
  std::vector<std::string> started;
};

TEST_F(Lobby, TheSceneStartsTheVariantsTrackingAndALinkBringingBackAStandAloneBuildIsItsSource) {
  Tracker tracker;
  // The tracker has to be in place before the scene opens, since opening is what starts the
  // tracking.
  Open(GameSplitter::kFunniestScene);
  EXPECT_EQ(tracker.started, std::vector<std::string>{"Drollix/qb-drollix converted"});
  // The handle taken in SetUp belongs to the scene opened there, so it is looked up again.
  lobby = controller->gameObject().getComponent<LobbyController>();
  ASSERT_TRUE(lobby);

  // A static value that outlasts the test, set to a known word here and returned to it at the end.
  AnalyticsEvents::sess_src = "launcher";
  device->launchData = "https://x/?pin=AB12";
  // The source changes only when three things hold together: a stand-alone build, focus gained and
  // a link that is not empty. Each of the first three calls lacks one of them, and the last has
  // all three.
  lobby->OnApplicationFocus(true);
  EXPECT_EQ(AnalyticsEvents::sess_src, "launcher") << "inside the platform app the intent is not read";
  Identify(kStandAlone);
  lobby->OnApplicationFocus(false);
  EXPECT_EQ(AnalyticsEvents::sess_src, "launcher") << "focus lost";
  device->launchData = "";
  lobby->OnApplicationFocus(true);
  EXPECT_EQ(AnalyticsEvents::sess_src, "launcher") << "no link";
  device->launchData = "https://x/?pin=AB12";
  lobby->OnApplicationFocus(true);
  EXPECT_EQ(AnalyticsEvents::sess_src, "deep_link");
  AnalyticsEvents::sess_src = "launcher";
}

TEST_F(Lobby, QuickPlayIgnoresEveryLobbyReply) {
  state->pCurrGameType = Tullimo::GameType::QuickPlay;
  Payload params;
  params.putInt("action", 799).putInt("reason", 503);
  // Built in the shape of a server reply, with the payload nested under "params", so it passes
  // through the connector's event dispatch instead of calling the controller directly.
  Connector::Event evt{sdk::zoneroom::EventType::ExtensionResponse, {}};
  evt.params.emplace("params", sdk::zoneroom::PayloadValue(params));
  connector->DispatchEvent(Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE, evt);
  EXPECT_EQ(state->endedMsg, "");
  state->pCurrGameType = Tullimo::GameType::Normal;
  // The same event again with only the game type changed. Its being handled now shows that the
  // silence before came from quick play and not from a malformed reply.
  connector->DispatchEvent(Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE, evt);
  EXPECT_EQ(state->endedMsg, "This game has already started.");
}

TEST_F(Lobby, ARoomLeftWhileAGameIsRefusedKeepsTheJoinScreenOnceThenGoesToTheMainScreen) {
  controller->main_panel->setActive(false);
  controller->join_game_panel->setActive(true);
  state->wrong_mode = true;
  // With the refusal flag set, this call only uses it up and leaves the screens alone; the next
  // call, finding it cleared, makes the switch.
  lobby->BackToMain();
  EXPECT_FALSE(state->wrong_mode);
  EXPECT_TRUE(controller->join_game_panel->activeSelf());
  EXPECT_FALSE(controller->main_panel->activeSelf());
  // One player is put in so that the return to the main screen can be seen to empty the finished
  // game's list.
  state->running_game.pPlayersInfo = {{"p", ProfileInfo{}}};
  lobby->BackToMain();
  EXPECT_FALSE(controller->join_game_panel->activeSelf());
  EXPECT_TRUE(controller->main_panel->activeSelf());
  EXPECT_TRUE(state->running_game.pPlayersInfo.empty());
}

}  // namespace
}  // namespace jollivo::cards::testing
