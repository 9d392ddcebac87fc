// The quiz's room lifecycle against the zone-and-room stand-in in process: create, join and
// leave, the alerts of a refused join, a running game kept across a dropped link, the return
// from the background and the admin's exit; whole games, one played again from the seed. The
// stand-ins' clock is held, so the match script moves only where the test takes it on; the away
// time is the device's clock, jumped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/QBPlayerClient.h"
#include "devserver/api/PlayerStore.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/lifecycle_support.h"
#include "sdk/zoneroom/Wire.h"

namespace jollivo::bekora {
namespace {

using S = SFSGameState;
using devserver::quiz::QuizGame;
using testing::RoomLifecycle;
using testing::Scripted;

// Ready() is never called here, so the room side has no link to send on. Nothing is pumped between
// a request and its checks, so the callback has to run inside the request call itself; an answer
// given a frame later would fail.
TEST_F(RoomLifecycle, WithoutAReadyLinkTheThreeRequestsAnswerInternetAndSendNothing) {
  using Request = void (*)(RoomDataManager&, RoomDataManager::JoinCallback);
  // The lambdas capture nothing, which lets them convert to the plain function pointer Request.
  // Each name is the command the answer must carry, so JoinRandomRoom has to answer as
  // STRANGER_MODE.
  const std::vector<std::pair<std::string, Request>> requests = {
      {"CREATE_ROOM", [](RoomDataManager& r, RoomDataManager::JoinCallback c) { r.CreateRoom(std::move(c)); }},
      {"STRANGER_MODE", [](RoomDataManager& r, RoomDataManager::JoinCallback c) { r.JoinRandomRoom(std::move(c)); }},
      {"JOIN_ROOM", [](RoomDataManager& r, RoomDataManager::JoinCallback c) { r.JoinRoom("ABCD", std::move(c)); }}};
  for (const auto& [command, request] : requests) {
    Answer answer;
    request(*room, Into(answer));
    EXPECT_TRUE(answer.done && !answer.ok && !answer.info) << command;
    EXPECT_EQ(answer.command, command);
    EXPECT_EQ(answer.error, "Internet");
  }
  // Checked once after the three requests: a request that answered "Internet" but still reached
  // the server would show up here.
  EXPECT_TRUE(Received("extension").empty());
}

// Three stages on one link: a room really created, a join whose reply the test writes itself to
// fix its times, and joins the server is told to refuse. Later stages start from what the earlier
// ones left in the room manager.
TEST_F(RoomLifecycle, ARoomsReplyGivesItsInfoInSecondsAndARefusalAlertsOnlyWhenAsked) {
  Ready();
  Answer created;
  room->CreateRoom(Into(created));
  ASSERT_TRUE(Pump([&] { return created.done; }));
  ASSERT_TRUE(created.ok) << created.error;
  EXPECT_EQ(created.info->Code.size(), size_t(CreatedRoom::ROOM_CODE_LENGTH));
  EXPECT_EQ(room->pCurrentRoomCode(), created.info->Code);
  EXPECT_TRUE(room->pHasCreatedRoom);
  EXPECT_EQ(room->pGameState, S::WAITING_FOR_MIN_PLAYERS) << "the full read of the room joined";
  EXPECT_TRUE(room->pIsMMOGameRunning) << "a lobby state of a game room counts as running";

  // The reply's milliseconds as the server times a state: 30 s in all, 12.5 s gone. The
  // stand-in's own answer is held back, and this one stands in for it.
  zones->omitNextReplies("extension:JOIN_ROOM");
  Answer joined;
  room->JoinRoom("WXYZ", Into(joined));
  // The hand-made reply is pushed after the server has the request. Sent earlier, it could arrive
  // before the join it is meant to answer.
  ASSERT_TRUE(Pump([&] { return Asked("JOIN_ROOM") == 1; }));
  ASSERT_TRUE(zones->pushExtension(QuizGame::kZone, me, "JOIN_ROOM",
                                   Payload().putBool("success", true).putObject("result", Payload()
                                       .putUtfString("roomCode", "WXYZ").putInt("roomId", 7)
                                       .putInt("totalWaitTime", 30000).putInt("waitTimeCompleted", 12500))));
  ASSERT_TRUE(Pump([&] { return joined.done; }));
  // The wire carries whole milliseconds and CreatedRoom holds float seconds: 30000 becomes 30.0
  // and 12500 becomes 12.5, so 17.5 s of the state would be left.
  EXPECT_FLOAT_EQ(joined.info->TotalTime, 30.0f);
  EXPECT_FLOAT_EQ(joined.info->ElapsedTime, 12.5f);

  struct Case {
    int32_t error;
    bool showError;
    std::vector<std::string> alerts;
    std::string name;
  };
  // Error 203 comes twice to separate the two effects of a refusal: its name reaches the callback
  // both times, while the alert is raised just when pShowJoinError is set. The expected strings
  // are alerts as the fixture logs them, by number.
  for (const Case& c : std::vector<Case>{{203, true, {"8 forced"}, "ROOM_GAME_STARTED"},
                                         {203, false, {}, "ROOM_GAME_STARTED"},
                                         {201, true, {"9 forced"}, "ROOM_DOES_NOT_EXIT"},
                                         {202, true, {"4 forced"}, "ROOM_FULL"}}) {
    // The log gathers over the whole test, so without this the alert of one case would be counted
    // in the next.
    heardAlerts.clear();
    room->pShowJoinError = c.showError;
    quiz->failNext("JOIN_ROOM", c.error);
    Answer refused;
    room->JoinRoom("QQQQ", Into(refused));
    ASSERT_TRUE(Pump([&] { return refused.done; }));
    // A refusal must also leave no room info in the manager, so nothing later can take an earlier
    // reply's room for the current one.
    EXPECT_FALSE(refused.ok || refused.info || room->pCreatedRoomInfo) << c.error;
    EXPECT_EQ(refused.error, c.name);
    EXPECT_EQ(heardAlerts, c.alerts) << c.error << (c.showError ? " shown" : " not shown");
  }
}

// The first half runs without Ready(), with a round state set by hand, so the reset to NONE can
// come from LeaveRoom alone and not from any message of the server. The second half leaves a real
// room and gets its answer over the link.
TEST_F(RoomLifecycle, LeavingWithoutALinkAnswersFalseAtOnceAndStillResetsTheRoom) {
  room->pGameState = S::QUESTION_START;
  std::vector<bool> left;
  room->LeaveRoom([&](bool ok) { left.push_back(ok); }, false, false);
  EXPECT_EQ(left, std::vector<bool>{false});
  EXPECT_EQ(room->pGameState, S::NONE);

  Ready();
  Strangers(S::READY_TO_START);
  ThemeManager::Instance();  // the room's theme, as its lobby selected it
  // The theme is checked before any pumping, so it must be dropped during the call and not when
  // the server answers. The Instance() call above makes sure there is one to drop.
  room->LeaveRoom([&](bool ok) { left.push_back(ok); }, false, true);
  EXPECT_FALSE(ThemeManager::Exists()) << "the next game, a solo one too, draws its theme anew";
  // The vector still holds the false of the first half, so size 2 means the second answer has
  // come, and back() is that answer.
  ASSERT_TRUE(Pump([&] { return left.size() == 2; }));
  EXPECT_TRUE(left.back());
  EXPECT_FALSE(quiz->roomOf(me)) << "the server let the player go";
}

// The quit pop-up's Yes in a strangers' lobby, the server's answer to LEAVE_GAME held back and
// let in after `replyAfter` seconds of the game's clock: one change to Yes's screen, and the
// room's connection stopped, whichever of the reply and the 1.5-s timer comes first.
class QuitOnline : public RoomLifecycle {
 protected:
  // Leaves the lobby through the button, waits until the server has LEAVE_GAME, lets `replyAfter`
  // seconds pass and then pushes the answer by hand. On return both the reply and the timer have
  // had their chance, so a second screen change would already be in screenChanges.
  void Quit(double replyAfter) {
    Ready();
    Strangers(S::READY_TO_START);
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Quit");
    object->setActive(false);  // opened once it is set up
    quit = object->addComponent<PauseMenuScreen>();
    home = engine::GameObject::create("Home")->addComponent<GenericScreen>();
    quit->_QuitYevoButton = {engine::GameObject::create("Yes", *object)->addComponent<engine::ui::Button>(), home, {}};
    quit->_RoomManager = room;
    object->setActive(true);
    // A frame of zero length lets the screen just made active come up before the click, without
    // moving the game's clock.
    engine.step(0);
    zones->omitNextReplies("extension:LEAVE_GAME");
    // Cleared right before the click, so that changes made while joining the room or opening the
    // pop-up don't count.
    screenChanges.clear();
    quit->_QuitYevoButton.Button->click();
    ASSERT_TRUE(Pump([&] { return Asked("LEAVE_GAME") == 1; }));
    // Measured from when the request is seen at the server, not from the click. The pop-up's own
    // wait began no later than this, so `reply` never overstates how long it has waited.
    const double leftAt = engine::Time::time();
    Advance(replyAfter);
    reply = engine::Time::time() - leftAt;
    ASSERT_TRUE(zones->pushExtension(QuizGame::kZone, me, "LEAVE_GAME", Payload().putBool("success", true)));
    // The condition never holds, so this pumps for the full 300 ms; its false result is expected
    // and ignored.
    Pump([&] { return false; }, std::chrono::milliseconds(300));  // the reply, if it was still awaited, lands
    // Takes the clock past the 1.5-s timer in the early case too: 0.5 s and 2 s make 2.5 s, so a
    // timer left running would have fired by now.
    Advance(2);
  }
  engine::Handle<PauseMenuScreen> quit;
  engine::Handle<GenericScreen> home;
  double reply = 0;
};

TEST_F(QuitOnline, AReplyBeforeTheTimerMakesTheOneChange) {
  Quit(0.5);
  // Comparing the whole vector rules out both a missing change and a second one to the same
  // screen.
  EXPECT_EQ(screenChanges, std::vector<GenericScreen*>{&*home});
  EXPECT_FALSE(quit->gameObject().activeSelf());
  EXPECT_FALSE(room->pIsMMOGameRunning);
}

TEST_F(QuitOnline, TheTimerMakesTheOneChangeWhenTheReplyComesLater) {
  Quit(1.7);
  // Proves the case is the one meant: with 1.7 s asked for, the reply must really have come after
  // the timer's wait, or the test would repeat the early one.
  EXPECT_GT(reply, PauseMenuScreen::kLeaveWait);
  EXPECT_EQ(screenChanges, std::vector<GenericScreen*>{&*home});
  EXPECT_FALSE(quit->gameObject().activeSelf());
  EXPECT_FALSE(room->pIsMMOGameRunning);
}

// One long run whose counts build on each other: two trips from a strangers' lobby, four from a
// round with the server's reply held back, one with the reply let in, and one too long to come
// back from. hub->homes is not reset, so it goes 0, 1, 1, 2.
TEST_F(RoomLifecycle, BackFromTheBackgroundAnOnlineLobbyIsLeftAndARoundIsJoinedBackOrGivenUp) {
  Ready();
  Strangers(S::READY_TO_START);
  Away(20);
  EXPECT_EQ(heardAlerts, std::vector<std::string>{"7"}) << "a strangers' lobby went on without the player";
  EXPECT_EQ(hub->homes, 0);
  EXPECT_FALSE(room->mOnlineTimeBeforeLeft);
  Away(30);
  EXPECT_EQ(hub->homes, 1) << "at 30 s or more, home";
  EXPECT_EQ(heardAlerts.size(), 1u);
  EXPECT_FALSE(room->pCurrentRoom) << "home: the room is left";

  heardAlerts.clear();
  Strangers(S::QUESTION_START);
  struct Case {
    int64_t away;
    bool overlay;
  };
  // The cases lie on both sides of two limits: 10 s away shows no overlay and 15 s does, and 300 s
  // still joins back where 301 s, at the end of the test, goes home.
  for (const Case& c : std::vector<Case>{{5, false}, {10, false}, {15, true}, {300, true}}) {
    zones->omitNextReplies("extension:RECONNECT_INFO");
    // The count grows with each trip, so the request of this trip is found as one more than before
    // it.
    const size_t asked = Asked("RECONNECT_INFO");
    Away(c.away);
    ASSERT_TRUE(Pump([&] { return Asked("RECONNECT_INFO") == asked + 1; }));
    EXPECT_EQ(room->pIsOverlayShown, c.overlay) << c.away << " s away";
    if (c.overlay) {
      EXPECT_EQ(room->pOverlayLabel, "joining back");
    }
    EXPECT_EQ(hub->homes, 1) << "up to 300 s away the round is joined back";
  }
  // Still unanswered, the return has not been re-synced: the state moves on unapplied.
  RunTo(S::QUESTION_END);
  // RunTo has waited until this client's copy of the room holds QUESTION_END, so the old state
  // here means the update was received and kept from being applied, not that it was late.
  EXPECT_EQ(room->pGameState, S::QUESTION_START);
  std::vector<std::optional<bool>> isbg;
  for (const devserver::WireEntry& entry : Received("setUserVariables"))
    if (const Payload* vars = entry.params.getObject("vars")) isbg.push_back(vars->getBool("ISBG"));
  // One write for each of the two lobby trips, true with no false after it, then a true and false
  // pair for each of the four round trips: 2 + 8 = 10. A write without ISBG would appear as an
  // empty optional and fail the comparison.
  EXPECT_EQ(isbg, (std::vector<std::optional<bool>>{true, true, true, false, true, false, true, false, true, false}))
      << "away at each trip; back again only where the round is joined back";

  // Answered: the round's screen, shown at once without its entry, is brought to the state.
  screenChanges.clear();
  // No reply is held back this time, so RECONNECT_INFO is answered and the screen goes straight to
  // QUESTION_END, the state that was held unapplied above.
  Away(5);
  ASSERT_TRUE(Pump([&] { return !screen->shown.empty(); }));
  EXPECT_EQ(room->pGameState, S::QUESTION_END);
  EXPECT_EQ(screen->shown, std::vector<S>{S::QUESTION_END});
  EXPECT_EQ(screenChanges, std::vector<GenericScreen*>{&*screen});
  EXPECT_EQ(screen->pSkipAnimation, true);
  EXPECT_EQ(screen->pOverridenShowFill, false);
  EXPECT_FALSE(room->mOnlineTimeBeforeLeft);
  EXPECT_EQ(room->mLastGameState, S::NONE);

  Away(301);
  EXPECT_EQ(hub->homes, 2);
  EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);
}

// 40 s is beyond the 30 s that sends a player home from a strangers' lobby, so staying here shows
// that a friends lobby follows another rule.
TEST_F(RoomLifecycle, AFriendsLobbyWaitsForItsPlayerBackFromTheBackground) {
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  Ready();
  Answer created;
  room->CreateRoom(Into(created));
  // The reply to CREATE_ROOM and the room's state are waited for together, since the callback may
  // run before the state is applied.
  ASSERT_TRUE(Pump([&] { return created.done && room->pGameState == S::WAITING_FOR_MIN_PLAYERS; }));
  std::vector<S> updated;
  common::HubSubscription<const CreatedRoom&> updates;
  updates.Add(RoomDataManager::OnGameStateUpdated, [&](const CreatedRoom& info) { updated.push_back(info.CurrentState); });
  Away(40);
  ASSERT_TRUE(Pump([&] { return !updated.empty(); }));
  EXPECT_EQ(updated, std::vector<S>{S::WAITING_FOR_MIN_PLAYERS}) << "re-synced through RECONNECT_INFO";
  EXPECT_EQ(hub->homes, 0);
  EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);
}

