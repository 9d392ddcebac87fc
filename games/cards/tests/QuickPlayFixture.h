#pragma once
// The card game's scene against the zone-and-room stand-in in process over TLS, both card
// zones served and the quick-play bots drawn from a seed; the test's player signed in by its
// session. Helpers search, run the room on to a state by the stand-in's own hand, and play a
// whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Application.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/tests/CardSceneFixture.h"

namespace jollivo::cards::testing {

using State = QPConstants::GameState;

class QuickPlay : public CardScene {
 protected:
  void SetUp() override {
    CardScene::SetUp();
    ActAs(me);
    Serve(11);
    Open();
    connector = Connector::Instance();
    ASSERT_TRUE(connector);
    Aim();
  }
  void TearDown() override {
    QPRoomManager::DestroyInstance();
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    CardScene::TearDown();
    zones.reset();
  }

  // A stand-in with both card zones on `settings`, its bots drawn from `seed`.
  void Serve(uint64_t seed, devserver::cards::CardSettings settings = {}) {
    zones.reset();
    devserver::ZoneRoomServerOptions options;
    options.encrypted = true;
    options.players = api.player;
    options.seed = seed;
    zones.emplace(options);
    quick = std::make_shared<devserver::cards::QuickPlayGame>(devserver::cards::CardContent::fixture(), settings);
    zones->addZone("Vizuv", std::make_shared<devserver::cards::FriendsGame>(devserver::cards::CardContent::fixture(), settings));
    zones->addRoom("Vizuv", "Lobby");
    zones->addZone("QuickTullimo", quick);
    ASSERT_EQ(zones->start(), "");
  }
  // The bluff variant's scene, its connector aimed at the stand-in. The tests show the loading
  // panel themselves: the splash is put away before it hands over.
  void OpenFriendsMode() {
    Open(GameSplitter::kBluffScene);
    Run(0.2);  // the profile store follows the variant's name by then
    connector = Connector::Instance();
    Aim();
    if (engine::Transform* splash = controller->main_panel->transform().parent()->find("Splash"))
      splash->gameObject().setActive(false);
  }
  // Friends mode through the loading panel onto the main screen with the server's decks.
  void SignIn() {
    controller->main_panel->setActive(false);
    controller->SwitchToFullBCJoinUI({}, true);
    ASSERT_TRUE(Pump([&] {
      engine.step(kFrame);
      return DeckManager::Instance() && !DeckManager::Instance()->pCurrentDecksInfo.empty() && MainShown();
    }));
  }
  bool MainShown() const { return controller->main_panel->activeSelf() && !controller->mFullBCLoader->activeSelf(); }
  void Aim() {
    connector->Port = zones->port();
    connector->CaPem = zones->caCertPem();
  }
  QPRoomManager& Manager() {
    QPRoomManager& manager = QPRoomManager::Instance();
    if (!listening) {
      listening = true;
      manager.OnConnectionLost.add([this] { ++losses; });
      manager.OnReconnection.add([this] { ++reconnections; });
    }
    return manager;
  }
  std::vector<devserver::WireEntry> Received(const std::string& action, const std::string& command = {}) const {
    std::vector<devserver::WireEntry> taken;
    for (devserver::WireEntry& entry : zones->wireLog())
      if (entry.received && entry.action == action && (command.empty() || entry.params.getUtfString("cmd") == command))
        taken.push_back(std::move(entry));
    return taken;
  }
  // The friends-mode commands the server took, by number, with their data.
  std::vector<sdk::zoneroom::Payload> Commands(int32_t cmd) const {
    std::vector<sdk::zoneroom::Payload> taken;
    for (const devserver::WireEntry& entry : Received("extension", Connector::COMMANDS_BASE))
      if (const sdk::zoneroom::Payload* request = entry.params.getObject("params"); request && request->getInt("cmd") == cmd)
        taken.push_back(request->getObject("data") ? *request->getObject("data") : sdk::zoneroom::Payload{});
    return taken;
  }
  // Searches and waits until the mirror holds the room the server put the player in.
  // Quick play chosen, as the mode selection does first.
  void Search() {
    state->pCurrGameType = Tullimo::GameType::QuickPlay;
    Manager().JoinToQuickPlayZone();
    ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState != State::None; }));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.step(kFrame);
  }
  // The stand-in's own hand on the player's room.
  void OnTheServer(const std::function<void(devserver::cards::QuickPlayGame&, devserver::ZoneApi&, const std::string&)>& act) {
    std::optional<std::string> room = quick->roomOf(me);
    ASSERT_TRUE(room);
    zones->callGame("QuickTullimo", [&](devserver::ZoneGame& game, devserver::ZoneApi& api) {
      act(static_cast<devserver::cards::QuickPlayGame&>(game), api, *room);
    });
  }
  void RunTo(State state) {
    OnTheServer([&](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
      game.runTo(api, room, int32_t(state));
    });
  }
  // Plays to the end: the first card of the hand, the vote for the first answer not its own.
  void PlayGame() {
    QPRoomData& mirror = Manager().pRoomData;
    RunTo(State::ShowQuestion);
    while (true) {
      ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowQuestion || mirror.pGameState == State::GameEnd; }));
      if (mirror.pGameState == State::GameEnd) return;
      const int32_t turn = mirror.pTurnData.pTurnNo;
      auto mine = mirror.UserInfo(me)->pGameData;
      ASSERT_FALSE(mine->pAnswerCards.empty());
      const std::string played = mine->pAnswerCards.front().pId;
      Manager().SendUserAnswer(played);
      ASSERT_TRUE(Pump([&] { return mine->HasPlayed(); }));
      RunTo(State::ShowAnswers);
      ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowAnswers; }));
      auto other = std::find_if(mirror.pTurnData.pAnswerPlayed.begin(), mirror.pTurnData.pAnswerPlayed.end(),
                                [&](const QPAnswerCardInfo& answer) { return answer.pPlayedBy != me; });
      ASSERT_NE(other, mirror.pTurnData.pAnswerPlayed.end());
      EXPECT_EQ(Manager().GetUserIdForAnswerId(played), me);
      Manager().SendUserVotedAnswer(other->pId);
      ASSERT_TRUE(Pump([&] { return mine->HasVoted(); }));
      RunTo(State::ShowVotes);
      ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowVotes; }));
      log.push_back("turn " + std::to_string(turn) + " played " + played + " voted " + other->pId);
      RunTo(State::ShowQuestion);
    }
  }

  std::optional<devserver::ZoneRoomServer> zones;
  std::shared_ptr<devserver::cards::QuickPlayGame> quick;
  engine::Handle<Connector> connector;
  bool listening = false;
  int losses = 0, reconnections = 0;
  std::vector<std::string> log;
};

}  // namespace jollivo::cards::testing
