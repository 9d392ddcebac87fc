#pragma once
// The quiz's room lifecycle against the zone-and-room stand-in in process, as its tests share
// it: the connector's world with the room's profiles, a game, a hub that only counts its ways
// home and a screen of the room's states, and the steps that take the room's script on. The
// stand-ins' clock is held, so the match script moves only where the test takes it on; the away
// time is the device's clock, jumped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ServerClock.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/facade_support.h"
#include "sdk/zoneroom/Wire.h"
#include "base/chat/QBLobbyDetails.h"
#include "framework/JsonText.h"
#include "framework/UtilTime.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora::testing {

// The hub as the room side reaches it: the screen shown and the ways home it was sent; it
// starts nothing of its own.
struct HomeHub : GameUIManager {
  // Up as the hub, without its handlers or its start.
  void Awake() override { RegisterInstance(); }
  void Start() override {}
  void GoToHome(bool, AlertType) override { ++homes; }
  void LeaveJollivoGame(bool, bool, const std::string&) override {}  // no shell in these tests
  int homes = 0;
};

// A screen of the room's states: what it was brought to.
struct StateScreen : GenericScreen {
  void UpdateMMOScreen(const CreatedRoom& info) override { shown.push_back(info.CurrentState); }
  std::vector<SFSGameState> shown;
};

