#pragma once
// The quiz's scene, built by code under its catalogue address "BKR_Main": the content manager
// (BKRContentComponent.h) with the debug console's commands (BKRConsoleCommand.h), and a
// portrait UI root
// holding the track with its two answer sides (yes on the left, no on the right), the grid
// origins of the play field (cells of 75 x 75), and the round's components: Game,
// QuestionLoader, ItemManager, TrackManager and the room state. The score map pays by the
// question's number in the round: 1-5 score 10, 6-10 score 20, 11-15 score 30, 16-20 score 40.
// The field holds the runner roster with its template and panel (RunnerTemplates.h). The round
// holds the game-server connection (MMOConnector.h), set to the configured server
// (GameServerConfig.h). The host, which the tests of the round leave out to play its part
// through the hub, tells the platform the game is up, signs in to the game server and sends
// the player's profile (SET_PLAYER), takes the server's first open deck and starts a solo match
// of six questions on it (FETCH_DECKS, START_MATCH, through the content manager), and plays them as a quick-play round of the player and
// nine bots: it shows the first question 3 s later and each later one 1.5 s after the one before
// has ended, times out each answer 8 s after it shows and declines the revive of a player who
// died. The round's game over tells the round's end (the quiz's analytics report it), sends
// END_MATCH with the answered questions and the score, then
// ends the hosted game and the loader goes home through the interim scene; a sign-in or a
// match the server refuses ends the hosted game at once. The field also holds the obstacles
// (ObstacleTemplates.h).
//
//   RegisterBekoraScene();
//   engine::SceneManager::loadScene(kBekoraSceneName);
// Main thread only.
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/ContentData.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "platform/facade/JollivoGameBehaviour.h"

namespace jollivo::bekora {

inline constexpr const char* kBekoraSceneName = "BKR_Main";
inline constexpr float kLeftGridX = -260, kRightGridX = 110, kGridY = -300;

void BuildBekoraScene(bool withHost = true);
void RegisterBekoraScene();

class BekoraHost : public quenbrook::core::JollivoGameBehaviour {
 public:
  static constexpr const char* kListenerOwner = "Host";
  static constexpr int kQuestionsPerMatch = 6;

  void Start() override;
  void OnDestroy() override;

 private:
  // After every component of the scene has started and added its handlers.
  engine::Routine QuickPlay();
  // Signed in and the profile sent: false when the server refused or could not be reached.
  engine::Routine SignIn(bool& ready);
  // The server's first open deck through the content manager, and the round's questions of a
  // match on it set in the game; none when either is refused.
  engine::Routine StartMatch(std::optional<DeckData>& deck);
  void EndMatch(bool didWin);
  void Leave(bool isGameOver, bool didWin);

  vintor::WeakReceiver alive_;

  common::HubSubscription<bool> gameOver_, matchEnd_;
  common::HubSubscription<int, bool, bool> questionOver_;
  common::HubSubscription<> roundEnding_;
  bool ended_ = false, playerDead_ = false, roundEnded_ = false;
};

}  // namespace jollivo::bekora
