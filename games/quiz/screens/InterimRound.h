#pragma once
// The round's three screens as they stand until the quiz's own round-loading, in-round and round-end
// screens come: the hub changes to them as it will to those, and they do the least that plays
// a round through.
// - The round-loading screen, shown once a topic list has set the deck and its questions,
//   reports the solo round's start and ends the loading (Game.OnLoadingBarCompleted): the hub
//   moves on to the in-round screen. Without questions it goes home with `Error`.
// - The in-round screen starts the round when it shows; it shows the first question 3 s later
//   and each later one 1.5 s after the one before has ended, times out each answer 8 s after
//   it shows and declines the revive of a player who died (the round's game over, lost).
// - The round-end screen tells the round's end (the quiz's analytics report it). After an
//   onboarding round it moves on to its `_NextScreen` (the onboarding's end screen) 2 s
//   later; after a match it sends END_MATCH with the answered questions and the score, then
//   ends the hosted game ("Won" for a win, "GameEnded") and the loader goes home through the
//   interim scene.
// Main thread only.
#include "engine/Routine.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/ContentData.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class InterimRoundLoadingScreen : public GenericScreen {
 public:
  void ShowScreen() override;
};

class InterimRoundScreen : public GenericScreen {
 public:
  // The runners reach their first cells before the question shows.
  static constexpr double kFirstQuestionDelay = 3, kAnswerSeconds = 8, kBetweenQuestions = 1.5;
  // An obstacle crosses the track in about two seconds; the kill check ends the question then.
  static constexpr double kLongestRun = 30;

  void ShowScreen() override;
  void HideScreen() override;

 private:
  engine::Routine PlayRound();

  common::HubSubscription<int, bool, bool> questionOver_;
  common::HubSubscription<> roundEnding_;
  bool ended_ = false, playerDead_ = false, roundEnded_ = false;
};

class InterimRoundEndScreen : public GenericScreen {
 public:
  static constexpr double kOnboardingEndDelay = 2;

  engine::Handle<GenericScreen> _NextScreen;  // after an onboarding round

  void ShowScreen() override;

 private:
  engine::Routine ToNextScreen();
  void EndMatch(bool didWin);
  void Leave(bool didWin);

  common::HubSubscription<bool> matchEnd_;
};

}  // namespace jollivo::bekora
