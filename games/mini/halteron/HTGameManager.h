#pragma once
// The course of a Halteron match, in landscape: two figures walk in from the left; while the
// wizard counts, a tap steps the tapper's figure forward ("dist" in x), while he looks it is
// caught: lightning, and the figure knocked back ("penalty_dist", never left of the start
// line). The first figure found beyond x 400 wins; at the session timer's end the figure
// further right wins, level figures tie.
//
// Guarantees:
// - The finish check runs after each forward step and reads both figures as they stand at
//   the tap: the step that carries a figure over the line does not end the match, the next
//   forward step of either player does (or the time-up, judged by the time-up rule).
// - A match ends once: both buttons' colliders go off, every phase routine stops, the tweens
//   are killed where they stand, and the hub hears the stop of the timer and the end of the
//   game with the six analytics values.
// - "no_played" grows by one at every intro, replays included; against the bot the first
//   three matches on the device are easy, later ones a uniform draw of the three levels.
// - The phases (intro, countdown, flash, look) are routines of this component on game time,
//   so the shell's pause holds them; the wizard's sound is held apart (HTWizardSound).
// - Taps outside the two playing states, of objects that are neither button, or of a player
//   already caught in this look phase do nothing.
// Every draw comes from the engine's one random source. Main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::halteron {

class HTWizardSound;

enum class HTGameState : int32_t { eNone = 0, eCountDownStart = 1, eHalteron = 2, eGameOver = 3 };
enum class HTPlayerType : int32_t { ePlayer1 = 0, ePlayer2 = 1, eNone = 2 };
enum class Difficulty : int32_t { eEasy = 0, eMedium = 1, eHard = 2 };

class HTGameManager : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Halteron_Game";
  static constexpr const char* kFirstTimeMovedKey = "first_time_moved";
  static constexpr const char* kFirstTimeCaughtKey = "first_time_caught";
  static constexpr float kOffScreenX = -1000, kStartLineX = -500, kFinishX = 400;
  static constexpr float kP1Y = -80, kP2Y = 80;
  static constexpr float kP1Step = 0.3f, kP2Step = 0.35f;
  static constexpr float kKnockBack = 0.35f, kKnockBackToLine = 0.25f;
  static constexpr float kP1Bolt = 0.5f, kP2Bolt = 0.2f;
  static constexpr float kBothCaughtRestart = 2;
  static constexpr float kMusicVolume = 0.3f;
  static constexpr int kEasyMatches = 4;
  static constexpr float kFtueVersion = 1;
  static constexpr const char* kToast = "Best played with sound";

  static inline engine::Handle<HTGameManager> instance;

  // --- set by the scene ---
  common::SceneObjects OverlayCanvas;
  engine::Handle<engine::GameObject> P1_Button, P2_Button, P1_ButtonGlow, P2_ButtonGlow;
  engine::Handle<engine::GameObject> P1_Object, P2_Object, TheHalteron;
  engine::Handle<engine::GameObject> HalteronSpriteText, CountDownText, IntroText, OuterBG, Flash;
  engine::Handle<engine::GameObject> ThunderBolt_P1, ThunderBolt_P2;
  engine::Handle<engine::GameObject> Fire1, Fire2, GemStone;

  // --- the match ---
  HTGameState GameState = HTGameState::eNone;
  Difficulty GameDifficulty = Difficulty::eEasy;
  engine::RoutineHandle CountDown, Looking;
  engine::Handle<HTWizardSound> WizardSoundRef;
  common::JVOpponentType OpponentType = common::JVOpponentType::eHuman;
  common::JVVictoryType VictoryType = common::JVVictoryType::eTimeout;
  bool isPenalized_P1 = false, isPenalized_P2 = false;
  int32_t P1_NoTapCounter = 0, P2_NoTapCounter = 0;
  bool isBotMode = false;
  bool firstimeWin = true;
  bool StopCountdownInit = false;
  int32_t TotalPlayerCorrectTap = 0, TotalOpponentCorrectTap = 0;
  int32_t TotalPlayerWrongTap = 0, TotalOpponentWrongTap = 0;

  // The device's values in the running game's product store, each made with its default.
  int32_t NumberofTimesGamePlayed() { return common::PlayCount(); }
  void SetNumberofTimesGamePlayed(int32_t value) { common::SetPlayCount(value); }
  bool firstTimeMove() const;
  void setFirstTimeMove(bool value);
  bool firstTimeCaught() const;
  void setFirstTimeCaught(bool value);

  // The configuration's numbers.
  int32_t GetGameSessionDuration() const;
  float GetTapDistance() const;
  float GetPenaltyDistance() const;
  int32_t GetCountdown() const;

  // The hub's events.
  void StartTheGame(common::JVGamePlayMode mode);
  void Intro(common::JVGamePlayMode mode);
  void TimesUp();
  void OnRestartClicked();
  void UpdateParticpantAvatars() {}
  void OnPause();
  void OnUnPause();

  // A tap on either button (the bot's too); which player is told by the object's name.
  void ButtonTap(engine::GameObject& tapped);
  void CheckForWin();
  void GameFinish(HTPlayerType winner);
  common::GameAnalyticsData FillAndGetAnalyticsData();

  // The figure beyond the line, player 2 looked at first; eNone when neither is.
  HTPlayerType GetWinner() const;
  // The length of the "FloatingNumberAnimation" clip of the object's animator, 1 without one.
  static float GetAnimationLength(const engine::GameObject& object);

  // The phases; each starts on this component with its handle kept.
  void StartCountDown();
  void StartLooking();
  void ExtendLookBehaviour();
  void P1_ShowHint();
  void P2_ShowHint();
  void SetButtonsInput(bool on);
  float X(const engine::Handle<engine::GameObject>& figure) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine IntroAnimation();
  engine::Routine StartCountDownBehaviour();
  engine::Routine FlashAnimation();
  engine::Routine StartLookingBehaviour();
  engine::Routine ThunderBoltAnimation(engine::Handle<engine::GameObject> bolt, float duration);
  // A new countdown after a look; the figures caught in it get up.
  void CountAgain();
  void ForwardStep(bool p1);
  void Caught(bool p1);
  void StopBot();
  void ResetFigures();
  void HideLabels();
  void LogStep(int step, const std::string& name);
  void LogStepName(const std::string& name);
  std::string Product() const;

  bool ended_ = true;  // the running match has handed on its end
  common::CourseSubscriptions hub_;
  common::HubSubscription<common::JVGamePlayMode> intro_;
  common::HubSubscription<> paused_, resumed_;
};

}  // namespace jollivo::halteron