TEST_F(RoomLifecycle, LosingFocusOutsideARunningGameWritesNothing) {
  Ready();
  // Signing in may itself write user variables, so the count is taken after Ready() and compared,
  // not expected to be zero.
  const size_t writes = Received("setUserVariables").size();
  room->OnApplicationFocus(false);
  room->OnApplicationFocus(true);
  Advance(0.1);
  EXPECT_EQ(Received("setUserVariables").size(), writes);
  EXPECT_FALSE(room->mOnlineTimeBeforeLeft);
}

// A server that takes no session back: a dropped link is lost to the client library at once,
// and the room side's own retries open new links.
class LinkLost : public RoomLifecycle {
 protected:
  // The base runs first, so its settings stand and just the resume time is replaced.
  void Configure(devserver::ZoneRoomServerOptions& options, devserver::quiz::QuizSettings& settings) override {
    RoomLifecycle::Configure(options, settings);
    options.resumeMillis = 0;
  }
  // Returns once the overlay is up, so callers find the retry already under way. A failed ASSERT
  // here leaves Drop alone; the calling test goes on.
  void Drop() {
    ASSERT_TRUE(zones->dropClient(QuizGame::kZone, me, false));
    ASSERT_TRUE(Until([&] { return room->pIsOverlayShown; }));
    EXPECT_EQ(room->pOverlayLabel, "Reconnecting");
  }
};

