#pragma once
// The round's two screens as they stand until the quiz's own topic and round-end screens come:
// the hub changes to them as it will to those, and they do the least that plays a round
// through.
// - The topic screen takes the server's first open deck through the content manager, starts a
//   solo quick-play match of six questions on it (FETCH_DECKS, START_MATCH) and ends the
//   loading as the round-loading screen will (Game.OnLoadingBarCompleted): the hub moves on to
//   the in-round screen, whose intro reports the round's start. A deck list or a match the server refuses goes home with `Error`.
// - The round-end screen tells the round's end (the quiz's analytics report it). After an
//   onboarding round it moves on to its `_NextScreen` (the onboarding's end screen) 2 s
//   later; after a match it sends END_MATCH with the answered questions and the score, then
//   ends the hosted game ("Won" for a win, "GameEnded") and the loader goes home through the
//   interim scene.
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
