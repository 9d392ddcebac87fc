#pragma once
// The round's answer clock: a row of eight bars, one per second left, counted down in real
// time (pausing the game's clock does not hold it), and the question clock the runners, bots
// and obstacles hear: TimerActions.OnTimerStarted, OnTimerAlmostDone and OnTimerDone.
// DisplayHUD is a label showing a given text (the seconds left); ScoreHUDDisplay shows the
// quiz's stored score.
//
// Guarantees:
// - pCurrentTime stays within 0..8 (values outside are clamped); while a count runs, bars 0
//   to pCurrentTime - 1 of both rows are on and the others off.
// - StartTimer(n) raises OnTimerStarted at once, takes one bar a second, raises
//   OnTimerAlmostDone half a second after one bar is left (never for n = 1) and OnTimerDone
//   as the last bar goes; a new start cancels the count and almost-done signal before it.
// - UpdateTime(0) ends the question at once (every bar off, OnTimerAlmostDone, OnTimerDone);
//   a count waiting out a second then ends without stepping below 0 or telling the end
//   again, and a pending almost-done signal is dropped.
// - Rows of another length than 8 are logged ("Timer Bars length is not 8"); the start goes on.
//
//   timer->StartTimer(8);   // OnTimerDone 8 s of real time later
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::bekora {

class DisplayHUD : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Label> DisplayLabel;

  void UpdateDisplay(const std::string& dispText) {
    if (DisplayLabel) DisplayLabel->setText(dispText);
  }
};

// Shows the stored score whenever the quiz's score event comes, whatever number it carries
// (the local profile raises it with its win count).
class ScoreHUDDisplay : public DisplayHUD {
 public:
  void Start() override;
  void HandleScoreUpdate(int score);
  void UpdateHUD();

 private:
  common::HubSubscription<int32_t> scoreUpdate_;
};

class TimerDisplay : public engine::Behaviour {
 public:
  static constexpr int kBars = 8;
  static constexpr double kAlmostDoneDelay = 0.5;

  engine::Handle<DisplayHUD> Display;
  bool shouldHideOnDone = false;
  std::vector<engine::Handle<engine::GameObject>> TimerBars = std::vector<engine::Handle<engine::GameObject>>(kBars);
  std::vector<engine::Handle<engine::GameObject>> TimerBars2 = std::vector<engine::Handle<engine::GameObject>>(kBars);
  int pCurrentTime = 0;

  void StartTimer(int numSeconds);
  void UpdateTime(int newTime);
  void HideTimerBars();
  void HideTimer() {}
  void UpdateDisplayHUD();
  void UpdateDisplay() { UpdateDisplayHUD(); }

 private:
  engine::Routine RunTimer();
  engine::Routine DelayedAlmostTimerDone();
  void SetBar(std::size_t index, bool on);
};

}  // namespace jollivo::bekora
