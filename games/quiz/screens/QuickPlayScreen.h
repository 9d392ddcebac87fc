#pragma once
// Quick play: a solo game on a deck picked from a vertical list of deck buttons that the quiz
// content service lists. The list comes after the entrance; the first choice slides the play
// key up into place; play fetches the deck's questions with a match start and moves on to the
// play key's screen.
//
// Guarantees:
// - Every show makes the game a solo quick-play one and raises Game.OnGameCreated(true).
// - Buttons sit one under the other from y = kFirstY, 50 apart plus 10 for each two-line name
//   of the pair.
// - A failed deck list leaves the loading gear up; a failed question fetch takes it down and
//   leaves play disabled until the next show. Play while offline raises the Internet alert.
// Main thread only.
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/screens/DeckButton.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class QuickPlayScreen : public GenericScreen {
 public:
  static constexpr float kFirstY = 10, kSpacing = 50, kTwoLineExtra = 10;

  ButtonScreenMap _BackKey, _PlayKey;
  engine::Handle<DeckButton> _DeckTemplate;
  engine::Handle<engine::GameObject> _DeckItemParent;
  std::vector<DeckData> deckList;
  engine::Handle<DeckButton> mSelectedDeck, LastDeck;
  engine::Vector3 mPlayButtonInitialPos;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

  void OnBKRDecks(bool success, std::vector<DeckData> decks);
  void SelectedButton(DeckButton& button);
  void OnGetQuestions(bool success);

 protected:
  void Start() override;

 private:
  void ClearList();
  engine::Routine SlideList();

  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
