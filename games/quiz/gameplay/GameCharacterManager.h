#pragma once
// The runner roster of the quiz scene: it owns every runner on the track, creates them from
// its template (the player alone, a quick-play field of ten with nine bots, the onboarding
// bots, or one per room user), sends them to cells of the yes and no sides, steps them every
// frame, applies the room's users and game states to them, and ends each question with the
// kill check. The bots, their reveals and revives decide here too.
//
// Guarantees:
// - A quick-play field has the player at a place from 0 to 8 and the bots named "Avatar_0"
//   to "Avatar_8" in list order; the player's runner is "MyAvatar".
// - The bots move only while a question's timer runs, each step of 1.5 s more surely towards
//   the right side the later in the question and less surely the harder it is; a bot on the
//   wrong side always crosses when picked. One bot reveal per question at most, four per
//   game by default; no bot revive on the last question, three per game by default.
// - The kill check raises QuestionOver once per question, after the obstacle is out and one
//   frame step per runner dead in it; isOver and didWin follow the local runner alone.
// - Room values are outside input: a missing or bad grid code moves nobody, a room user
//   without a runner is ignored, and room names reach labels escaped.
// - Nothing of the room happens in a friends room of more than one player that only the local
//   player is left in (IsNoOneLeft).
//
//   GameCharacterManager::Instance()->InitPlayers(10, 1, {0, 0.5f}, {});
//   GameCharacterManager::Instance()->OnUpdate(dt, moveSpeed);
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Panel.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

class GameCharacterManager : public engine::Behaviour, public vintor::SceneSingleton<GameCharacterManager> {
 public:
  using Runner = engine::Handle<GameCharacter>;

  engine::Handle<engine::GameObject> CharacterParentTemplate;  // set by the scene
  engine::Handle<ProfileManager> _ProfileManager;              // set by the scene, or the one up
  std::vector<Runner> _GameCharacters;
  engine::Handle<engine::GameObject> SpawnPoint;  // set by the scene
  engine::Handle<engine::ui::Panel> Parent;       // set by the scene
  float charScale = 0.5f;
  float timeRandomMove = 8;
  int maxNumToMove = 8;
  float delayMultiplier = 0.01f;
  int delayRndMax = 10;
  MoveDirection AnswerDirection = MoveDirection::None;
  Runner pMyPlayer;
  int numCharactersKilled = 0;
  bool mAreAvatarsGrayScale = false;
  bool pIsGameRunning = false;
  std::function<void(GameCharacter&, const std::string&)> OnCharacterUpdateToast;  // set by the in-round screen
  bool mCheckForObstacleOut = false;
  int spawnedAvatarsID = 0;
  int numMaxSingleplayerBots = 10;
  bool generateAlternateCharacter = false;
  float _BotsRevealAfterGameCompleted = 0.7f;  // set by the scene
  int _MaxBotsToReveal = 3;
  int mCurrentRevealBots = 0;
  bool mBotRevealUsed = false;
  float _ReviveAfterGameCompleted = 0.5f;  // set by the scene
  int _MaxBotsToRevive = 2;
  int mCurrentRevivedBots = 0;
  bool mBotReviveUsed = false;
  int iRandomMoveCalled = 0;
  int pCharNameID = 0;
  bool isTimerRunning = false;
  std::optional<std::vector<Runner>> deadChars;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  // --- creation ---
  Runner CreateCharacter(bool isMyPlayer, std::shared_ptr<CharacterAvatar> avatar, float timeMul,
                         engine::Vector2 gameSpeed, const GridCellPtr& cell, const vintor::JsonObjectPtr& avatarParts);
  void InitPlayers(int numPlayers, float timeMul, engine::Vector2 gameSpeed, engine::Vector3 targetPosition);
  void InitCurrentPlayer(float timeMul, engine::Vector2 gameSpeed);
  void InitOnboardinglayers(float timeMul, engine::Vector2 gameSpeed, const std::vector<vintor::JsonObjectPtr>& parts);
  void InitMMOPlayers(const std::vector<UserDataPtr>& users, float timeMul, engine::Vector2 gameSpeed);
  Runner CreateMMOCharacter(const UserDataPtr& user, std::shared_ptr<CharacterAvatar> avatar, float timeMul,
                            engine::Vector2 gameSpeed, const GridCellPtr& cell);
  void ClearOldCharacters();

