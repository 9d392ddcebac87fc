// The two lobbies headless in virtual time: the online lobby's countdown and its alerts, the
// friends lobby's roster, start rules and timing, replay lock, admin lines and invites. The
// room and its users are the quiz's own managers, set as the server's reads leave them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PlayFriendsLobbyScreen.h"
#include "games/quiz/screens/PlayOnlineLobbyScreen.h"
#include "games/quiz/tests/lobby_support.h"
#include "platform/social/QBReferralManager.h"

namespace jollivo::bekora {
namespace {

using S = SFSGameState;
using engine::GameObject;
using engine::Handle;
using testing::FriendsLobby;
using testing::LobbyHub;
using testing::Roster;
using testing::Show;
using testing::Text;
// Drives both lobbies with no server: the fixture writes the room's fields and raises its events
// by hand, then moves time in frames of a sixtieth of a second. Two subscriptions record what
// comes out, the alerts as text and the MARK_START changes as times. A test sets up the room and
// its players, makes a lobby, shows it, and runs time to just before and just after a limit. Tests
// that loop over cases destroy the lobby at the end of each, so that it cannot react to the next
// case's events.
constexpr double kFrame = 1.0 / 60;

// The invites the lobby hands to the referral links, answered as the test says.
struct InviteLinks : quenbrook::QBReferralManager {
  // What one invite request carried. The sender and the two unnamed strings of the call are not
  // kept.
  struct Sent {
    vintor::JsonObjectPtr data;
    std::string roomCode, roomDetails, package, prefix;
  };
  void SendGameRoomInviteReferralLink(const Sender&, vintor::JsonObjectPtr data, const std::string& roomCode,
                                      const std::string& roomDetails, LinkDone callback, const std::string& package,
                                      const std::string&, const std::string& prefix, const std::string&) override {
    sent.push_back({data, roomCode, roomDetails, package, prefix});
    // The answer comes inside the call, so a test can check the lobby's reaction straight after
    // the click, without running a frame.
    std::move(callback).Run(made);
  }
  // The result handed to the callback; false plays a link that could not be made.
  bool made = false;
  std::vector<Sent> sent;
};

class Lobbies : public ::testing::Test {
 protected:
  // The subscriptions come before any object is made, so nothing raised during the setup is
  // missed. The id "me" matches the one Join treats as this player.
  Lobbies() {
    PlayerProfile::SetPlayerId("me");
    alerts.Add(BKActionManager::Controls::OnGameAlert, [this](AlertType alert, bool forced) {
      // A forced alert gets a suffix, so comparing with the bare name also proves that the alert
      // was not forced.
      heardAlerts.push_back(std::string(AlertName(alert)) + (forced ? " forced" : ""));
    });
    states.Add(RoomDataManager::OnGameStateChanged, [this](S state) {
      // Run adds a frame to the clock only after the frame has run, so a start is stamped with the
      // time at which its frame began. The timing checks allow two frames for this.
      if (state == S::MARK_START) startsAt.push_back(now);
    });
    hub = GameObject::create("Hub")->addComponent<LobbyHub>();
    hub->_LoadingGearScreen = GameObject::create("Gear")->addComponent<GenericScreen>();
    // Hidden at first, so that finding it active after a tap shows that the lobby turned it on.
    hub->_LoadingGearScreen->gameObject().setActive(false);
    game = GameObject::create("Game")->addComponent<Game>();
    room = GameObject::create("Room")->addComponent<RoomDataManager>();
    profiles = room->gameObject().addComponent<ProfileManager>();
    profiles->RoomManager = room;
    engine.step(0);
  }
  // Both calls clear static state that would outlive the test. The invite links are a local of
  // their test's body, already gone when this runs, so the pointer to them must not stay set.
  ~Lobbies() override {
    quenbrook::QBReferralManager::SetInstance(nullptr);
    PlayerProfile::ResetRunState();
  }

