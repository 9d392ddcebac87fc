#pragma once
// A screen that embeds the topic list to let the room's admin pick a deck: the deck-selection
// round and the friends lobby. The embedded list calls back here; both calls do nothing in the
// base, so a parent overrides only what it answers.
// Main thread only.
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class DeckItem;

class TopicSelectionParentScreen : public GenericScreen {
 public:
  // The embedded list's play key was tapped for `deck`.
  virtual void DeckOnTap(DeckItem& /*deck*/) {}
  // The embedded list's back button was tapped while the room already has a deck.
  virtual void OnBack() {}
};

}  // namespace jollivo::bekora
