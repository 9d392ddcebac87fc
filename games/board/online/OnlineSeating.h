#pragma once
// Where an online match's players sit on this device, once the start is agreed: the join rank
// (the order of the players' networked objects by view id) gives each player a colour, the
// board turns so the local player's colour sits at seat 0 ("BluePlayer"), and the player of
// join rank 0 (blue) plays first. Also the start second a client may adopt and how long the
// loading screen stays.
//
//   OnlineSeating seats = SeatOnline(2, 1);   // joined second of two
//   seats.rotation == 180; seats.colourAtSeat[0] == 2; seats.players[seats.firstTurn] == 2
// Pure functions.
#include <array>
#include <cstdint>
#include <vector>

namespace jollivo::dicequest {

struct OnlineSeating {
  int rotation = 0;                           // degrees the board base turns, 90 x the local colour
  std::array<int, 4> colourAtSeat{-1, -1, -1, -1};  // colour index per seat of arrPlayers; -1: empty
  std::array<int, 4> rankAtSeat{-1, -1, -1, -1};    // join rank per seat; -1: empty
  std::vector<int> players;                   // the seats in play, in seat order
  int firstTurn = 0;                          // index into `players`
};

// The colour of join rank j among n players: j with 3 or 4, blue then green with 2.
int OnlineColour(int playerCount, int joinRank);
// Seats `playerCount` (2 to 4) players with the local one at `localRank`.
OnlineSeating SeatOnline(int playerCount, int localRank);

// A start second is adopted only within [now, now + 10] of the service's clock; any other is
// ignored so the next start call counts.
bool StartSecondAcceptable(int64_t startSecond, int64_t serviceNowSeconds);
inline constexpr int64_t kStartLead = 5;  // the start call names the service's second plus 5
// Seconds until the loading screen hides: the wait for the start second, 2.5 s more in game
// mode 2 while the tokens walk out.
double OnlineLoadingSeconds(int64_t startSecond, int64_t serviceNowSeconds, int gameMode);

}  // namespace jollivo::dicequest
