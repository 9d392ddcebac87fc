#pragma once
// The bot's choice of which token to move (it also moves a human whose time ran out online):
// a capture or an opening first (a coin decides when both are there), then a move onto a safe
// cell or home (a coin again), then a move off an unsafe cell, else any movable token; within
// the chosen group the lowest token index moves.
//
//   int token = BotPlay::AICode(table, movable, number, draw);
// Main thread only.
#include <vector>

#include "games/board/match/LudoTable.h"
#include "games/board/match/SeatDice.h"

namespace jollivo::dicequest {

struct BotPlay {
  // `movable` holds the seat's tokens that may move by `n`, in token index order; the answer is
  // the one to tap. Coin flips and the random pick come from `draw`.
  static int AICode(const LudoTable& table, const std::vector<int>& movable, int n, const SeatDice::Draw& draw);
};

}  // namespace jollivo::dicequest