TEST_F(LinkLost, InARoundANewLinkSignsInAsksForTheRoomAndIsBroughtBackToItsStateOnItsScreen) {
  Ready();
  Strangers(S::QUESTION_START);
  const int roomId = room->pCreatedRoomInfo->Id;
  // Ready() and Strangers() have sent commands of their own; this mark lets the test cut them off
  // and compare just what the new link sent.
  const size_t before = Received("extension").size();
  Drop();
  EXPECT_EQ(room->mReconnectAttempt, 1);
  EXPECT_EQ(room->mLastGameState, S::QUESTION_START);
  // An alert ends the wait as well, so a client that gives up fails at once on the checks below
  // instead of running out the time limit.
  ASSERT_TRUE(Until([&] { return !screen->shown.empty() || !heardAlerts.empty(); }));
  std::vector<devserver::WireEntry> sent = Received("extension");
  sent.erase(sent.begin(), sent.begin() + std::ptrdiff_t(before));
  std::vector<std::string> commands;
  for (const devserver::WireEntry& entry : sent) commands.push_back(entry.params.getUtfString("cmd").value_or(""));
  ASSERT_EQ(commands, (std::vector<std::string>{"SET_PLAYER", "RECONNECT"})) << "the new link signs in and asks for the room";
  const Payload* params = sent.back().params.getObject("params");
  ASSERT_TRUE(params);
  EXPECT_EQ(params->getInt("roomId"), roomId);
  // The stand-in kept the place for the player's own session: the room as it is now.
  EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);
  EXPECT_EQ(screen->shown, std::vector<S>{S::QUESTION_START});
  EXPECT_EQ(screen->pSkipAnimation, true);
  EXPECT_EQ(room->pIsOverlayShown ? room->pOverlayLabel : "", "joining back") << "until the room's next state";
  ASSERT_TRUE(room->pCreatedRoomInfo);
  EXPECT_EQ(room->pCreatedRoomInfo->Id, roomId);
  EXPECT_EQ(room->mLastGameState, S::NONE);
  EXPECT_EQ(room->pCurrentRoom ? room->pCurrentRoom->name : "", code);
  EXPECT_TRUE(room->pIsConnected);
  // Still a player of the room: the script goes on with it.
  RunTo(S::QUESTION_SCORES);
  EXPECT_TRUE(room->pIsMMOGameRunning);
  EXPECT_FALSE(room->pIsOverlayShown);
}

