#include "games/board/match/SeatDice.h"

#include "engine/Random.h"

namespace jollivo::dicequest {

SeatDice::SeatDice() : draw_([](int a, int b) { return engine::Random::range(a, b); }) {}

int SeatDice::BuildUpChaalNumber(int tokensInYard, bool timeOutAutoPlay) {
  if (timeOutAutoPlay) return draw_(1, 6);
  const int n = tokensInYard;
  --iForceToGetSIX;
  bool six = false;
  int result = 0;
  if (n > 0) {
    if (draw_(0, iRandomMaxRank) < 11) {
      iRandomMaxRank = 110;
      six = true;
    } else if (int d = draw_(1, 7); d == 6) {
      iRandomMaxRank = 110;
      six = true;
    } else {
      iRandomMaxRank -= 3 * n;
      six = iForceToGetSIX <= 0;
      result = d;
    }
  } else {
    const int d = draw_(1, 7);
    six = d == 6 || iForceToGetSIX <= 0;
    result = d;
  }
  if (six) {
    iForceToGetSIX = n <= 1 ? 5 : (n <= 3 ? 4 : 3);
    result = 6;
  }
  // A turn that has shown two sixes turns every later one into 1 to 5, yet the six path above
  // has already reset the count-down as a six would.
  if (result == 6 && bSIXgenfortun) result = draw_(1, 6);
  if (result == 6 && --iSIXgenInYouTun <= 0) bSIXgenfortun = true;
  return result;
}

}  // namespace jollivo::dicequest
