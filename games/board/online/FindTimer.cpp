/*
 * Counts the search down in fixed steps and answers what the caller has to do next. The
 * announcement, the bot request and the accepted start call each have a flag, so none is given
 * twice.
 */
#include "games/board/online/FindTimer.h"

#include <cstdio>

#include "framework/QBDebug.h"
#include "games/board/online/OnlineSeating.h"

namespace jollivo::dicequest {

std::string FindClockText(float secondsLeft) {
  // Fractions are cut off and negative time reads as zero: 65.9 gives "01:05".
  const int t = secondsLeft > 0 ? static_cast<int>(secondsLeft) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
  return text;
}

std::vector<std::string> SeatColourLetters(int objects) {
  switch (objects) {
    case 4: return {"B", "R", "G", "Y"};
    case 3: return {"B", "R", "G"};
    case 2: return {"B", "G"};
    default: return {};
  }
}

FindTimer::Step FindTimer::Take(bool tableFull) {
  // Announcing takes no time off the count.
  if (left_ <= kAnnounced && !announced_ && (tableFull || kind_ == Kind::Friends)) {
    announced_ = true;
    return Step::Announce;
  }
  // Tested before the subtraction, so the step at 0.2 still answers Next and the one after it
  // SendStart. The margin absorbs rounding from the repeated subtraction.
  const bool timeLeft = left_ > 0.0001F;
  left_ -= kStep;
  // Once set, botDue_ outlasts the window until TakeBotRequest collects it.
  if (kind_ == Kind::Online && !botRequested_ && left_ >= 9 - 0.0001F && left_ <= 10 + 0.0001F) botDue_ = true;
  return timeLeft ? Step::Next : Step::SendStart;
}

void FindTimer::Announced() {
  announced_ = true;
  left_ = kAnnounced;
}

bool FindTimer::TakeBotRequest() {
  if (!botDue_ || botRequested_) return false;
  botRequested_ = true;
  botDue_ = false;
  return true;
}

std::optional<int64_t> StartCalls::Take(int64_t startSecond, int64_t serviceNowSeconds) {
  if (handled_) return std::nullopt;
  if (!StartSecondAcceptable(startSecond, serviceNowSeconds)) {
    vintor::QBDebug::LogWarning("Dicequest ignored a start at second " + std::to_string(startSecond) + ", now " +
                                std::to_string(serviceNowSeconds));
    return std::nullopt;
  }
  handled_ = true;
  return startSecond;
}

bool MatchMayStart(const StartRoom& room) {
  if (!room.inRoom) return false;
  if (room.friends) return room.balance >= room.bet && room.roomPlayers >= 2 && room.seatObjects >= 2;
  // Four players with only three seat objects do not start.
  return room.roomPlayers == room.seatsNeeded && room.seatObjects == room.seatsNeeded;
}

}  // namespace jollivo::dicequest