  // --- moving ---
  void MoveCharacterToGridCell(const Character& character, MoveDirection dir, const GridCellPtr& cell, float moveDelay,
                               bool forceMove);
  void MoveCharacterToGridCell(const UserData& user, MoveDirection dir, const GridCellPtr& cell, float moveDelay);
  void SetTargetForCharacter(GameCharacter& runner, const GridCellPtr& cell, float delay, MoveDirection dir);
  void SetTargetPosToOutside(GameCharacter& runner);
  bool HasMovedOutside(const engine::Transform& transform) const;
  // The cell of a room user's grid code and its side; none for a missing or unusable code.
  GridCellPtr CellOfUser(const UserData& user, MoveDirection& side) const;

  void OnUpdate(float dt, engine::Vector2 moveSpeed);
  void StartCharDance();
  void HideKilledCharacter(GameCharacter& runner);
  std::string GetShortMessage(const std::string& longMsg) const;

  // Hears the profile side's events: the scene's, else the one up (at the start, or later).
  void AddProfileHandlers();

  // --- bots, reveal, revive and the kill check ---
  void RandomMoveCharacters(float certain);
  // Whether a bot picked at the question's step-th move while on the answer side stays there:
  // min(100, floor(certain^step x 10)) % of the time, a draw from 1 to 100.
  static bool StaysOnAnswer(float certain, int step);
  bool CanUseReveal();
  bool CanUseRevive();
  void CheckForRevive(GameCharacter& runner);
  void OnReviveUsed(GameCharacter& runner, float delay);
  void OnRevealUsed(bool isMe, const std::string& player);
  void OnReviveUsed(bool isMe, const std::string& playerId);
  void CheckIfPlayerOrAllKilled();
  void CleanDeadChar();
  bool IsNoOneLeft() const;
  bool SinglePlayer() const;
  bool AnyAlive() const;

 private:
  void HandleGameStarted();
  void HandleQuestionShown(MoveDirection dir);
  void HandleScoreUpdate(int increment, int score);
  void OnRoundEnd(bool didWin);
  void HandleCharacterMovedToCell();
  void RemoveCharacters();
  void HandleUserVariableUpdated(const UserDataPtr& user, const std::vector<std::string>& names);
  void HandleAllUserUpdated(const std::vector<UserDataPtr>& users);
  void HandleUserUpdated(UserConnectionState state, const UserDataPtr& user, const std::string& msg);
  void OnGameStateChanged(SFSGameState state);
  void OnGameStateUpdated(const CreatedRoom& room);
  bool RoomHandlersOn() const;
  Runner RunnerOfUser(const std::string& userId) const;
  std::vector<Runner> MovableBots() const;
  float Progress() const;
  engine::Routine MMOTimerDoneLater();
  engine::Routine DelayedHideKilledCharacter(Runner runner);
  engine::Routine MoveToCorrectAnswer(Runner bot);
  engine::Routine Revive(Runner runner, float delay);
  engine::Routine HandleOnboardBotsMovement();

  engine::Handle<ProfileManager> profileHeard_;
  common::HubSubscription<Character&> removed_;
  common::HubSubscription<> gameStarted_;
  common::HubSubscription<MoveDirection> questionShown_;
  common::HubSubscription<int, int> scoreUpdate_;
  common::HubSubscription<bool> gameOver_, roundEnd_;
  common::HubSubscription<const GridCellPtr&> movedToCell_;
  common::HubSubscription<> timerStarted_, timerDone_, timerAlmostDone_, mmoTimerDone_, leaving_;
  common::HubSubscription<const UserDataPtr&, const std::vector<std::string>&> userVariable_;
  common::HubSubscription<const std::vector<UserDataPtr>&> allUsers_;
  common::HubSubscription<UserConnectionState, const UserDataPtr&, const std::string&> userUpdated_;
  common::HubSubscription<bool, const std::string&> revealUsed_, reviveUsed_;
  common::HubSubscription<SFSGameState> gameState_;
  common::HubSubscription<const CreatedRoom&> gameStateUpdated_;
};

}  // namespace jollivo::bekora
