#pragma once
// What the quiz's gameplay reads of a multiplayer room: the game states the server drives it
// through, the two events of their changes, and the room's question and round values. The room
// side fills the values and raises the events; until it comes, the values stay as reset and
// UpdateRoomQuestion reads nothing. A test sets the values itself.
//
//   RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "sdk/zoneroom/Entities.h"

namespace jollivo::bekora {

// The room's game states, 0 to 117; the gameplay reacts to these.
enum class SFSGameState : int {
  NONE = 0,
  QUESTION_START = 105,
  QUESTION_END = 106,
  QUESTION_SCORES = 107,
  ROUND_END = 108,
  MARK_ROUND_END = 117,
};

// The room the client came back into after a reconnect.
struct CreatedRoom {
  SFSGameState CurrentState = SFSGameState::NONE;
};

class RoomDataManager : public engine::Behaviour {
 public:
  // Each new value of the room's game state.
  static inline engine::Event<SFSGameState> OnGameStateChanged;
  // After a reconnect brought the client back into the running game.
  static inline engine::Event<const CreatedRoom&> OnGameStateUpdated;

  // Reads the room's question values into the fields below; nothing in the lobby room.
  virtual void UpdateRoomQuestion() {}
  // Clears the room state and, with `clearUsers`, the room users; the connector's resets call it.
  virtual void ResetSFSVariables(bool /*clearUsers*/) {}
  // Hides the connection-retry screen; the player left the room it was retrying for.
  virtual void HideRetryScreen() {}

  // The room the room-level commands go to; none outside a room.
  sdk::zoneroom::RoomPtr pCurrentRoom;
  // A multiplayer game is running: the connector's keep-alive waits meanwhile.
  bool pIsMMOGameRunning = false;

  std::string pCurrentQuestion;  // CQUES
  std::string pCurrentTrivia;    // CTRIVIA
  std::string pCurrentAnswer;    // CANSWER: "YEVO" or "QUIB"
  int pQuestionNumber = 0;       // QUESX, 0 before the first question
  int pTotalQuestionsPerRounds = 0;  // TQPR
  std::string pCurrentdDeckName;     // CDNAME
  int pMinPlayer = 0;                // MINP
  int pObstacleIndex = 0;            // OBSX
  int pThemeID = -1;                 // THEME
  std::string pDeckAdmin;            // the player id of the room's deck admin
};

}  // namespace jollivo::bekora