// Both cases are refused at the first sign-in after the drop and differ in what the next retries
// find. With a good session the return completes; with an expired one the refusals go on until the
// room side gives up with an alert.
TEST_F(LinkLost, ARefusedSignInNeverAsksForTheRoomAndIsRetriedWithTheSessionAsItIsThen) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    bool back;  // the app's own session is good again by the next retry
  };
  // The lapsed one last: it ends the session the next case would sign in with.
  for (const Case& c : {Case{"a token the backend never issued", [] { quenbrook::QBPlayerClient::SetToken("not-a-session"); }, true},
                        Case{"the player's session expired", [this] { api.player->ExpireSession(me); }, false}}) {
    SCOPED_TRACE(c.name);
    Ready();
    Strangers(S::QUESTION_START);
    // The first case ends with one RECONNECT sent, so the second compares with its own starting
    // count.
    const size_t asked = Asked("RECONNECT");
    c.spoil();
    Drop();
    ASSERT_TRUE(Until([&] { return Count(events::ON_LOGIN_FAILED) == 1; })) << ::testing::PrintToString(heard);
    EXPECT_EQ(Asked("RECONNECT"), asked);
    EXPECT_TRUE(screen->shown.empty());
    // Done in both cases, but it helps just the first: there the token was swapped for a bad one,
    // while in the second the session behind this same token has expired.
    quenbrook::QBPlayerClient::SetToken(token);
    if (c.back) {
      ASSERT_TRUE(Until([&] { return !screen->shown.empty(); })) << "the next retry signs in and asks for the room";
      EXPECT_EQ(screen->shown, std::vector<S>{S::QUESTION_START});
      EXPECT_EQ(Asked("RECONNECT"), asked + 1);
      EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);
    } else {
      // Starts at 2 because the first refusal was heard above. Waiting for one refusal at a time
      // gives each its own time limit, and 50 leaves room to notice a client that goes on past 46.
      for (size_t refused = 2; refused <= 50 && heardAlerts.empty(); ++refused)
        ASSERT_TRUE(Until([&] { return Count(events::ON_LOGIN_FAILED) == refused || !heardAlerts.empty(); })) << refused;
      EXPECT_EQ(heardAlerts, std::vector<std::string>{"6 forced"});
      EXPECT_EQ(Count(events::ON_LOGIN_FAILED), 46u) << "refused as often as failed links are";
      EXPECT_EQ(Asked("RECONNECT"), asked);
    }
    // Ends the retries and the link so that the next case can start with Ready(). `heard` must be
    // emptied too, since Count is compared with absolute numbers.
    room->StopRoomConnection(true, false);
    connector->Disconnects(true);
    screen->shown.clear();
    heard.clear();
  }
}

