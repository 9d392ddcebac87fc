/*
 * Appends one line of text per result; a draw outranks the loser flag, so ("X", true, true) gives
 * "X draw".
 */
#include "games/lane/match/MatchStubs.h"

#include "games/lane/match/HC_InGameManager.h"

namespace jollivo::lane {

void HC_GameOverScreens::ShowGameOverScreen(const std::string& which, bool isBlueLose, bool isDraw) {
  calls.push_back(which + (isDraw ? " draw" : isBlueLose ? " blue lost" : " blue won"));
}

}  // namespace jollivo::lane
