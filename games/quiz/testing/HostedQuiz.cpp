// The hosted quiz fixture's set-up and its game server, compiled once for the tests that use
// it; its ways through the quiz are in HostedQuizRuns.cpp.
#include "games/quiz/tests/hosted_support.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/quiz/QuizGame.h"
#include "engine/NetworkActivity.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/tests/catalogue_support.h"
#include "games/quiz/tests/connector_support.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

using Hub = BKActionManager;

Hosted::Hosted() : HostedGame({"bkr_quiz", "Bekora", R"("quizClip": "click")", &RegisterBekoraScene, false}) {}
Hosted::~Hosted() = default;

// The catalogues are dropped before the base set-up. The listeners below turn events into lines of
// the log, which tests compare in order. No game server is started here; StartRun does that
// through StartZones.
void Hosted::SetUp() {
  DropCatalogues();  // the shipped documents, read afresh
  HostedGame::SetUp();
  facade.emplace();
  loadedGame = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add(
      [this](engine::Handle<quenbrook::core::JollivoGameBehaviour>) {
        // The frame number is kept beside the log line, so a test can measure from the moment of
        // loading.
        loadedAt = engine::Time::frameCount();
        heard("game loaded");
      });
  endedGame.Add(quenbrook::core::GameActionManager::InGameActions::OnGameEnded,
                [this](std::shared_ptr<quenbrook::GameItem> item, bool over) {
                  // An ended game without an item reads "game ended none", with " over" added when
                  // the flag is set.
                  heard("game ended " + (item ? *item->Id() : std::string("none")) + (over ? " over" : ""));
                });
  // A gain of 10 that brings the score to 30 reads "score 10 30".
  scores.Add(Hub::Game::OnScoreUpdate, [this](int inc, int score) { heard("score " + std::to_string(inc) + " " + std::to_string(score)); });
  overs.Add(Hub::Game::OnGameOver, [this](bool won) { heard(won ? "game over won" : "game over lost"); });
  // The round's reports as they leave for the analytics providers.
  reports = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [this](bool isGame, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) {
        // Matched by the end of the name, whatever prefix comes before it; reports not flagged as
        // the game's are passed over.
        if (isGame && name.ends_with("_round_starting")) heard("round start reported");
        if (isGame && name.ends_with("_round_end")) heard("round end reported");
      });
}

// The configuration is cleared before the server it names goes away. The listeners capture this
// fixture, so they are removed before the base tear-down, and the catalogues are dropped last so
// that the next test reads its own.
void Hosted::TearDown() {
  GameServerConfig::Configure({});
  zones.reset();
  quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loadedGame);
  endedGame.Remove();
  scores.Remove();
  overs.Remove();
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(reports);
  facade.reset();
  HostedGame::TearDown();
  DropCatalogues();
}

// Replaces any server from an earlier run. The fixed seed and the single deck keep the server's
// side the same from run to run.
void Hosted::StartZones() {
  zones.reset();
  devserver::ZoneRoomServerOptions options;
  options.encrypted = true;
  options.players = api.player;
  options.seed = 3;
  zones.emplace(options);
  devserver::quiz::QuizContentResult content = devserver::quiz::readQuizContent(kOneDeck);
  ASSERT_TRUE(content.content) << content.error;
  quiz = std::make_shared<devserver::quiz::QuizGame>(*content.content, content.settings);
  zones->addZone(devserver::quiz::QuizGame::kZone, quiz);
  zones->addRoom(devserver::quiz::QuizGame::kZone, devserver::quiz::QuizGame::kLobby);
  ASSERT_EQ(zones->start(), "");
  // Only now is the port known, so the quiz must not be connecting before this line.
  GameServerConfig::Configure({.Host = "127.0.0.1", .Port = zones->port(), .CaPem = zones->caCertPem()});
}

// Blocks until client and server agree that nothing is on its way, or fails the test after ten
// seconds. The limit is on the real steady clock, because the engine's clock is moved by hand and
// stands still while this waits.
void Hosted::Settle() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    // The client's counts are taken before the server's, so a message the server sends in between
    // makes its count the higher one and the pass counts as unsettled.
    const engine::NetworkActivity::Snapshot process = engine::NetworkActivity::snapshot();
    const std::vector<devserver::ZoneRoomServer::ClientReport> reports = zones->clientReports();
    bool settled = process.unaryInFlight == 0 && process.receivedNotPosted == 0;
    for (const engine::NetworkActivity::Stream& stream : process.streams) {
      if (!settled || !stream.name.starts_with("zone-room ")) continue;
      // Cuts the ten characters of "zone-room " to leave the peer, the key that pairs a client
      // stream with the server's report.
      const std::string peer = stream.name.substr(10);
      auto report = std::find_if(reports.begin(), reports.end(), [&](const auto& r) { return r.peer == peer; });
      // A stream the server has no report for is settled only if it has sent nothing. Otherwise
      // both directions must have caught up: with 4 sent and 4 processed, but 6 received of the
      // server's 7, the loop goes round again.
      settled = report == reports.end() ? stream.sent == 0 : report->processed >= stream.sent && stream.received >= report->sent;
    }
    if (settled) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "the network never settled";
}

// One line for each extension message the server received: the command, then key=value for each
// parameter in order. A command "answer" with n 3 and right true reads "answer n=3 right=1".
std::vector<std::string> Hosted::PayloadLog() const {
  std::vector<std::string> sent;
  for (const devserver::WireEntry& entry : zones->wireLog()) {
    if (!entry.received || entry.action != "extension") continue;
    std::string line = entry.params.getUtfString("cmd").value_or("");
    const sdk::zoneroom::Payload* params = entry.params.getObject("params");
    // A message without parameters gives the command alone.
    for (size_t i = 0; params && i < params->size(); ++i) {
      const sdk::zoneroom::PayloadValue& value = params->valueAt(i);
      // Stays empty for a value of any other type, which then shows as "key="; a list of objects
      // shows only its length.
      std::string shown;
      if (const bool* b = value.getIf<bool>()) shown = *b ? "1" : "0";
      else if (const int32_t* n = value.getIf<int32_t>()) shown = std::to_string(*n);
      else if (const std::string* text = value.getIf<std::string>()) shown = *text;
      else if (const auto* objects = value.getIf<std::vector<sdk::zoneroom::Payload>>()) shown = std::to_string(objects->size());
      line += " " + params->keys()[i] + "=" + shown;
    }
    sent.push_back(std::move(line));
  }
  return sent;
}

}  // namespace jollivo::bekora::testing