// Here the link is dropped with the server still willing to resume it, so the same session goes
// on: the state is asked for with RECONNECT_INFO, not with the RECONNECT of a new link.
TEST_F(RoomLifecycle, ARoundDroppedAndResumedIsBroughtBackToItsStateOnItsScreen) {
  Ready();
  Strangers(S::QUESTION_START);
  std::vector<std::string> steps;
  for (const char* name : {events::ON_CONNECTION_RETRY, events::ON_CONNECTION_RESUME})
    connector->AddActionListener("Steps", name, [this, &steps, name](const auto&) {
      // Each step records the overlay at the moment of the event, which shows that "Reconnecting"
      // is already up at the retry and still up when the resume is told.
      steps.push_back(std::string(name) + (room->pIsOverlayShown ? " " + room->pOverlayLabel : ""));
    });
  ASSERT_TRUE(zones->dropClient(QuizGame::kZone, me, true));
  ASSERT_TRUE(Until([&] { return !screen->shown.empty(); }));
  EXPECT_EQ(steps, (std::vector<std::string>{"onConnectionRetry Reconnecting", "onConnectionResume Reconnecting"}));
  EXPECT_EQ(screen->shown, std::vector<S>{S::QUESTION_START});
  EXPECT_EQ(screenChanges, std::vector<GenericScreen*>{&*screen});
  EXPECT_EQ(screen->pSkipAnimation, true);
  EXPECT_EQ(screen->pOverridenShowFill, false);
  EXPECT_EQ(room->pCurrentRoom ? room->pCurrentRoom->name : "", code);
  EXPECT_EQ(Asked("RECONNECT_INFO"), 1u);
  EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);
  // The listeners hold a reference to the local `steps`, so they must go before it does.
  connector->RemoveAllEventListeners("Steps");
}

