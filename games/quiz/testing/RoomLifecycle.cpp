// The room lifecycle fixture's set-up and steps, compiled once for the tests that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "devserver/ServerClock.h"
#include "engine/Application.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/tests/lifecycle_support.h"
#include "sdk/zoneroom/Wire.h"

namespace jollivo::bekora::testing {

using devserver::quiz::QuizGame;

// Drives a real client through a room's life against the local game server, with time under the
// test's control. Configure puts the server on a manual clock and asks for two stranger bots, and
// TearDown returns it to the system clock. A test calls Ready to connect, Strangers to join a room
// and remember its code, and RunTo to move that room from state to state. PlayStrangersGame chains
// these into a whole game with a second player and a dropped connection.
void RoomLifecycle::Configure(devserver::ZoneRoomServerOptions&, devserver::quiz::QuizSettings& settings) {
  devserver::ServerClock::setManual(0, engine::ManualClock::kDefaultUtcMillis);
  settings.strangerBots = 2;
}

void RoomLifecycle::SetUp() {
  ConnectorWorld::SetUp();
  room->resetsToo = true;
  profiles = connector->gameObject().addComponent<ProfileManager>();
  profiles->RoomManager = room;
  game = engine::GameObject::create("Game")->addComponent<Game>();
  hub = engine::GameObject::create("Hub")->addComponent<HomeHub>();
  screen = engine::GameObject::create("RoundScreen")->addComponent<StateScreen>();
  room->_GameStateScreenMap = {{{S::ROUND_START, S::QUESTION_START, S::QUESTION_END}, screen, RoundMode::None}};
  // Lets the new components start before the game's mode is set below.
  engine.step(0);
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  alerts.Add(BKActionManager::Controls::OnGameAlert, [this](AlertType alert, bool forced) {
    heardAlerts.push_back(std::to_string(int(alert)) + (forced ? " forced" : ""));
  });
  // Addresses are kept here, not names, so entries are meant for comparing with a known screen
  // while that screen lives.
  screens.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& shown) { screenChanges.push_back(&shown); });
}

void RoomLifecycle::TearDown() {
  alerts.Remove();
  screens.Remove();
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  for (engine::Handle<engine::Behaviour> part : {engine::Handle<engine::Behaviour>(game), engine::Handle<engine::Behaviour>(hub),
                                                 engine::Handle<engine::Behaviour>(screen)})
    if (part) engine::destroy(part->gameObject());
  ConnectorWorld::TearDown();
  // The clock is switched back after the world is down, so the server runs on manual time until
  // its end.
  devserver::ServerClock::useSystem();
}

void RoomLifecycle::Ready() {
  connector->Connect();
  ASSERT_TRUE(Await(events::ON_SFS_READY)) << ::testing::PrintToString(heard);
}

size_t RoomLifecycle::Asked(const std::string& command) const { return size_t(std::ranges::count(Commands(), command)); }

// The callback writes through a reference, so the Answer must outlive the request. `done` marks
// that a reply came at all, whether or not it succeeded, and the room is copied because the reply
// may carry none.
RoomDataManager::JoinCallback RoomLifecycle::Into(Answer& answer) {
  return [&answer](bool ok, const std::string& command, const CreatedRoom* info, const std::string& error) {
    answer = {true, ok, command, error, info ? std::optional(*info) : std::nullopt};
  };
}

// Needs a connected client, so Ready comes first. The code must be stored before RunTo, which uses
// it to find the room on the server.
void RoomLifecycle::Strangers(S state) {
  Answer joined;
  room->JoinRandomRoom(Into(joined));
  ASSERT_TRUE(Pump([&] { return joined.done; }));
  ASSERT_TRUE(joined.ok) << joined.error;
  code = joined.info->Code;
  RunTo(state);
}

// Works in two steps: the server is moved to the state, then the client is pumped until its own
// copy of the room variable "GS" says the same. On a timeout the server's state is printed, which
// shows whether the server or the client fell behind.
void RoomLifecycle::RunTo(S state) {
  ASSERT_TRUE(zones->callGame(QuizGame::kZone, [&](devserver::ZoneGame&, devserver::ZoneApi& api) {
    quiz->runTo(api, code, int32_t(state));
  }));
  ASSERT_TRUE(Pump([&] { return room->pCurrentRoom && room->pCurrentRoom->variables.getInt("GS") == int32_t(state); }))
      << quiz->stateOf(code);
}

