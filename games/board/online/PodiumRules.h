#pragma once
// The podium's rules, ahead of its screen: the order of the rows (places first, then those who
// did not finish, in list order), each row's status, and the coin prize an online row shows.
//
//   auto rows = PodiumOrder(records);
//   int prize = OnlinePrize({.friends = true, .players = 3, .bet = 500}, rows[0].iPos);
// Pure functions.
#include <string>
#include <vector>

#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

std::vector<PlayerData> PodiumOrder(const std::vector<PlayerData>& records);
// "Winner" for every row but the last, which is "Loser"; one row alone is "Winner".
std::string PodiumStatus(int rows, int row);

struct OnlinePrizes {
  bool friends = false;
  int players = 0;   // friends: players joined; online: seats
  int bet = 0;       // the room's bet fixed at the start
  int winPrice = 0;  // online first prize
  int betAmount = 0; // online second prize with four seats
};
// The coins a row with that place shows; 0 (none) below 1.
int OnlinePrize(const OnlinePrizes& prizes, int iPos);

// The prize panel an online match shows from its start: the two-player panel (first prize) or
// the four-player one (first and second), the amounts as decimal text. A friends room of any
// count but 2 to 4 fills neither.
struct PrizePanel {
  bool shown = false;
  bool fourPlayers = false;
  std::string first = {}, second = {};
};
PrizePanel OnlinePrizePanel(const OnlinePrizes& prizes);

}  // namespace jollivo::dicequest