// The same failure is played in a round and in a lobby. In the round the loop ends at the alert
// after 46 failures; in the lobby it runs through its 50, four past that limit, and still no alert
// may come and the attempt count stays 0.
TEST_F(LinkLost, FailedRetriesCountInARoundAndGiveUpAtTheFortySixthButNeverInALobby) {
  for (S state : {S::QUESTION_START, S::READY_TO_START}) {
    SCOPED_TRACE(int(state));
    Ready();
    Strangers(state);
    heardAlerts.clear();
    // Kept to be put back at the end of the pass; with port 1 still set, the next pass could not
    // connect in Ready().
    const int32_t port = connector->Port;
    connector->Port = 1;  // nothing listens there: every new link fails
    Drop();
    EXPECT_EQ(room->mReconnectAttempt, RoomDataManager::IsInLobby(state) ? 0 : 1) << "counted from 1, in a round only";
    for (size_t failures = 1; failures <= 50 && heardAlerts.empty(); ++failures)
      ASSERT_TRUE(Until([&] { return Count(events::ON_CONNECTION_FAILED) == failures || !heardAlerts.empty(); })) << failures;
    if (RoomDataManager::IsInLobby(state)) {
      EXPECT_TRUE(heardAlerts.empty());
      EXPECT_EQ(room->mReconnectAttempt, 0);
    } else {
      EXPECT_EQ(heardAlerts, std::vector<std::string>{"6 forced"});
      EXPECT_EQ(Count(events::ON_CONNECTION_FAILED), 46u) << "46 retries in all";
      EXPECT_FALSE(room->pIsMMOGameRunning);
    }
    room->StopRoomConnection(true, false);
    connector->Disconnects(true);
    connector->Port = port;
    heard.clear();
  }
}

