#pragma once
// The quiz's round state: how the game is played (solo or in a room, which round mode), its
// deck and questions, the local player's score and the game's phase. Every frame it moves the
// track and the play field by the frame time scaled by its time factor (0 while paused); at a
// round's end it slows the track to a stop, lets the runners dance, waits 3 s and, played alone,
// declares the game over: won when the local player's runner lives.
//
// Guarantees:
// - Only the Start phase counts `duration`; in None nothing moves; in End the slow-down takes
//   0.01 of the factor per frame (about 100 frames from 1, at any frame rate).
// - A survived question adds the first score entry whose range holds its number; a number no
//   entry holds adds 0 and logs the error, and the score event is raised all the same. A lost
//   question raises nothing.
// - SetDeck answers exactly once: false (the list left empty) when the content service fails
//   or none is up.
// - Handlers are added each time the component is enabled and removed when it is disabled.
//
//   Game::Instance()->SetDeckWQuestions(deck, questions);
//   BKActionManager::Game::OnGameCreated.raise(true);
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "framework/OnceCallback.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/ContentData.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/gameplay/RoundMode.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"

namespace jollivo::bekora {

enum class GameState : int { None = 0, Lobby = 1, Start = 2, End = 3 };
enum class RoundStartType : int {
  None = 0,
  New = 1,
  Replay = 2,
  Multiplayer_start = 3,
  Multiplayer_join = 4,
  Auto_start_from_platform_ftue = 5,
  Lets_play_suggestion_home_screen = 6,
  Bkr_onboarding = 7,
};

class Game : public engine::Behaviour, public vintor::SceneSingleton<Game> {
 public:
  using DeckDone = vintor::OnceCallback<void(bool)>;
  static constexpr float TIME_FACTOR = 1.0f;
  static constexpr std::pair<int, int> kCellSize{75, 75};
  static constexpr int kColumns = 2;

  GameState CurrentGameState = GameState::None;
  RoundStartType CurrentRoundStartType = RoundStartType::None;
  RoundMode pCurrentRoundMode = RoundMode::None;
  std::vector<QuestionScore> _QuestionScoreMap;  // set by the scene
  engine::Handle<RoomDataManager> _RoomManager;  // set by the scene
  std::optional<ChallengerData> pCurrentChallenge;
  float duration = 0;
  float timeFactor = TIME_FACTOR;
  int pScore = 0;
  bool isFirstStart = false;
  Theme CurrentTheme;
  engine::Vector2 moveSpeed{0, 0.5f};
  bool _MusicPlayedOnce = false;
  std::optional<DeckData> pCurrentDeck;
  QuestionListPtr AllQuestions;
  std::string pMultiplayerCategory;
  bool pIsSinglePlayer = true;
  bool pIsGameCreated = false;
  std::optional<std::vector<std::string>> pPlayedDecks;
  bool pIsAutoMovedToCorrectPos = false;
  float reducingTimeFactor = 0;

  void Awake() override { RegisterInstance(); }
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override {
    UnregisterInstance();
    ThemeManager::DestroyInstance();
  }

  std::string CurrentDeck() const;
  bool pause() const { return _pause; }
  void setPause(bool paused);
  void PauseGame(bool paused) { setPause(paused); }

  void SetDeck(const DeckData& deck, DeckDone done = nullptr);
  void SetDeckWQuestions(const DeckData& deck, QuestionList questions);
  void SetOnboardingData();
  void LoadTheme(const Theme& theme);
  void LoadGameItems();

 private:
  void OnGameCreated();
  void OnMMOGameInitialized(const std::vector<UserDataPtr>& users);
  void OnGameStarted();
  void RoundEndAnimation();
  void OnQuestionOver(int number, bool isOver, bool didWin);
  engine::Routine EndRound();
  void AddInputHandlers();
  // The list held so far emptied (one made when there is none).
  void EmptyQuestions();

  bool _pause = false;
  vintor::WeakReceiver alive_;
  common::HubSubscription<bool> gameCreated_;
  common::HubSubscription<const std::vector<UserDataPtr>&> mmoInitialized_;
  common::HubSubscription<> gameStarted_;
  common::HubSubscription<int, bool, bool> questionOver_;
  common::HubSubscription<> roundEndAnimation_;
  common::HubSubscription<> leavingGame_;
  common::HubSubscription<> homeLoad_;
  common::HubSubscription<int, bool> buttonTap_;
  common::HubSubscription<bool> dealtDamage_;
};

}  // namespace jollivo::bekora
