#pragma once
// The quiz's mirror of the current game room: the game server drives a multiplayer game
// through room variables (the state GS, the round and question, the deck, the obstacle and
// theme, the timings); this keeps them as typed fields, turns GS changes into
// OnGameStateChanged, tells lobby and running states apart and offers the room admin's writes.
// It also creates, joins, replays and leaves rooms, keeps a running game across a dropped link
// (retrying, then asking the server where the room is) and across a trip to the background.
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
// - Every create, join or replay answers its callback once, with "Internet" and nothing sent
//   when the link is not ready. Only one such request waits at a time: a later one replaces it.
// - A running game dropped by the link is retried every 0.5 s: counted in a round (given up
//   after 45), never in a lobby state.
//
//   room->JoinRandomRoom([](bool ok, const std::string& command, const CreatedRoom* info, const std::string& error) {});
//   RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/gameplay/RoundMode.h"
#include "games/quiz/screens/GenericScreen.h"
#include "platform/facade/JollivoGameBehaviour.h"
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

// One entry of the game's highlights (GHIGHS).
struct GameHighlight {
  int Type = 0;  // the highlight's kind, as the result screens number them
  QuestionPtr Question;  // none when the highlight is about no question
  std::vector<std::string> ForPlayers;
  std::vector<std::string> HighlightPlayers;
  std::string DeckName;
  std::string Title;
  std::string Message;
};

// The screen that shows some states, in one round mode or (None) in every one.
struct GameStateScreenMap {
  std::vector<SFSGameState> GameStates;
  engine::Handle<GenericScreen> Screen;
  RoundMode Mode = RoundMode::None;
};

class RoomDataManager : public engine::Behaviour {
 public:
  static constexpr const char* kListenerOwner = "Room";
  // success, the command, the room info (none on failure), the error's name or "Internet".
  using JoinCallback = std::function<void(bool, const std::string&, const CreatedRoom*, const std::string&)>;
  using LeaveCallback = std::function<void(bool)>;

  // Listens to the connector's room-variable changes and the player's joins of a room.
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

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
  void HideRetryScreen();
  void ShowRetryScreen(const std::string& label);

  void CheckForGameRunning(SFSGameState newState, bool checkRoom);
  // The first entry's screen, in list order, that shows `state` in `mode`; none when no entry does.
  engine::Handle<GenericScreen> GetScreenByState(SFSGameState state, RoundMode mode) const;
  engine::Handle<GenericScreen> GetWaitScreenByState(SFSGameState state, RoundMode mode) const;
  // Re-applies the room's state after a reconnect or a return from the background.
  void PrepareGameState(const CreatedRoom& createdRoomInfo);
  // Catches up on a round's start or end that happened while the player was away.
  void CheckChangeStatePrerequisite(SFSGameState newState);
  void MarkRoundStart();
  // The game's highlights, in a friends game room only (else none); empty without GHIGHS.
  const std::vector<GameHighlight>* GetGameHighlights();
  void SetAllProfileCache();
  void ClearHighlightsandCachedProfileData();
  // Placeholder room data, for trying the screens without a server.
  void SetTempDefaultRoom(bool isAdmin);

  // --- rooms ---
  void CreateRoom(JoinCallback callback);
  void JoinRandomRoom(JoinCallback callback);
  void JoinRoom(const std::string& roomCode, JoinCallback callback);
  void ReplayToLobby(JoinCallback callback);
  // `gameEnded` is not read: the room is left the same way either way.
  void LeaveRoom(LeaveCallback callback, bool gameEnded, bool skipHomeLoad);
  // Ends all room activity; `viaAlert` keeps the loss paths from raising another disconnect
  // alert until the link is ready again.
  void StopRoomConnection(bool viaAlert, bool callJollivoLeave);
  // Abandons the game and goes back to the game's home.
  void GoToHome();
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

  std::vector<GameHighlight> pGameHighlights;
  // The room users' profiles of a friends game, kept past the room for its result screens.
  std::vector<UserProfileData> pCachedProfiles;

  // The state held when the app went to the background or the link dropped; NONE otherwise.
  SFSGameState mLastGameState = SFSGameState::NONE;
  // The background mark: the server time, in seconds, when the app left during a running
  // game; none while it is in front.
  std::optional<int64_t> mOnlineTimeBeforeLeft;
  // The reconnect overlay's state, which its screen shows.
  bool pIsOverlayShown = false;
  std::string pOverlayLabel;

  // Settings.
  int _TotalReconnectAttempts = 45;
  float _PingTime = 4;  // seconds between the network checks of a running game
  engine::Handle<GenericScreen> _ConnectionRetryScreen;  // the overlay, shown while reconnecting
  std::vector<GameStateScreenMap> _GameStateScreenMap;
  // States in which a returning player waits behind the overlay, without a screen of its own.
  std::vector<GameStateScreenMap> _JoiningBackWaitScreens;
  // The hosted game's host, handed the code of a room created for an app-wide invite.
  engine::Handle<quenbrook::core::JollivoGameBehaviour> GameHost;

  bool pIsConnected = false;
  bool pHasCreatedRoom = false;
  // A refused create, join or replay also raises a game alert.
  bool pShowJoinError = false;
  int mReconnectAttempt = 0;
  // Sign-ins refused on the reconnect routine's links since the last ready one: each new link's
  // success clears the attempts, so these keep the count.
  int mRefusedSignIns = 0;
  int mAutoJoinRoomId = -1;
  bool mConnectionStoppedViaAlert = false;
  bool mCheckForPing = false;
  float mPingTime = 0;

 private:
  bool InGameRoom() const;
  // One variable read into its field; false when the name is none of the table's.
  void ReadVariable(const sdk::zoneroom::Room& room, const std::string& name, bool changeDriven);
  bool AdminOr(const char* error) const;
  RoundMode CurrentMode() const;
  int64_t Now() const;
  void Alert(AlertType alert, bool forced);
  void SendRoomRequest(const char* command, JoinCallback callback, const std::string& roomCode = {});
  void OnRoomCreatedOrJoined(bool success, const std::string& command, const sdk::zoneroom::Payload* result,
                             int32_t errorCode);
  void OnReconnectInfo(bool success, const sdk::zoneroom::Payload* result, int32_t errorCode);
  void OnSFSReady();
  void OnConnectionSuccess();
  void OnConnectionLost();
  void OnConnectionFailed();
  // A sign-in refused on the reconnect routine's new link fails that retry, which would
  // otherwise wait for a ready link without end.
  void OnSignInRefused();
  void OnConnectionRetry(const sdk::zoneroom::RoomPtr& room);
  void OnConnectionResume(const sdk::zoneroom::RoomPtr& room);
  void OnMyRoomLeft();
  void OnRoomToastReceived(int32_t state, const std::string& player);
  engine::Routine RetryConnection(float delay);
  engine::Routine ConnectionAfterReconnect();
  engine::Routine DelayedStateCheck(float delay, bool fromBG);
  engine::Routine CheckOnMyRoomLeft();
  // Stops the retry, reconnect, state-check and left-room waits together.
  void StopRoutines();

  JoinCallback mOnRoomJoinOrCreated;
  LeaveCallback mOnRoomLeft;
  engine::RoutineHandle mConnAfterReconRoutine;

  common::HubSubscription<const sdk::zoneroom::UserPtr&, const sdk::zoneroom::RoomPtr&, const std::string&,
                          const std::string&, const sdk::zoneroom::Payload*>
      joined_;
  common::HubSubscription<const sdk::zoneroom::UserPtr&, int32_t, const std::string&, const std::string&,
                          const sdk::zoneroom::Payload&>
      toasts_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