TEST_F(RoomLifecycle, TheAdminLeavingAFriendsLobbyIsToldButNotInARound) {
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  Ready();
  struct Case {
    S state;
    std::vector<std::string> alerts;
  };
  int n = 0;
  for (const Case& c : std::vector<Case>{{S::ROUND_START, {}}, {S::READY_TO_START, {"2"}}}) {
    SCOPED_TRACE(int(c.state));
    // Another player's friends room, joined by its code.
    std::unique_ptr<sdk::zoneroom::TcpZoneRoomClient> admin = Other("device-admin-" + std::to_string(++n));
    std::map<std::string, Payload> replies;
    admin->addEventListener(sdk::zoneroom::EventType::ExtensionResponse, [&replies](const Connector::Event& evt) {
      if (const Payload* params = evt.object("params")) replies[evt.text("cmd")] = *params;
    });
    // Sends as the admin and waits for the reply. The admin is a second client that Pump doesn't
    // drive, so its events are processed inside the condition. Replies are kept by command, so
    // asking the same command twice in a case would find the old reply at once.
    auto ask = [&](const std::string& command, const Payload& params) {
      admin->sendExtensionRequest(command, params, nullptr);
      return Pump([&] { admin->processEvents(); return replies.contains(command); });
    };
    ASSERT_TRUE(ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Admin"})").putBool("isInvited", false)));
    ASSERT_TRUE(ask("CREATE_ROOM", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1)));
    const Payload* result = replies["CREATE_ROOM"].getObject("result");
    ASSERT_TRUE(result);
    code = result->getUtfString("roomCode").value_or("");
    Answer joined;
    room->JoinRoom(code, Into(joined));
    ASSERT_TRUE(Pump([&] { admin->processEvents(); return joined.done; }));
    ASSERT_TRUE(joined.ok) << joined.error;
    ASSERT_FALSE(room->pAmIAdmin());
    if (c.state == S::ROUND_START) {
      // The admin starts the match by writing GS itself and needs its own joined room for that.
      // MARK_START must reach this player before the script is run on to ROUND_START.
      ASSERT_TRUE(Pump([&] { admin->processEvents(); return admin->lastJoinedRoom() != nullptr; }));
      admin->setRoomVariables(admin->lastJoinedRoom(), Payload().putInt("GS", int32_t(S::MARK_START)));
      ASSERT_TRUE(Pump([&] { admin->processEvents(); return room->pGameState == S::MARK_START; }));
      RunTo(c.state);
    }
    ASSERT_TRUE(Pump([&] { admin->processEvents(); return room->pGameState == c.state; })) << int(room->pGameState);
    heardAlerts.clear();
    // Copied before the admin leaves, as the room's admin can change with the exit.
    const std::string adminId = room->pDeckAdmin;
    ASSERT_TRUE(ask("LEAVE_GAME", Payload()));
    // Waiting for the admin's entry to go means this client has handled the exit. Without it, the
    // round case, which expects no alert, could pass before the news arrived.
    ASSERT_TRUE(Pump([&] { return !profiles->UserDataMap.contains(adminId); })) << "the admin's DISCONNECTED toast";
    EXPECT_EQ(heardAlerts, c.alerts);
    // Frees the player for the next case, which joins another room on the same fixture.
    room->LeaveRoom(nullptr, false, true);
  }
}

TEST_F(RoomLifecycle, AStrangersGameWithTwoBotsAndAnotherPlayerIsPlayedToItsEndThroughADropMidRound) {
  devserver::quiz::QuizSettings settings;
  // The number of ROUND_START states is expected as a plain 3 below; this stops the test early if
  // the default number of rounds is changed.
  ASSERT_EQ(settings.rounds, 3);
  std::vector<S> states;
  common::HubSubscription<S> heardStates;
  heardStates.Add(RoomDataManager::OnGameStateChanged, [&](S state) { states.push_back(state); });
  std::vector<std::string> log;
  PlayStrangersGame(OtherSession("device-other"), log);
  // A failed ASSERT inside PlayStrangersGame returns just from that helper, so the test has to
  // stop itself before reading a half-played game.
  if (HasFatalFailure()) return;
  EXPECT_FALSE(room->pIsMMOGameRunning);
  EXPECT_FALSE(room->GetGameHighlights()) << "no highlights outside a friends game";
  // Every state the server went through from this player's join on reached it, in order.
  std::vector<S> served;
  // The server's log has lines such as "CODE: GS=101 ...". Cutting the prefix leaves the number in
  // front, and stoi stops at the first character that is no digit.
  const std::string prefix = code + ": GS=";
  for (const std::string& line : quiz->stateLog())
    if (line.starts_with(prefix) && line.find("by the admin") == std::string::npos)
      served.push_back(S(std::stoi(line.substr(prefix.size()))));
  // A state entered again (101 at each join) is no change for a client.
  served.erase(std::unique(served.begin(), served.end()), served.end());
  ASSERT_FALSE(states.empty());
  // The room's variables name this player and the bots before its join is told: the full read
  // on the join already finds the room ready.
  EXPECT_EQ(states.front(), S::READY_TO_START) << "the full read of the room this player's join filled";
  const std::vector<S>& changes = states;
  EXPECT_EQ(changes, served);
  EXPECT_EQ(std::ranges::count(changes, S::ROUND_START), 3);
  ASSERT_TRUE(profiles->MyUserData);
  const Payload* users = room->pCurrentRoom->variables.getObject("USER_DATA");
  ASSERT_TRUE(users && users->getObject(me));
  // The default of -1 keeps a missing CRANK from matching a real rank.
  EXPECT_EQ(profiles->MyUserData->pCurrentRank, users->getObject(me)->getInt("CRANK").value_or(-1));
  EXPECT_GE(profiles->MyUserData->pCurrentRank, 1);
}

