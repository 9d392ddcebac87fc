#pragma once
// The bot at the far end of a Slicehaul match: at its level's pace (a uniform wait between
// the level's MinDelay and MaxDelay, scaled time) it takes one item from the generator plates
// and carries it with a hand picture to a plate: a worm to one of the player's plates when it
// can, else a piece to one of its own plates that fits it (SHGameManager's choice).
//
// Guarantees:
// - It stops at the next step once the game is over; a move already under way still lands.
// - A level the configuration lacks is logged once per match and the bot skips its moves.
// Draws come from the engine's one random source. Main thread only; a scene component.
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace jollivo::slicehaul {

struct SHBotDetail;

class SHBotController : public engine::Behaviour {
 public:
  // The routine; the round controller starts it and keeps its handle.
  engine::Routine StartBotGamePlay();
  // Nullptr when the configuration lacks the match's level.
  const SHBotDetail* GetCurrentSelectedBotDetail() const;
  static const char* LevelKey();
  void ShowPizzaDragByBot();
};

}  // namespace jollivo::slicehaul
