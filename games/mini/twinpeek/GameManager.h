#pragma once
// The course of a Twinpeek match: two rows of three cups, a heart under each row's middle
// cup; a shuffle phase in which each player drags the cups of the row the other guesses on, a
// half turn of the board, a guess phase in which each taps one cup of his own row. The heart's
// cup scores a star; three stars win at once, else the 90-s session timer's end decides by
// score (equal scores tie).
//
// Guarantees:
// - Phases last 10 s while "no_played" was 0 or 1 before the match, else 5 s; the shuffle after
//   a round in which both players tapped lasts 10 s. The bot is easy while "no_played" was
//   below 4, else its level is a uniform draw.
// - The heart of a round lies under whichever cup stands in the middle slot when it begins.
// - Every phase, banner, bot shuffle and next-round call is a routine of this component, so
//   stopping its routines stops them all (replay does).
// - A match ends once: the end raises the hub's stop of the timer, then its end of the game
//   with the four tap counts. Taps after a third point or the time-up are ignored.
// - A bot match whose level the configuration lacks logs the error and the bot sits out.
// - Every draw comes from the engine's one random source.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/twinpeek/TPConfigManager.h"

namespace jollivo::twinpeek {

class Draggable;
class TwinpeekBot;

class GameManager : public engine::Behaviour {
 public:
  enum class State : int { Shuffle = 0, Guess = 1 };
  enum class Difficulty : int { Easy = 0, Medium = 1, Hard = 2 };

  static constexpr const char* kSceneName = "Twinpeek_Game";
  static constexpr int kSessionSeconds = 90;
  static constexpr int kWinningScore = 3;
  static constexpr int kFirstMatchesDuration = 10, kLaterDuration = 5;
  static constexpr int kAfterTwoTapsDuration = 10;
  static constexpr int kEasyMatches = 4;
  static constexpr float kHeartShow = 1, kHeartSlide = 0.3f, kLift = 400;
  static constexpr float kAfterHearts = 0.8f, kAfterBanner = 1, kBeforeDrag = 0.2f, kAfterTurnBack = 1.2f;
  static constexpr float kGuessAfterBanner = 1, kTapsCloseEarly = 0.5f;
  static constexpr float kHalfTurn = 1;
  static constexpr float kHintDelay = 1.5f;
  static constexpr float kNextRoundDelay = 2;
  static constexpr int kHeldSize = 200, kRestSize = 181;
  static constexpr float kDragTop = 750, kDragBottom = -125, kDragSide = 750;
  static constexpr float kGlideAfterDrag = 0.5f, kGlideBeforeGuess = 0.25f;
  static constexpr float kRevealSlide = 1;
  static constexpr int kStarPop = 225, kStarRest = 136;
  static constexpr float kStarGrow = 0.2f, kStarFly = 0.5f;
  static constexpr float kBannerAway = 1500, kBannerSlide = 0.5f;
  static constexpr float kColourStep = 1.6f;
  static constexpr float kFtueVersion = 2;

  static inline engine::Handle<GameManager> instance;

  // --- set by the scene ---
  std::vector<engine::Handle<engine::GameObject>> OverlayCanvas;
  std::array<engine::Handle<Draggable>, 3> P1_Cups, P2_Cups;
  engine::Handle<engine::GameObject> RotatingPanel;
  engine::Handle<engine::ui::Sprite> P1_Image, P2_Image;
  engine::Handle<engine::ui::Sprite> TimerBar;
  engine::Handle<engine::ui::Label> P1_Text, P2_Text;
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar, mOpponentAvatar;
  engine::Handle<engine::ui::Sprite> P1_HelpShuffle, P2_HelpShuffle, P1_HelpGuess, P2_HelpGuess;
  std::array<engine::Handle<engine::ui::Sprite>, 3> P1_Stars, P2_Stars;
  std::array<engine::Vector2, 3> P1_Stars_Pos{}, P2_Stars_Pos{};
  engine::Handle<TwinpeekBot> Bot;