  // Leaves the engine step to the caller, unlike MakeFriends; the step has to come before the
  // lobby is shown.
  Handle<PlayOnlineLobbyScreen> MakeOnline() {
    Handle<GameObject> object = GameObject::create("OnlineLobby");
    object->addComponent<engine::ui::TextureWidget>();
    Handle<PlayOnlineLobbyScreen> lobby = object->addComponent<PlayOnlineLobbyScreen>();
    lobby->_RoomManager = room;
    lobby->_TimerFill = GameObject::create("Bar", *object)->addComponent<engine::ui::Sprite>();
    lobby->_TotalPlayerLabel = Text(*object, "Players");
    lobby->_TotalPlayerString = "{NUM} in the room";
    Roster(lobby->_Roster, *object);
    return lobby;
  }
  Handle<PlayFriendsLobbyScreen> MakeFriends() {
    Handle<PlayFriendsLobbyScreen> lobby = FriendsLobby(room);
    engine.step(0);
    return lobby;
  }

  // Rounds to the nearest whole frame, as a plain cast could lose one to floating point error: 0.1
  // s is 6 frames and 7.9 s is 474. The clock moves with each frame, not at the end, so events
  // within a long run get their own times.
  void Run(double seconds) {
    for (int frames = int(seconds / kFrame + 0.5); frames > 0; --frames) {
      engine.runFrames(1, kFrame);
      now += kFrame;
    }
  }
  // Works before or after a lobby exists: an earlier player is found in the map when the lobby
  // shows, a later one reaches it through the event. Joining again under the same id replaces the
  // entry.
  void Join(const std::string& id, const std::string& name) {
    UserProfileData profile;
    profile.Name = name;
    profile.ID = id;
    profiles->UserDataMap[id] = UserData::Make(id, profile, id == "me");
    // Raised after the map is filled, so a listener that reads the map already finds the player
    // there.
    profiles->OnUserUpdated.raise(UserConnectionState::JOINED, profiles->UserDataMap[id], id);
  }
  // A friends room of `minimum` players whose admin is this player, with a deck.
  void AdminsRoom(int minimum, const std::string& deck = "Animals") {
    // The same id as the local player's, which is what makes this player the admin.
    room->pDeckAdmin = "me";
    room->pMinPlayer = minimum;
    // An empty name means that no deck has been chosen yet.
    room->pCurrentdDeckName = deck;
    room->pCreatedRoomInfo = CreatedRoom{1, "AB12", 0, 0, S::NONE};
  }
  bool StartEnabled(const PlayFriendsLobbyScreen& lobby) const { return lobby._StartGameKey.Button->isEnabled(); }
  void TapStart(PlayFriendsLobbyScreen& lobby) { lobby._StartGameKey.Button->click(); }