class RoomLifecycle : public ConnectorWorld {
 protected:
  void Configure(devserver::ZoneRoomServerOptions&, devserver::quiz::QuizSettings& settings) override {
    devserver::ServerClock::setManual(0, engine::ManualClock::kDefaultUtcMillis);
    settings.strangerBots = 2;
  }
  void SetUp() override {
    ConnectorWorld::SetUp();
    room->resetsToo = true;
    profiles = connector->gameObject().addComponent<ProfileManager>();
    profiles->RoomManager = room;
    game = engine::GameObject::create("Game")->addComponent<Game>();
    hub = engine::GameObject::create("Hub")->addComponent<HomeHub>();
    screen = engine::GameObject::create("RoundScreen")->addComponent<StateScreen>();
    room->_GameStateScreenMap = {{{SFSGameState::ROUND_START, SFSGameState::QUESTION_START, SFSGameState::QUESTION_END}, screen, RoundMode::None}};
    engine.step(0);
    game->pIsSinglePlayer = false;
    game->pCurrentRoundMode = RoundMode::PlayOnline;
    alerts.Add(BKActionManager::Controls::OnGameAlert, [this](AlertType alert, bool forced) {
      heardAlerts.push_back(std::to_string(int(alert)) + (forced ? " forced" : ""));
    });
    screens.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& shown) { screenChanges.push_back(&shown); });
  }
  void TearDown() override {
    alerts.Remove();
    screens.Remove();
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    for (engine::Handle<engine::Behaviour> part : {engine::Handle<engine::Behaviour>(game), engine::Handle<engine::Behaviour>(hub),
                                                   engine::Handle<engine::Behaviour>(screen)})
      if (part) engine::destroy(part->gameObject());
    ConnectorWorld::TearDown();
    devserver::ServerClock::useSystem();
  }

  void Ready() {
    connector->Connect();
    ASSERT_TRUE(Await(events::ON_SFS_READY)) << ::testing::PrintToString(heard);
  }
  size_t Asked(const std::string& command) const { return size_t(std::ranges::count(Commands(), command)); }
  struct Answer {
    bool done = false, ok = false;
    std::string command, error;
    std::optional<CreatedRoom> info;
  };
  RoomDataManager::JoinCallback Into(Answer& answer) {
    return [&answer](bool ok, const std::string& command, const CreatedRoom* info, const std::string& error) {
      answer = {true, ok, command, error, info ? std::optional(*info) : std::nullopt};
    };
  }
  // A strangers' room with the server's two bots, in its state `state`.
  void Strangers(SFSGameState state) {
    Answer joined;
    room->JoinRandomRoom(Into(joined));
    ASSERT_TRUE(Pump([&] { return joined.done; }));
    ASSERT_TRUE(joined.ok) << joined.error;
    code = joined.info->Code;
    RunTo(state);
  }
  // The script taken on to `state`, until this client's copy of the room holds it.
  void RunTo(SFSGameState state) {
    ASSERT_TRUE(zones->callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame&, devserver::ZoneApi& api) {
      quiz->runTo(api, code, int32_t(state));
    }));
    ASSERT_TRUE(Pump([&] { return room->pCurrentRoom && room->pCurrentRoom->variables.getInt("GS") == int32_t(state); }))
        << quiz->stateOf(code);
  }
  // Frames of 1/60 s, with the network's replies let in, until `done` holds (10 s real at most).
  bool Until(const std::function<bool()>& done) {
    return Pump([&] {
      Advance(1.0 / 60);
      return done();
    });
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> sent;
    for (const devserver::WireEntry& entry : Received("extension")) sent.push_back(entry.params.getUtfString("cmd").value_or(""));
    return sent;
  }
  // The app in the background for `seconds` of the device's clock, then in front again.
  void Away(int64_t seconds) {
    room->OnApplicationFocus(false);
    clock.setUtcMillis(clock.utcMillis() + seconds * 1000);
    room->OnApplicationFocus(true);
    Advance(0.05);  // the state check's short wait
  }

  // A strangers game from this player's join to its end, with the server's two bots and
  // another player signed in with `otherSession`, this player dropped in round 2 and resumed;
  // `log` gets each room-variable update this player's mirror took, its changed variables as
  // they then stood, in order.
  void PlayStrangersGame(const std::string& otherSession, std::vector<std::string>& log) {
    common::HubSubscription<const std::vector<std::string>&> updates;
    updates.Add(RoomDataManager::OnRoomVarUpdated, [this, &log](const std::vector<std::string>& changed) {
      Payload seen;
      for (const std::string& name : changed)
        if (const sdk::zoneroom::PayloadValue* value = room->pCurrentRoom ? room->pCurrentRoom->variables.find(name) : nullptr)
          seen.put(name, *value);
      log.push_back(sdk::zoneroom::encodeObject(seen));
    });
    Ready();
    Scripted other(SignedIn(otherSession));
    other.Ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Other"})").putBool("isInvited", false));
    ASSERT_TRUE(Pump([&] { return other.Answered("SET_PLAYER"); }));

    Strangers(SFSGameState::READY_TO_START);
    other.Ask("STRANGER_MODE", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1));
    ASSERT_TRUE(Pump([&] { return other.Answered("STRANGER_MODE"); }));
    ASSERT_TRUE(Pump([&] {
      other.client->processEvents();
      const Payload* users = room->pCurrentRoom ? room->pCurrentRoom->variables.getObject("USER_DATA") : nullptr;
      return users && users->size() == 4;
    })) << "this player, the other and the server's two bots";
    RunTo(SFSGameState::QUESTION_START);
    EXPECT_EQ(room->pRoundNumber, 1);
    EXPECT_FALSE(room->pCurrentQuestion.empty());

    // Dropped in round 2 and taken back: brought to the state the room is in meanwhile.
    RunTo(SFSGameState::MARK_ROUND_START);
    RunTo(SFSGameState::QUESTION_START);
    ASSERT_EQ(room->pRoundNumber, 2);
    screen->shown.clear();
    ASSERT_TRUE(zones->dropClient(devserver::quiz::QuizGame::kZone, me, true));
    ASSERT_TRUE(Until([&] { return !screen->shown.empty(); }));
    EXPECT_EQ(screen->shown, std::vector<SFSGameState>{SFSGameState::QUESTION_START});
    EXPECT_TRUE(heardAlerts.empty()) << ::testing::PrintToString(heardAlerts);

    RunTo(SFSGameState::GAME_END);
    ASSERT_TRUE(Pump([&] { other.client->processEvents(); return room->pGameState == SFSGameState::GAME_END; }));
  }

  engine::Handle<ProfileManager> profiles;
  engine::Handle<Game> game;
  engine::Handle<HomeHub> hub;
  engine::Handle<StateScreen> screen;
  common::HubSubscription<AlertType, bool> alerts;
  common::HubSubscription<GenericScreen&> screens;
  std::vector<std::string> heardAlerts;
  std::vector<GenericScreen*> screenChanges;
  std::string code;
};

}  // namespace jollivo::bekora::testing