TEST_F(RoomLifecycle, TheSameSeedPlaysTheSameRoomVariablesToThisPlayer) {
  // Signed in once and used for both games, so the other player is the same in each; a new sign-in
  // could put a different id into the room variables.
  const std::string other = OtherSession("device-other");
  std::vector<std::string> first, second;
  PlayStrangersGame(other, first);
  if (HasFatalFailure()) return;
  // The old link and room are closed before the server is replaced, so that the second game starts
  // from a new sign-in and not from a reconnect.
  room->StopRoomConnection(true, false);
  connector->Disconnects(true);
  StartZones();  // the server restarted from its seed
  heard.clear();
  PlayStrangersGame(other, second);
  if (HasFatalFailure()) return;
  // Two empty or broken-off logs would also be equal, so the length is checked before the
  // comparison means anything.
  EXPECT_GT(first.size(), 30u) << "a whole game's updates";
  // Finds the first place where the logs part, for the failure message; when one log is just the
  // start of the other, that is the shorter one's length.
  const auto differ = std::ranges::mismatch(first, second);
  EXPECT_TRUE(first == second) << first.size() << " and " << second.size() << " updates, the first unlike at "
                               << (differ.in1 - first.begin());
}

// This player is the admin and a scripted friend fills the second place. The admin's writes drive
// the match: a deck and a start for the first round, then a deck and a round start before each of
// the next two.
TEST_F(RoomLifecycle, AFriendsGameOfThreeRoundsIsTheAdminsDecksAndRoundStartsToItsHighlights) {
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  Ready();
  Answer created;
  room->CreateRoom(Into(created));
  ASSERT_TRUE(Pump([&] { return created.done; }));
  ASSERT_TRUE(created.ok);
  code = created.info->Code;
  ASSERT_TRUE(Pump([&] { return room->pAmIAdmin(); }));
  Scripted friendly(Other("device-friend"));
  friendly.Ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Friend"})").putBool("isInvited", true));
  ASSERT_TRUE(Pump([&] { return friendly.Answered("SET_PLAYER"); }));
  friendly.Ask("JOIN_ROOM", Payload().putUtfString("roomCode", code));
  ASSERT_TRUE(Pump([&] { return friendly.Answered("JOIN_ROOM"); }));
  ASSERT_TRUE(Pump([&] { friendly.client->processEvents(); return room->pGameState == S::READY_TO_START; }));

  room->ChangeCurrentDeck("Animals");
  ASSERT_TRUE(Pump([&] { return room->pCurrentdDeckName == "Animals"; }));
  room->StartGame();
  ASSERT_TRUE(Pump([&] { return room->pCurrentRoom->variables.getInt("GS") == int32_t(S::MARK_START); })) << "the server's echo";
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    // Rounds 1 and 2 stop where the admin must choose a deck; the third has no selection after it
    // and runs to GAME_END.
    RunTo(round < 3 ? S::ROUND_DECK_SELECTION : S::GAME_END);
    EXPECT_EQ(room->pRoundNumber, round);
    if (round == 3) break;
    room->ChangeCurrentDeck("Animals");
    room->StartRound();
    // The room has to leave ROUND_DECK_SELECTION before the next pass: the second round is run to
    // that same state, and RunTo could take the old one for its arrival.
    ASSERT_TRUE(Pump([&] { friendly.client->processEvents(); return room->pGameState != S::ROUND_DECK_SELECTION; }))
        << "the admin's deck and round start take the room on";
  }
  ASSERT_TRUE(Pump([&] { return room->pGameState == S::GAME_END; }));
  const std::vector<GameHighlight>* highlights = room->GetGameHighlights();
  ASSERT_TRUE(highlights);
  EXPECT_FALSE(highlights->empty()) << "the server's GHIGHS";
  room->SetAllProfileCache();
  // One profile each for the admin and the friend; this room has no bots.
  EXPECT_EQ(room->pCachedProfiles.size(), 2u);
  room->ClearHighlightsandCachedProfileData();
  EXPECT_TRUE(room->pGameHighlights.empty() && room->pCachedProfiles.empty());
}

// The reachability check belongs to a running game. With the network gone, 4.5 s before any game
// change nothing, while 4.1 s in a round, just over the four, are enough to lose the link.
TEST_F(RoomLifecycle, WithoutTheInternetARunningGameFindsItsLinkLostWithinFourSeconds) {
  Ready();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Advance(4.5);
  EXPECT_TRUE(room->pIsConnected) << "no check outside a running game";
  Strangers(S::QUESTION_START);
  Advance(4.1);
  EXPECT_FALSE(room->pIsConnected);
  EXPECT_EQ(room->mLastGameState, S::QUESTION_START) << "kept for the return";
  ASSERT_TRUE(Until([&] { return room->pIsOverlayShown; }));
  EXPECT_EQ(room->pOverlayLabel, "Reconnecting");
}

}  // namespace
}  // namespace jollivo::bekora
