#pragma once
// One seat's dice generator. Not a fair die: it promises a six within a few rolls, gives a
// seat with tokens in its yard a growing extra chance of one, never lets a turn show a third
// six, and never gives a six to a roll made for a player whose time ran out.
//
// Draws come from the engine's shared random source, so a seed replays a match; a test may
// hand in its own draws.
//
//   SeatDice dice;
//   dice.StartTurn();
//   int number = dice.BuildUpChaalNumber(tokensInYard, /*timeOutAutoPlay=*/false);
// Main thread only.
#include <functional>

namespace jollivo::dicequest {

class SeatDice {
 public:
  // A uniform whole number in [a, b); b <= a gives a.
  using Draw = std::function<int(int a, int b)>;

  SeatDice();
  explicit SeatDice(Draw draw) : draw_(std::move(draw)) {}

  // A new turn (not an extra roll) allows two sixes again.
  void StartTurn() {
    iSIXgenInYouTun = 2;
    bSIXgenfortun = false;
  }
  // 1 to 6; `tokensInYard` is how many of the seat's tokens are still in their yard.
  int BuildUpChaalNumber(int tokensInYard, bool timeOutAutoPlay);

  int iRandomMaxRank = 110;
  int iForceToGetSIX = 2;
  int iSIXgenInYouTun = 2;
  bool bSIXgenfortun = false;

 private:
  Draw draw_;
};

}  // namespace jollivo::dicequest
