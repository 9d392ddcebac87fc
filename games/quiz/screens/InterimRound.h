#pragma once
// The topic screen as it stands until the quiz's own topic screen comes: the hub changes to it
// as it will to that one, and it does the least that starts a round.
// - It takes the server's first open deck through the content manager, starts a solo
//   quick-play match of six questions on it (FETCH_DECKS, START_MATCH) and ends the loading as
//   the round-loading screen will (Game.OnLoadingBarCompleted): the hub moves on to the
//   in-round screen, whose intro reports the round's start. A deck list or a match the server
//   refuses goes home with `Error`.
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

}  // namespace jollivo::bekora