  vintor::testing::AppFolders folders;
  // Declared ahead of the subscriptions and handles, so it is built before them and destroyed
  // after them.
  engine::Engine engine{engine::Engine::Mode::Test};
  common::HubSubscription<AlertType, bool> alerts;
  common::HubSubscription<S> states;
  std::vector<std::string> heardAlerts;
  std::vector<double> startsAt;
  // Virtual seconds counted by Run alone; a zero step does not move it.
  double now = 0;
  Handle<LobbyHub> hub;
  Handle<Game> game;
  Handle<RoomDataManager> room;
  Handle<ProfileManager> profiles;
};

// The two cases differ only in whether the game start arrives during the wait. That changes both
// the grace after the full bar, 2 s or 5 s, and the alert that ends it.
TEST_F(Lobbies, TheOnlineBarFillsOverTheRoomsWaitThenAlertsAfterItsGrace) {
  struct Case {
    bool starting;  // 103 arrived
    double limit;   // seconds after the show: 18 left of the wait, then the grace
    const char* alert;
  };
  for (const Case& c : {Case{false, 18 + 2, "OnlineTryAgain"}, Case{true, 18 + 5, "GameEnded"}}) {
    SCOPED_TRACE(c.alert);
    heardAlerts.clear();
    // A wait of 30 s with 12 gone: the bar opens at 12/30 = 0.4, reaches 21/30 = 0.7 after 9 s,
    // and is full after 18 s.
    room->pCreatedRoomInfo = CreatedRoom{1, "", 30, 12, S::NONE};
    Handle<PlayOnlineLobbyScreen> lobby = MakeOnline();
    engine.step(0);
    Show(*lobby);
    EXPECT_EQ(game->pCurrentRoundMode, RoundMode::PlayOnline);
    EXPECT_EQ(PlayerProfile::round_mode(), "vs_strangers");
    Run(kFrame);
    EXPECT_NEAR(lobby->_TimerFill->fillAmount(), 0.4, 0.01);
    // Raised after the show, so the lobby has to change its grace and its alert while the bar is
    // already running.
    if (c.starting) RoomDataManager::OnGameStateChanged.raise(S::GAME_START);
    Run(9);
    EXPECT_NEAR(lobby->_TimerFill->fillAmount(), 0.7, 0.01);
    Run(9);
    EXPECT_FLOAT_EQ(lobby->_TimerFill->fillAmount(), 1);
    // Stops about 0.1 s short of the limit: 1.9 s more in the first case, 4.9 s in the second. The
    // 0.2 s run below then crosses it.
    Run(c.limit - 18 - 0.1);
    // The streamed front() is evaluated only when the check fails, that is when the list has an
    // entry, so an empty list is never read.
    EXPECT_TRUE(heardAlerts.empty()) << heardAlerts.front();
    Run(0.2);
    EXPECT_EQ(heardAlerts, std::vector<std::string>{c.alert}) << "once, unforced";
    engine::destroy(lobby->gameObject());
    engine.step(0);
  }
}

TEST_F(Lobbies, AnAbandonedGameAlertsEvenWhileTheOnlineLobbyIsHiddenAndAReconnectTakesTheRoomsTimes) {
  Handle<PlayOnlineLobbyScreen> lobby = MakeOnline();
  engine.step(0);
  // The lobby has been made but never shown, so its listening cannot depend on being visible.
  RoomDataManager::OnGameStateChanged.raise(S::GAME_ABANDONED);
  EXPECT_EQ(heardAlerts, std::vector<std::string>{"OnlineTryAgain"});
  heardAlerts.clear();
  // No wait known yet: the bar stays empty.
  Show(*lobby);
  Run(0.5);
  EXPECT_FLOAT_EQ(lobby->_TimerFill->fillAmount(), 0);
  lobby->HideScreen();
  heardAlerts.clear();
  // No room info: the wait stays the last one, here the reconnect's.
  lobby->UpdateMMOScreen(CreatedRoom{1, "", 10, 9, S::NONE});
  // Cleared before the show, so the show has no times to read and must keep those the reconnect
  // gave.
  room->pCreatedRoomInfo.reset();
  Show(*lobby);
  EXPECT_FLOAT_EQ(lobby->mScreenStayTime, 10);
  // The full 10 s run from the show, and then the 2 s grace: silent at 11.9 s, alerted at 12.1 s.
  // The 9 s passed with the reconnect do not shorten this wait.
  Run(11.9);
  EXPECT_TRUE(heardAlerts.empty());
  Run(0.2);
  EXPECT_EQ(heardAlerts, std::vector<std::string>{"OnlineTryAgain"});
}

TEST_F(Lobbies, StartIsEnabledOnceTheRoomHoldsItsMinimumAndTheCardsFollowTheRoster) {
  AdminsRoom(2);
  Join("me", "Me");
  Handle<PlayFriendsLobbyScreen> lobby = MakeFriends();
  Show(*lobby);
  EXPECT_EQ(game->pCurrentRoundMode, RoundMode::PlayWithFriends);
  EXPECT_EQ(PlayerProfile::round_mode(), "vs_friends");
  EXPECT_FALSE(StartEnabled(*lobby));
  EXPECT_EQ(lobby->_TotalPlayerDeckLabel->text(), "Waiting...");
  EXPECT_EQ(lobby->_ConnectingPlayerLabel->text(), "Waiting...");
  // No frame runs between this and the checks, so the lobby must update within the event itself.
  Join("friend", "Friend");
  EXPECT_TRUE(StartEnabled(*lobby));
  // The count leaves out the player who is looking: two in the room read as one friend.
  EXPECT_EQ(lobby->_TotalPlayerDeckLabel->text(), "1 friends");
  EXPECT_EQ(lobby->_ConnectingPlayerLabel->text(), "");
  EXPECT_EQ(lobby->_Roster.Cards(), 2);
  for (const char* id : {"me", "friend"}) {
    Handle<Profile> card;
    // A card's object bears its player's id as its name. Inactive children are passed over, so
    // only a card in use can match.
    for (engine::Transform* child : lobby->_Roster._ProfileContainer->transform().children())
      if (child->gameObject().activeSelf() && child->gameObject().name() == id) card = child->gameObject().getComponent<Profile>();
    ASSERT_TRUE(card) << id;
    EXPECT_EQ(card->pUserData, profiles->UserDataMap[id]) << "each card is its player's";
  }

  // The list scrolls past six cards only.
  engine::Handle<engine::Collider> area = lobby->_ProfileContainerCollider->getComponent<engine::Collider>();
  // Two cards are there already, so counting from 3 makes the index equal the number of cards
  // after each join. The collider stays off up to the sixth and comes on with the seventh.
  for (int i = 3; i <= 7; ++i) {
    Join("p" + std::to_string(i), "P");
    EXPECT_EQ(lobby->_Roster.Cards(), i);
    EXPECT_EQ(area->enabled(), i > 6) << i << " cards";
  }
}

// Two delays add up: the roster must be quiet for 1.5 s, and the tap adds 0.1 s. A join 0.5 s
// before the tap leaves 1.0 + 0.1 = 1.1 s, while a long quiet roster leaves just the 0.1.
TEST_F(Lobbies, AStartGoesOutAfterTheTapsDelayOrTheRostersSettleAndNeverWithoutADeck) {
  struct Case {
    const char* name;
    double joinedBefore;  // seconds from a join to the tap; < 0: no recent join
    const char* deck;
    double deckAfter;     // seconds from the tap to the deck's arrival
    double expected;      // seconds from the tap to GS 102
  };
  for (const Case& c : {Case{"a tap 0.5 s after a join", 0.5, "Animals", 0, 1.1},
                        Case{"a tap with the roster still", -1, "Animals", 0, 0.1},
                        // The countdown stood still from the show: its 1.5 s and the tap's 0.1 run once the deck comes.
                        Case{"a tap before the deck", -1, "", 2, 2 + 1.6}}) {
    SCOPED_TRACE(c.name);
    profiles->UserDataMap.clear();
    startsAt.clear();
    // Starts the clock again along with the list of starts, so times from an earlier case cannot
    // mix in.
    now = 0;
    AdminsRoom(2, c.deck);
    Join("me", "Me");
    Join("friend", "Friend");
    Handle<PlayFriendsLobbyScreen> lobby = MakeFriends();
    Show(*lobby);
    // Longer than the 1.5 s settle, so with a deck present the first two joins no longer count
    // when the tap comes.
    Run(3);
    if (c.joinedBefore >= 0) {
      Join("third", "Third");
      Run(c.joinedBefore);
    }
    const double tapped = now;
    TapStart(*lobby);
    EXPECT_TRUE(hub->_LoadingGearScreen->gameObject().activeSelf());
    EXPECT_EQ(lobby->_ConnectingPlayerLabel->text(), "Starting...");
    if (c.deckAfter > 0) {
      Run(c.deckAfter);
      EXPECT_TRUE(startsAt.empty()) << "the countdown waits for a deck";
      // Only the field is set and no event is raised, so the lobby has to notice the deck by
      // itself as frames run.
      room->pCurrentdDeckName = "Animals";
    }
    Run(3);
    ASSERT_EQ(startsAt.size(), 1u);
    // Measured from the tap, not from the show or the join.
    EXPECT_NEAR(startsAt[0] - tapped, c.expected, 2 * kFrame);
    Join("late", "Late");
    Run(3);
    EXPECT_EQ(startsAt.size(), 1u) << "a roster change after the start sends no second one";
    engine::destroy(lobby->gameObject());
    engine.step(0);
  }
}

TEST_F(Lobbies, OnAReplayStartStaysLockedForEightSecondsFromTheShow) {
  AdminsRoom(2);
  Join("me", "Me");
  Join("friend", "Friend");
  // Set before the show, from which the lock is counted. The room already holds its minimum and
  // has a deck, so the lock alone keeps Start disabled.
  game->CurrentRoundStartType = RoundStartType::Replay;
  Handle<PlayFriendsLobbyScreen> lobby = MakeFriends();
  Show(*lobby);
  EXPECT_FALSE(StartEnabled(*lobby));
  EXPECT_EQ(lobby->_ConnectingPlayerLabel->text(), "Starting...");
  RoomDataManager::OnGameStateChanged.raise(S::READY_TO_START);
  EXPECT_FALSE(StartEnabled(*lobby)) << "a ready room does not lift the lock";
  // The two runs bracket the 8 s: still locked at 7.9, free at 8.1. No event comes in between, so
  // the lock must end with time alone.
  Run(7.9);
  EXPECT_FALSE(StartEnabled(*lobby));
  Run(0.2);
  EXPECT_TRUE(StartEnabled(*lobby));
  EXPECT_EQ(lobby->_ConnectingPlayerLabel->text(), "");
  Join("third", "Third");
  EXPECT_TRUE(StartEnabled(*lobby)) << "the lock runs out once";
}

// Names are typed by players, and a label reads square brackets as markup. Escaping turns the
// opening "[" into "[[]", so the name "[ff0000]Rex" prints as written and does not colour the
// line.
TEST_F(Lobbies, TheAdminLinesNameTheAdminEscapedOrADMINWhenTheAdminIsNotInTheRoom) {
  struct Case {
    bool inRoom;
    const char* shown;  // the admin as both lines name them
  };
  for (const Case& c : {Case{true, "[[]ff0000]Rex"}, Case{false, "ADMIN"}}) {
    SCOPED_TRACE(c.shown);
    // Removes the admin the first case added; otherwise the second would still find a name to
    // show.
    profiles->UserDataMap.clear();
    room->pDeckAdmin = "rex";
    Join("me", "Me");
    if (c.inRoom) Join("rex", "[ff0000]Rex");
    Handle<PlayFriendsLobbyScreen> lobby = MakeFriends();
    Show(*lobby);
    EXPECT_EQ(lobby->_AdminInfoLabel->text(), std::string(c.shown) + " is the admin");
    EXPECT_EQ(lobby->_AdminSelectingLabel->text(), std::string(c.shown) + " is selecting the deck...");
    EXPECT_TRUE(lobby->_BackKey.Button->gameObject().activeSelf()) << "back is for the others";
    EXPECT_FALSE(lobby->_CurrentDeckKey.Button->isEnabled()) << "the deck is the admin's";
    if (c.inRoom) {
      Handle<engine::ui::Label> name;
      // The name label sits directly under its card, so the parent's name tells whose it is.
      for (Handle<engine::ui::Label> label : lobby->_Roster._ProfileContainer->gameObject().getComponentsInChildren<engine::ui::Label>())
        if (label->transform().parent()->gameObject().name() == "rex") name = label;
      ASSERT_TRUE(name);
      EXPECT_EQ(name->text(), "[[]ff0000]Rex") << "the card's name escaped too";
      EXPECT_EQ(name->printedText(), "[ff0000]Rex");
    }
    engine::destroy(lobby->gameObject());
    engine.step(0);
  }
}

// The first case has no deck and a link that fails, the second a deck and a link that is made.
// Without a deck the data says "none" and the prefix is empty, so no sentence goes out with a gap
// in it.
TEST_F(Lobbies, AnInviteCarriesTheRoomAndDeckAndTheGearGoesWhateverTheLinksAnswer) {
  struct Case {
    const char* deck;
    bool whatsApp, made;
    const char* sentDeck;
    const char* prefix;
  };
  InviteLinks links;
  quenbrook::QBReferralManager::SetInstance(&links);
  profiles->MyProfileData.Name = "Me";
  profiles->MyProfileData.ID = "me";
  for (const Case& c : {Case{"", false, false, "none", ""},
                        Case{"Animals", true, true, "Animals", "Let's play Animals in Bekora on Quenbrook!"}}) {
    SCOPED_TRACE(c.sentDeck);
    links.sent.clear();
    links.made = c.made;
    AdminsRoom(2, c.deck);
    Handle<PlayFriendsLobbyScreen> lobby = MakeFriends();
    Show(*lobby);
    (c.whatsApp ? lobby->_WAShareBtn : lobby->_IShareBtn)->getComponent<engine::ui::Button>()->click();
    ASSERT_EQ(links.sent.size(), 1u);
    const InviteLinks::Sent& sent = links.sent[0];
    EXPECT_EQ(sent.roomCode, "AB12");
    EXPECT_EQ(sent.roomDetails, "AB12");
    // Only the WhatsApp key names a target package; the general share key leaves it empty.
    EXPECT_EQ(sent.package, c.whatsApp ? "com.whatsapp" : "");
    EXPECT_EQ(sent.prefix, c.prefix);
    ASSERT_TRUE(sent.data);
    const vintor::JsonValue* deck = sent.data->find("{deck}");
    ASSERT_TRUE(deck && deck->isString());
    EXPECT_EQ(deck->asString(), c.sentDeck);
    // The written JSON keeps its quotes, so this checks that the value is a string as well as what
    // it says.
    EXPECT_EQ(vintor::WriteJson(*sent.data->find("InviteType")), "\"PWF_INVITE\"");
    EXPECT_EQ(vintor::WriteJson(*sent.data->find("{player}")), "\"Me\"");
    EXPECT_FALSE(hub->_LoadingGearScreen->gameObject().activeSelf()) << "the gear goes, link made or not";
    engine::destroy(lobby->gameObject());
    engine.step(0);
  }
}

TEST_F(Lobbies, TheAdminsDeckChoiceShowsTheDeckClosesTheChooserAndLogsTheFunnelStepOnce) {
  AdminsRoom(2, "");
  Join("me", "Me");
  Handle<PlayFriendsLobbyScreen> lobby = MakeFriends();
  // FriendsLobby leaves the chooser empty, so it is added here, before the show that has to open
  // it for an admin without a deck.
  lobby->_TopicSelection = GameObject::create("Topics", lobby->gameObject())->addComponent<GenericScreen>();
  Show(*lobby);
  EXPECT_TRUE(lobby->_TopicSelection->gameObject().activeSelf()) << "the admin chooses first";
  EXPECT_FALSE(lobby->_BackKey.Button->gameObject().activeSelf());
  EXPECT_EQ(lobby->_CurrentDeckLabel->text(), "Select a deck");
  // The chooser has the screen to itself: none of the lobby's widgets shows under it.
  const std::vector<Handle<GameObject>> widgets = {engine::handleOf(lobby->_RoomCodeLabel->gameObject()), lobby->_WAShareBtn, lobby->_IShareBtn,
                                                   engine::handleOf(lobby->_Roster._ProfileContainer->gameObject()),
                                                   engine::handleOf(lobby->_StartGameKey.Button->gameObject())};
  for (const Handle<GameObject>& widget : widgets) EXPECT_FALSE(widget->activeSelf()) << widget->name();
  DeckData deck;
  deck.Name = "Space";
  lobby->ChooseDeck(deck);
  EXPECT_FALSE(lobby->_TopicSelection->gameObject().activeSelf());
  EXPECT_TRUE(lobby->_BackKey.Button->gameObject().activeSelf());
  for (const Handle<GameObject>& widget : widgets) EXPECT_TRUE(widget->activeSelf()) << widget->name() << " back with the choice";
  // Closing the chooser brings back only what opening it had hidden. The card template was
  // inactive already, and showing it would put an empty player on the screen.
  EXPECT_FALSE(lobby->_Roster._ProfileTemplate->activeSelf()) << "what was hidden before stays so";
  EXPECT_EQ(lobby->_CurrentDeckLabel->text(), "Space");
  EXPECT_EQ(game->pMultiplayerCategory, "Space");
  EXPECT_TRUE(PlayerProfile::start_04_tap_on_category);
  // The room's own deck, as another admin's echo brings it.
  deck.Name = "Oceans";
  // Comes through the event and not through ChooseDeck, so the label must follow the room's deck
  // as well as this player's own choice.
  RoomDataManager::OnDeckUpdated.raise(deck);
  EXPECT_EQ(lobby->_CurrentDeckLabel->text(), "Oceans");
  lobby->_CurrentDeckKey.Button->click();
  EXPECT_TRUE(lobby->_TopicSelection->gameObject().activeSelf());
  EXPECT_FALSE(lobby->_RoomCodeLabel->gameObject().activeSelf());
  // With the chooser open, back closes only the chooser, and the lobby's widgets return without a
  // new choice.
  lobby->OnBack();
  EXPECT_FALSE(lobby->_TopicSelection->gameObject().activeSelf());
  EXPECT_TRUE(lobby->_BackKey.Button->gameObject().activeSelf());
  EXPECT_TRUE(lobby->_RoomCodeLabel->gameObject().activeSelf());
}

// The friends lobby of a room on the zone-and-room stand-in in process: its admin is this

}  // namespace
}  // namespace jollivo::bekora