  // --- the match ---
  int32_t P1_Score = 0, P2_Score = 0;
  engine::Handle<Draggable> P1_MasterCup, P2_MasterCup;
  State GameState = State::Shuffle;
  int32_t winner = -1;  // -1 undecided, 0 tie, 1 player 1, 2 player 2
  int32_t Duration = kLaterDuration;
  int32_t TapCounter = 0;
  bool gameBegin = false, canDrag = false, isTimeup = false, GuessStop = false;
  bool isBotMode = false;
  Difficulty GameDifficulty = Difficulty::Easy;
  bool MasterCupMoved = false, StopBotShuffle = false;
  std::array<engine::Vector2, 3> P1_CupPos{}, P2_CupPos{}, P1_InitCupPos{}, P2_InitCupPos{};
  int32_t TotalPlayerCorrectTap = 0, TotalPlayerWrongTap = 0;
  int32_t TotalOpponentCorrectTap = 0, TotalOpponentWrongTap = 0;
  engine::RoutineHandle shuffle, guess, showtext, botShuffle;

  // "no_played" in the running game's product store, 0 stored when it is missing.
  int32_t NumberofTimesGamePlayed() { return common::PlayCount(); }
  void SetNumberofTimesGamePlayed(int32_t value) { common::SetPlayCount(value); }

  void StartTheGame(common::JVGamePlayMode gamePlayMode);
  void TimesUp();
  void OnRestartClicked();
  void UpdateParticpantAvatars();
  void Restart();
  void LoadScurrierRun();

  // Nullptr when the configuration lacks the match's level.
  const TPBotDetail* GetCurrentSelectedBotDetail() const;
  static const char* LevelKey(Difficulty difficulty);

  // ID 0 both rows, 1 row 1, 2 row 2.
  void DisableCups(int ID);
  void EnableCups(int ID);
  const std::array<engine::Handle<Draggable>, 3>& Row(bool p1) const { return p1 ? P1_Cups : P2_Cups; }
  const std::array<engine::Vector2, 3>& SlotsOf(bool p1) const { return p1 ? P1_CupPos : P2_CupPos; }
  engine::Handle<engine::ui::Sprite> HeartOf(bool p1) const { return p1 ? P1_Image : P2_Image; }
  // The row's heart shown where the cup stands.
  void ShowHeartAt(bool p1, const Draggable& cup);

  // The phases; each is started on this component with its handle kept.
  void StartShuffle(float duration);
  void StartGuess(float duration);
  void StopPhases();  // the shuffle phase, the banner and the guess phase

  // The tap rule of a cup (player 1 for row 1, 2 for row 2). False when the tap is ignored.
  bool CountTap(Draggable& cup, int PlayerID);
  void CheckForWin();
  common::GameAnalyticsData FillAndGetAnalyticsData();
  // Both players tapped: the bar empties, the banners fly out and the tapped cup's next round
  // is scheduled, owned by this component.
  void ScheduleNextRound(Draggable& cup);

  // Banners, stars, bar, hints.
  void ShowText(const std::string& message);
  void BannersOut();
  void ShowStar(bool isP1, engine::Vector3 position);
  void P1HelpShuffle();
  void P2HelpShuffle();
  void P1HelpGuess();
  void P2HelpGuess();
  void disableHelpShuffle(int PlayerID);
  void disableHelpGuess(int PlayerID);
  void FillBar(float seconds);
  void DrainBar(float seconds);
  void EmptyBar();

  enum class Sound { CorrectTap, WrongTap };
  void PlaySound(Sound sound);
  void StopBot();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine BeginShuffle(float duration);
  engine::Routine Guess(float duration);
  engine::Routine ShowCups(bool isP1);
  engine::Routine Banner(std::string message);
  engine::Routine LoadNextAfter(engine::Handle<Draggable> cup);
  void ShowWinLose();
  void ShowHint(const engine::Handle<engine::ui::Sprite>& hint, const char* name);
  // Player 0 both, 1 or 2; player 1's hiding is logged as a tutorial step.
  void HideHints(int PlayerID, bool guessHints);
  void LogStep(int step, const char* name);
  void PutBannersBack();
  void RotatePanel(float degrees, float seconds);
  std::string Product() const;

  bool ended_ = true;  // the running match has handed on its end
  common::CourseSubscriptions hub_;
};

}  // namespace jollivo::twinpeek
