// The quick-play fixture's set-up, tear-down and moves, compiled once for every test that uses
// them.
#include "games/cards/tests/QuickPlayFixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jollivo::cards::testing {

QuickPlay::QuickPlay() = default;
QuickPlay::~QuickPlay() = default;

// The order matters: the server is up before Open loads the scene, and the connector is fetched
// only once that scene has started, before Aim.
void QuickPlay::SetUp() {
  CardScene::SetUp();
  ActAs(me);
  Serve(11);
  Open();
  connector = Connector::Instance();
  ASSERT_TRUE(connector);
  Aim();
}

void QuickPlay::TearDown() {
  QPRoomManager::DestroyInstance();
  // Reachability is process-wide, so a test that changed it must not pass its value on to the next
  // one.
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  CardScene::TearDown();
  // The server goes last, so it is still there while CardScene::TearDown takes down the scene
  // connected to it.
  zones.reset();
}

void QuickPlay::Serve(uint64_t seed, devserver::cards::CardSettings settings) {
  // A test may call Serve again for another seed or other settings; the running server is
  // destroyed before its successor is built.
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

void QuickPlay::OpenFriendsMode() {
  Open(GameSplitter::kBluffScene);
  Run(0.2);  // the profile store follows the variant's name by then
  // Open has loaded another scene, so the connector fetched in SetUp is replaced by the current
  // one before Aim.
  connector = Connector::Instance();
  Aim();
  if (engine::Transform* splash = controller->main_panel->transform().parent()->find("Splash"))
    splash->gameObject().setActive(false);
}

// Done only when the deck list has arrived and the main screen shows. The condition steps a frame
// each time it is tried, so the scene moves on with each check.
void QuickPlay::SignIn() {
  controller->main_panel->setActive(false);
  controller->SwitchToFullBCJoinUI({}, true);
  ASSERT_TRUE(Pump([&] {
    engine.step(kFrame);
    return DeckManager::Instance() && !DeckManager::Instance()->pCurrentDecksInfo.empty() && MainShown();
  }));
}

std::vector<devserver::WireEntry> QuickPlay::Received(const std::string& action, const std::string& command) const {
  std::vector<devserver::WireEntry> taken;
  for (devserver::WireEntry& entry : zones->wireLog())
    if (entry.received && entry.action == action && (command.empty() || entry.params.getUtfString("cmd") == command))
      taken.push_back(std::move(entry));
  return taken;
}

// A request without "data" yields an empty payload instead of being skipped, so the result's size
// equals the number of requests sent with `cmd`: one with data and one without give two elements.
std::vector<sdk::zoneroom::Payload> QuickPlay::Commands(int32_t cmd) const {
  std::vector<sdk::zoneroom::Payload> taken;
  for (const devserver::WireEntry& entry : Received("extension", Connector::COMMANDS_BASE))
    if (const sdk::zoneroom::Payload* request = entry.params.getObject("params"); request && request->getInt("cmd") == cmd)
      taken.push_back(request->getObject("data") ? *request->getObject("data") : sdk::zoneroom::Payload{});
  return taken;
}

void QuickPlay::Search() {
  state->pCurrGameType = Tullimo::GameType::QuickPlay;
  Manager().JoinToQuickPlayZone();
  // Leaving State::None means the room's first state has reached the client, so callers can read
  // pRoomData from here on.
  ASSERT_TRUE(Pump([&] { return Manager().pRoomData.pGameState != State::None; }));
}

void QuickPlay::OnTheServer(
    const std::function<void(devserver::cards::QuickPlayGame&, devserver::ZoneApi&, const std::string&)>& act) {
  std::optional<std::string> room = quick->roomOf(me);
  ASSERT_TRUE(room);
  // The cast below holds because Serve registers `quick`, a QuickPlayGame, under this zone name.
  // When the player is in no room, the assertion above returns and `act` never runs.
  zones->callGame("QuickTullimo", [&](devserver::ZoneGame& game, devserver::ZoneApi& api) {
    act(static_cast<devserver::cards::QuickPlayGame&>(game), api, *room);
  });
}

// Moves the server's game only. The client's mirror follows when the messages arrive, so a caller
// that reads it must pump for the new state first.
void QuickPlay::RunTo(State state) {
  OnTheServer([&](devserver::cards::QuickPlayGame& game, devserver::ZoneApi& api, const std::string& room) {
    game.runTo(api, room, int32_t(state));
  });
}

// Plays turn after turn until the server ends the game, so the number of turns is not assumed. In
// each turn the local player plays the first card in hand, then votes for another player's answer.
// Each move is awaited in the mirror before RunTo pushes the server on, so the state change cannot
// overtake it.
void QuickPlay::PlayGame() {
  QPRoomData& mirror = Manager().pRoomData;
  RunTo(State::ShowQuestion);
  while (true) {
    ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowQuestion || mirror.pGameState == State::GameEnd; }));
    if (mirror.pGameState == State::GameEnd) return;
    const int32_t turn = mirror.pTurnData.pTurnNo;
    auto mine = mirror.UserInfo(me)->pGameData;
    ASSERT_FALSE(mine->pAnswerCards.empty());
    // The id is copied because it is needed again after frames in which the mirrored hand may
    // change.
    const std::string played = mine->pAnswerCards.front().pId;
    Manager().SendUserAnswer(played);
    ASSERT_TRUE(Pump([&] { return mine->HasPlayed(); }));
    RunTo(State::ShowAnswers);
    ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowAnswers; }));
    // Voting needs an answer that is not the local player's; with none in the mirror the assertion
    // below ends the game here.
    auto other = std::find_if(mirror.pTurnData.pAnswerPlayed.begin(), mirror.pTurnData.pAnswerPlayed.end(),
                              [&](const QPAnswerCardInfo& answer) { return answer.pPlayedBy != me; });
    ASSERT_NE(other, mirror.pTurnData.pAnswerPlayed.end());
    EXPECT_EQ(Manager().GetUserIdForAnswerId(played), me);
    Manager().SendUserVotedAnswer(other->pId);
    ASSERT_TRUE(Pump([&] { return mine->HasVoted(); }));
    RunTo(State::ShowVotes);
    ASSERT_TRUE(Pump([&] { return mirror.pGameState == State::ShowVotes; }));
    log.push_back("turn " + std::to_string(turn) + " played " + played + " voted " + other->pId);
    // The mirror was seen at ShowVotes just above, so the wait at the loop's top cannot take the
    // question of the turn just played for the next one.
    RunTo(State::ShowQuestion);
  }
}

}  // namespace jollivo::cards::testing
