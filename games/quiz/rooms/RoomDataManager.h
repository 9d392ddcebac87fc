#pragma once
// The quiz's mirror of the current game room: the game server drives a multiplayer game
// through room variables (the state GS, the round and question, the deck, the obstacle and
// theme, the timings); this keeps them as typed fields, turns GS changes into
// OnGameStateChanged, tells lobby and running states apart and offers the room admin's writes.
//
// Guarantees:
// - The room named "The Lobby" is no game room: the reads that need one do nothing there.
// - A full read raises the state change before it reads the other variables; a change-driven
//   read applies GS last, so a handler sees the question, round and deck of the same update,
//   and ignores GS while the background mark is set.
// - A variable the room does not hold, or holds with another type, leaves its field as it is.
// - Writes are the admin's: anyone else's only logs and sends nothing. The server checks them
//   again, and the client changes no state of its own but by the server's echo (StartGame's
//   early event aside).
//
//   RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/DeckData.h"
#include "sdk/zoneroom/Entities.h"

namespace jollivo::bekora {

// The room's game states; the client writes only MARK_START and MARK_ROUND_START.
enum class SFSGameState : int {
  NONE = 0,
  WAITING_FOR_MIN_PLAYERS = 100,
  READY_TO_START = 101,
  MARK_START = 102,
  GAME_START = 103,
  ROUND_START = 104,
  QUESTION_START = 105,
  QUESTION_END = 106,
  QUESTION_SCORES = 107,
  ROUND_END = 108,
  ROUND_SCORES = 109,
  ROUND_DECK_SELECTION = 110,
  GAME_END = 111,
  LAST_ROUND_SCORES = 112,
  MARK_ROUND_START = 113,
  MARK_QUESTION_START = 114,
  WAITING = 115,
  GAME_ABANDONED = 116,
  MARK_ROUND_END = 117,
};

// The room info of the last create, join or reconnect reply.
struct CreatedRoom {
  static constexpr int ROOM_CODE_LENGTH = 4;
  int Id = -1;
  std::string Code;
  float TotalTime = 0;    // seconds the current state lasts
  float ElapsedTime = 0;  // seconds already spent in it
  SFSGameState CurrentState = SFSGameState::NONE;  // set by the reconnect path only
};

class RoomDataManager : public engine::Behaviour {
 public:
  static constexpr const char* kListenerOwner = "Room";

  // Listens to the connector's room-variable changes and the player's joins of a room.
  void Start() override;
  void OnDestroy() override;

  // Each new value of the room's game state.
  static inline engine::Event<SFSGameState> OnGameStateChanged;
  // After a reconnect brought the client back into the running game.
  static inline engine::Event<const CreatedRoom&> OnGameStateUpdated;
  // Each read of CDECK, with a new record of it.
  static inline engine::Event<const DeckData&> OnDeckUpdated;
  static inline engine::Event<const std::string&> OnDeckPromptUpdated;
  // The end of every change-driven read, with the server's changed names.
  static inline engine::Event<const std::vector<std::string>&> OnRoomVarUpdated;

  static bool IsInLobby(SFSGameState state);
  static bool IsInRunningGameState(SFSGameState state);
  // The 13 stay times a created room starts with, in milliseconds keyed by state number.
  static sdk::zoneroom::Payload SetTransitionTime();

  // The full read: GS first, then every variable the room holds.
  void GetRoomVariables(const sdk::zoneroom::RoomPtr& room);
  // The change-driven read of the names the server changed: GS last.
  void UpdateRoomVariables(const sdk::zoneroom::RoomPtr& room, const std::vector<std::string>& changedVars);
  // Re-reads the deck's and the replay's variables of the game room.
  void UpdateRoomDeck();
  // Re-reads the question's variables of the game room; nothing in the lobby room.
  virtual void UpdateRoomQuestion();
  // Clears the room state to its reset values and the room users; with `clearUsers` (the
  // connection's end) also the room. The connector's resets call it.
  virtual void ResetSFSVariables(bool clearUsers);
  // Hides the connection-retry screen; the player left the room it was retrying for.
  virtual void HideRetryScreen() {}

  void CheckForGameRunning(SFSGameState newState, bool checkRoom);
  bool pAmIAdmin() const;
  std::string pCurrentRoomCode() const { return pCreatedRoomInfo ? pCreatedRoomInfo->Code : std::string(); }

  void ChangeGameState(SFSGameState state);
  // MARK_START, and its state change at once, before the server's echo.
  void StartGame();
  void StartRound() { ChangeGameState(SFSGameState::MARK_ROUND_START); }
  void ChangeCurrentDeck(const std::string& deckName);
  void SetMinPlayers(int num);

  // The room the room-level commands go to; none outside a room.
  sdk::zoneroom::RoomPtr pCurrentRoom;
  std::optional<CreatedRoom> pCreatedRoomInfo;
  // A multiplayer game is running: the connector's keep-alive waits meanwhile.
  bool pIsMMOGameRunning = false;

  SFSGameState pGameState = SFSGameState::NONE;  // GS
  std::string pRoomID;                           // RMID
  int pMinPlayer = 0;                            // MINP
  int pMaxPlayer = 0;                            // MAXP
  int pTotalRounds = 0;                          // TR
  int pTotalQuestionsPerRounds = 0;              // TQPR
  int pQuestionDuration = 0;                     // QDS, seconds
  std::string pCurrentdDeckName;                 // CDNAME
  std::string pDeckPrompt;                       // CDPRP
  std::string pDeckAdmin;                        // DADMIN: the player id of the room's deck admin
  std::string pCurrentQuestion;                  // CQUES
  std::string pCurrentTrivia;                    // CTRIVIA
  std::string pCurrentAnswer;                    // CANSWER: "YEVO" or "QUIB"
  int pObstacleIndex = 0;                        // OBSX
  int pRoundNumber = 0;                          // RNDX
  int pQuestionNumber = 0;                       // QUESX, 0 before the first question
  int pTotalObstacles = 0;                       // TOBS
  int pTotalThemes = 0;                          // TTHEMES
  int pThemeID = -1;                             // THEME
  std::map<SFSGameState, float> pTransitionTime;  // TTIMES, seconds; a key not sent stays absent
  std::optional<bool> pIsReplayToLobby;           // RLOBBY: none, no replay asked yet
  std::string pReplayAdmin;                       // RADMIN

  // The state held when the app went to the background or the link dropped; NONE otherwise.
  SFSGameState mLastGameState = SFSGameState::NONE;
  // The background mark: when the app left, in UTC milliseconds; none while it is in front.
  std::optional<int64_t> mOnlineTimeBeforeLeft;
  // The reconnect overlay's state, which its screen shows.
  bool pIsOverlayShown = false;
  std::string pOverlayLabel;

 private:
  bool InGameRoom() const;
  // One variable read into its field; false when the name is none of the table's.
  void ReadVariable(const sdk::zoneroom::Room& room, const std::string& name, bool changeDriven);
  bool AdminOr(const char* error) const;

  common::HubSubscription<const sdk::zoneroom::UserPtr&, const sdk::zoneroom::RoomPtr&, const std::string&,
                          const std::string&, const sdk::zoneroom::Payload*>
      joined_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
