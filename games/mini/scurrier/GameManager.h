#pragma once
// The course of a Scurrier match: two runners on a ring of coloured arcs, each player's three
// colour buttons, a catch that ends the match at once, the 60-s time-up that counts jumps, and
// the ring that turns from 30 s on, faster every second.
//
// Guarantees:
// - Runner 2 starts on arc n/2 (integer division), runner 1 on arc 0; DistanceCounter is
//   player 1's jumps minus player 2's. A runner that lands on the arc right behind the other
//   catches it: player 1 at DistanceCounter n/2 - 1, player 2 at -(n - n/2 - 1).
// - At time-up the sign of DistanceCounter names the winner and 0 is a tie. Taps after a
//   catch or a time-up do nothing.
// - A match ends once: a time-up while the bite plays ends it there, and the bite's own end
//   is not passed on again.
// - Every draw (the level, the bot's level) comes from the engine's one random source.
// - The match is started, timed and ended through the mini-games' hub (the shell raises its
//   start and replay, the session timer its time-up); the end raises the hub's stop of the
//   timer, then its end of the game with the four tap counts.
// - No usable level: the error is logged and the game is left through GameLoader::UnloadGame
//   before anything of the match starts.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::scurrier {

class ArcScript;
class ScurrierBot;
class ScurrierJump;

enum class Difficulty : int { Easy = 0, Medium = 1, Hard = 2 };

class GameManager : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ScurrierRun_Game";
  static constexpr int kSessionSeconds = 60;
  static constexpr float kRotationStartDelay = 30;
  static constexpr float kRotationRate = 4.5f;  // degrees per second, per second of turning
  static constexpr float kRingRestRotation = -110.7f;
  static constexpr float kLockSeconds = 1;
  static constexpr int kEasyMatches = 4;  // matches on a device before the bot's level is drawn
  static constexpr float kHighlighterY = 6.5f;
  // Where a runner stands on its arc, in the arc's own space (player 1 at -kRunnerY after a jump).
  static constexpr float kRunnerX = 95;
  static constexpr float kRunnerY = 5;

  static inline engine::Handle<GameManager> instance;

  // --- set by the scene ---
  std::vector<engine::Handle<engine::GameObject>> OverlayCanvas;
  engine::Handle<engine::GameObject> CircleCenter;
  engine::Handle<engine::anim::SkeletonAnimation> Player_1Ball, Player_2Ball;
  std::array<engine::Handle<ScurrierJump>, 3> Player1_Button, Player2_Button;  // red, green, blue
  engine::Handle<engine::GameObject> P1_Highlighter, P2_Highlighter;
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar, mOpponentAvatar;
  engine::Handle<engine::GameObject> WinText, WinPanel;
  float HintDelay = 4;

  // --- the match ---
  std::vector<engine::Handle<ArcScript>> ArcList;
  int ListCounter_Player1 = 0, ListCounter_Player2 = 0;
  int32_t DistanceCounter = 0;
  bool StartRotation = false;
  float speed = 0;
  bool isBotMode = false;
  Difficulty GameDifficulty = Difficulty::Easy;
  int32_t initalJumps = 0;
  int32_t TotalPlayerCorrectTap = 0, TotalOpponentCorrectTap = 0;
  int32_t TotalPlayerWrongTap = 0, TotalOpponentWrongTap = 0;
  int32_t HighlightHintCount = 0;
  bool isTimeup = false;
  int winner = 0;  // 0 a tie, 1 player 1, 2 player 2

  // "no_played" in the running game's product store, 0 stored when it is missing.
  int32_t NumberofTimesGamePlayed() { return common::PlayCount(); }
  void SetNumberofTimesGamePlayed(int32_t value) { common::SetPlayCount(value); }

  void StartTheGame(common::JVGamePlayMode gamePlayMode);
  void TimesUp();
  void OnRestartClicked();
  void UpdateParticpantAvatars();
  void Restart();
  void LeaveGame();

  void ShowP1Highlighter();
  void ShowP2Highlighter();
  void RotateCircle();
  engine::Routine DisableButtons(int PlayerID, float duration);

  // The jump steps both a person's tap and the bot share: the runner of `player` moves onto
  // the arc at its list counter, then the catch test. `tapped` is the button a person tapped.
  void MoveRunner(int player, ScurrierJump* tapped);
  void CheckDistance();
  // A new dictionary of the four tap counts, in the report's order; the counts start again.
  common::GameAnalyticsData FillAndGetAnalyticsData();

  int ArcCount() const { return static_cast<int>(ArcList.size()); }
  ArcScript& ArcAt(int index) const;
  const std::array<engine::Handle<ScurrierJump>, 3>& Row(int player) const {
    return player == 1 ? Player1_Button : Player2_Button;
  }
  engine::Handle<engine::GameObject> Highlighter(int player) const { return player == 1 ? P1_Highlighter : P2_Highlighter; }
  ScurrierBot* Bot() const;
  // The shell's clips: a right tap on the first effects channel, a wrong tap and the bite
  // on the second.
  enum class Sound { CorrectTap, WrongTap, Bite };
  void PlaySound(Sound sound);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildRing();
  void PlaceRunner(int player, ArcScript& arc, float y);
  void SetButtonsInteractable(int player, bool interactable);
  void ShowHighlighter(int player);
  void HideHighlighter(int player);
  void WinnerBiteAnimation();
  void ShowWinLose();
  std::string Product() const;

  bool ended_ = true;  // the running match has handed on its end
  common::CourseSubscriptions hub_;
};

}  // namespace jollivo::scurrier
