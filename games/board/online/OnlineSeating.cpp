/*
 * Works out seats and timing from join ranks alone. SeatOnline gives each rank a colour, shifts
 * the colours so the local one lands on seat 0, then lists the used seats and finds where rank 0
 * sits among them.
 */
#include "games/board/online/OnlineSeating.h"

#include <algorithm>

namespace jollivo::dicequest {

// Two players get colours 0 and 2, which puts them on opposite seats.
int OnlineColour(int playerCount, int joinRank) { return playerCount == 2 ? joinRank * 2 : joinRank; }

OnlineSeating SeatOnline(int playerCount, int localRank) {
  OnlineSeating seating;
  const int local = OnlineColour(playerCount, localRank);
  seating.rotation = 90 * local;
  for (int rank = 0; rank < playerCount; ++rank) {
    const int colour = OnlineColour(playerCount, rank);
    // The remainder of a negative number stays negative in C++, hence the added 4: colour 0 seen
    // from local colour 1 gives -1, then seat 3.
    const int seat = ((colour - local) % 4 + 4) % 4;
    seating.colourAtSeat[static_cast<size_t>(seat)] = colour;
    seating.rankAtSeat[static_cast<size_t>(seat)] = rank;
  }
  for (int seat = 0; seat < 4; ++seat)
    if (seating.rankAtSeat[static_cast<size_t>(seat)] >= 0) seating.players.push_back(seat);
  // Blue, the first to join, starts: index 0 when that is us, else where its seat falls.
  const auto blue = std::find_if(seating.players.begin(), seating.players.end(),
                                 [&](int seat) { return seating.rankAtSeat[static_cast<size_t>(seat)] == 0; });
  // An index into players, not a seat: with three players and local rank 2 the seats are 0, 2, 3,
  // rank 0 sits at 2, and this is 1.
  seating.firstTurn = static_cast<int>(blue - seating.players.begin());
  return seating;
}

bool StartSecondAcceptable(int64_t startSecond, int64_t serviceNowSeconds) {
  return startSecond >= serviceNowSeconds && startSecond <= serviceNowSeconds + 10;
}

double OnlineLoadingSeconds(int64_t startSecond, int64_t serviceNowSeconds, int gameMode) {
  // A start second already past counts as no wait; 5 seconds ahead in mode 2 gives 7.5.
  return static_cast<double>(std::max<int64_t>(0, startSecond - serviceNowSeconds)) + (gameMode == 2 ? 2.5 : 0.0);
}

}  // namespace jollivo::dicequest
