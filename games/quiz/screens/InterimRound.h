#pragma once
// The round's two screens as they stand until the quiz's own topic and in-round screens come:
// the hub changes to them as it will to those, and they do the least that plays a round through.
// - The topic screen takes the server's first open deck through the content manager, starts a
//   solo quick-play match of six questions on it (FETCH_DECKS, START_MATCH) and ends the
//   loading as the round-loading screen will (Game.OnLoadingBarCompleted): the hub moves on to
//   the in-round screen. A deck list or a match the server refuses goes home with `Error`.
// - The in-round screen starts the round when it shows; it shows the first question 3 s later
//   and each later one 1.5 s after the one before has ended, times out each answer 8 s after
//   it shows and declines the revive of a player who died (the round's game over, lost).
// Main thread only.
#include <optional>

#include "engine/Routine.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/ContentData.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class InterimTopicScreen : public GenericScreen {
 public:
  static constexpr int kQuestionsPerMatch = 6;

  void ShowScreen() override;

 private:
  engine::Routine StartMatch();
  // The server's first open deck, and the round's questions of a match on it set in the
  // game; none when either is refused.
  engine::Routine FetchDeck(std::optional<DeckData>& deck);

  vintor::WeakReceiver alive_;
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

}  // namespace jollivo::bekora