// Moves time on by a sixtieth of a second before each check, so 60 checks make one second. Use it
// instead of a plain Pump when the awaited thing hangs on a timer.
bool RoomLifecycle::Until(const std::function<bool()>& done) {
  return Pump([&] {
    Advance(1.0 / 60);
    return done();
  });
}

std::vector<std::string> RoomLifecycle::Commands() const {
  std::vector<std::string> sent;
  // A request without a command still gets an entry, so the list keeps one element per request
  // received.
  for (const devserver::WireEntry& entry : Received("extension")) sent.push_back(entry.params.getUtfString("cmd").value_or(""));
  return sent;
}

// Plays a spell in the background: focus is lost, the clock jumps and focus returns. Away(90) adds
// 90,000 milliseconds in one go, with no frames run in between.
void RoomLifecycle::Away(int64_t seconds) {
  room->OnApplicationFocus(false);
  clock.setUtcMillis(clock.utcMillis() + seconds * 1000);
  room->OnApplicationFocus(true);
  Advance(0.05);  // the state check's short wait
}

void RoomLifecycle::PlayStrangersGame(const std::string& otherSession, std::vector<std::string>& log) {
  common::HubSubscription<const std::vector<std::string>&> updates;
  updates.Add(RoomDataManager::OnRoomVarUpdated, [this, &log](const std::vector<std::string>& changed) {
    // Each update is logged as one encoded object holding just the changed variables. A name the
    // room no longer has is left out, so an entry can have fewer fields than the update had names.
    Payload seen;
    for (const std::string& name : changed)
      if (const sdk::zoneroom::PayloadValue* value = room->pCurrentRoom ? room->pCurrentRoom->variables.find(name) : nullptr)
        seen.put(name, *value);
    log.push_back(sdk::zoneroom::encodeObject(seen));
  });
  Ready();
  Scripted other(SignedIn(otherSession));
  // The second player sends its profile and waits for the answer before either player asks for a
  // room.
  other.Ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Other"})").putBool("isInvited", false));
  ASSERT_TRUE(Pump([&] { return other.Answered("SET_PLAYER"); }));

  Strangers(S::READY_TO_START);
  other.Ask("STRANGER_MODE", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1));
  ASSERT_TRUE(Pump([&] { return other.Answered("STRANGER_MODE"); }));
  ASSERT_TRUE(Pump([&] {
    // The second client is pumped by hand inside the wait, since its events have to be handled
    // while this player's side is waiting. One player, the other and two bots make the four users.
    other.client->processEvents();
    const Payload* users = room->pCurrentRoom ? room->pCurrentRoom->variables.getObject("USER_DATA") : nullptr;
    return users && users->size() == 4;
  })) << "this player, the other and the server's two bots";
  RunTo(S::QUESTION_START);
  EXPECT_EQ(room->pRoundNumber, 1);
  EXPECT_FALSE(room->pCurrentQuestion.empty());

  // Dropped in round 2 and taken back: brought to the state the room is in meanwhile.
  RunTo(S::MARK_ROUND_START);
  RunTo(S::QUESTION_START);
  ASSERT_EQ(room->pRoundNumber, 2);
  // Clears what the earlier rounds showed, so the checks below see only what the reconnection
  // brings up.
  screen->shown.clear();
  ASSERT_TRUE(zones->dropClient(QuizGame::kZone, me, true));
  // Until rather than Pump, so that game time passes while the connection is taken back.
  ASSERT_TRUE(Until([&] { return !screen->shown.empty(); }));
  // Exactly one entry is expected: the question state is shown once, with no replay of the states
  // before it.
  EXPECT_EQ(screen->shown, std::vector<S>{S::QUESTION_START});
  EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);

  RunTo(S::GAME_END);
  ASSERT_TRUE(Pump([&] { other.client->processEvents(); return room->pGameState == S::GAME_END; }));
}

}  // namespace jollivo::bekora::testing
