/*
 * Decides row order, status and coin prizes from plain records and counts, so the screen only has
 * to display the results.
 */
#include "games/board/online/PodiumRules.h"

#include <algorithm>

namespace jollivo::dicequest {

// Places 1, -1, 0 come out as 0, 1, -1. When two records share a place the first is taken, and a
// place outside 0 to size - 1 other than -1 gives no row.
std::vector<PlayerData> PodiumOrder(const std::vector<PlayerData>& records) {
  std::vector<PlayerData> ordered;
  for (int place = 0; place < static_cast<int>(records.size()); ++place) {
    auto found = std::find_if(records.begin(), records.end(), [place](const PlayerData& r) { return r.iPos == place; });
    if (found != records.end()) ordered.push_back(*found);
  }
  for (const PlayerData& record : records)
    if (record.iPos == -1) ordered.push_back(record);
  return ordered;
}

std::string PodiumStatus(int rows, int row) { return rows > 1 && row == rows - 1 ? "Loser" : "Winner"; }

int OnlinePrize(const OnlinePrizes& prizes, int iPos) {
  int prize = 0;
  if (prizes.friends) {
    // The shares add up to the bets put in: with a bet of 500, three friends give 1000 and 500,
    // four give 1500 and 500, and two give 1000 to the first.
    if (iPos == 0 && prizes.players >= 2 && prizes.players <= 4) prize = prizes.bet * (prizes.players == 4 ? 3 : 2);
    if (iPos == 1 && (prizes.players == 3 || prizes.players == 4)) prize = prizes.bet;
  } else {
    if (iPos == 0 && (prizes.players == 2 || prizes.players == 4)) prize = prizes.winPrice;
    if (iPos == 1 && prizes.players == 4) prize = prizes.betAmount;
  }
  // A negative amount is shown as no prize.
  return prize >= 1 ? prize : 0;
}

PrizePanel OnlinePrizePanel(const OnlinePrizes& prizes) {
  PrizePanel panel{.shown = true};
  if (prizes.friends && (prizes.players < 2 || prizes.players > 4)) return panel;
  // Three friends use the four-player panel too, because they have a second prize.
  panel.fourPlayers = prizes.players != 2;
  panel.first = std::to_string(OnlinePrize(prizes, 0));
  if (panel.fourPlayers) panel.second = std::to_string(OnlinePrize(prizes, 1));
  return panel;
}

}  // namespace jollivo::dicequest
