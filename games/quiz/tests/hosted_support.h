#pragma once
// The quiz as the app hosts it, against the backend stand-in, the content host and the game
// server's stand-in over TLS: entered from its catalogue item through the game loader, played
// from a seeded script, each line the test hears kept with its frame. Each frame waits until
// every reply that is coming has arrived, so a seed plays the same frames whatever the
// network's pace. The fixture's set-up and ways through the quiz are compiled once, in
// games/quiz/testing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "framework/Json.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/tests/facade_support.h"

namespace devserver::quiz {
class QuizGame;
}
namespace quenbrook::core {
class JollivoGameBehaviour;
}

namespace jollivo::bekora::testing {

class Hosted : public common::testing::HostedGame<Game> {
 protected:
  Hosted();
  ~Hosted() override;
  void SetUp() override;
  void TearDown() override;
  // A fresh game server of the one deck on the same seed, so a run deals the same questions.
  void StartZones();
  // Until every request sent has been handled and every message the game server sent is in
  // the client's queue, no call in flight; no frame runs meanwhile.
  void Settle();
  void Frame() {
    Settle();
    Run(kFrame);
  }
  // The quiz commands the game server took, each with its fields ("name=value", objects and
  // arrays by their size), in order.
  std::vector<std::string> PayloadLog() const;

  // Each line with its frame counted from the game's load, so runs compare.
  void heard(std::string line) { log.push_back(std::move(line) + " @" + std::to_string(engine::Time::frameCount() - loadedAt)); }

  // From the catalogue item to the round running in the quiz's scene.
  void LoadQuiz();
  void EnterQuiz();
  // A tap on the round end's prompt once the screen is up in full and its timeline shows it,
  // then on each level-up panel's once the panel is in; each tap heard before it lands.
  void TapThroughTheRoundEnd();
  // A fresh game server and a seeded run of a player who has played the quiz before or not.
  void StartRun(uint64_t seed, bool firstTime);
  // The lines without their frames: the round's timer counts real seconds, so on a loaded
  // machine a question may end a frame later.
  static std::vector<std::string> WithoutFrames(std::vector<std::string> lines) {
    for (std::string& line : lines) line = line.substr(0, line.find(" @"));
    return lines;
  }
  // The in-round screen shows each question and times it out, an obstacle runs down the wrong lane and the
  // kill check ends it; the player taps a seeded time after each question shows, the right side
  // but at `wrongAt` (0: never). The round end's prompt, tapped, leads to the challenge screen.
  std::vector<std::string> PlayScript(uint64_t seed, int wrongAt);

  // A first-time player as the shipped settings take one, from the catalogue item to the
  // onboarding's start screen and out of the quiz again: by Other games on the end screen after
  // the onboarding round, or by Skip and the quit pop-up's Yes. The screen changes asked for,
  // each at its frame, with the game's load and end.
  std::vector<std::string> Onboard(uint64_t seed, bool playTheRound);

  std::optional<TestFacade> facade;
  engine::Event<engine::Handle<quenbrook::core::JollivoGameBehaviour>>::Id loadedGame = 0;
  common::HubSubscription<std::shared_ptr<quenbrook::GameItem>, bool> endedGame;
  common::HubSubscription<int, int> scores;
  common::HubSubscription<bool> overs;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id reports = 0;
  std::vector<std::string> log;
  int64_t loadedAt = 0;
  std::optional<devserver::ZoneRoomServer> zones;
  std::shared_ptr<devserver::quiz::QuizGame> quiz;
};

}  // namespace jollivo::bekora::testing
