#pragma once
// In the match scene: when the menus chose an online match, it opens the pre-match screen over
// the run's room manager (the board game's app id set before any connect), with the seats,
// mode and bet the menus left, a friends' room to make or the code to join (or, from a game
// invite, the invite's room), and hands the agreed start and the seat table to the match.
// Without a room manager the match cannot start, and the log says so.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "games/board/online/OnLineContainerScript.h"

namespace jollivo::dicequest {

class OnlineMatchStart : public engine::Behaviour {
 public:
  // What the menus chose, for the pre-match screen.
  static OnlineRequest RequestFromProfile();
  engine::Handle<OnLineContainerScript> screen;

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
