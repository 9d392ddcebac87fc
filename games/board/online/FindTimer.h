#pragma once
// The pre-match screen's rules, without the screen: the find timer's 0.2-s steps (20 s to fill
// a public table, 300 s for friends, 5 s once the start is announced), the one bot request of a
// public search, the clock text, the colours the announced table shows, and which start call
// counts and whether it may start the match. `OnLineContainerScript` drives it from its
// invocations and acts on what each step answers.
//
//   FindTimer timer(FindTimer::Kind::Online);
//   switch (timer.Step(tableFull)) { case FindTimer::Step::Announce: ...; }
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jollivo::dicequest {

// "mm:ss" of the whole seconds left: 300 s read "05:00", 19.8 s "00:19".
std::string FindClockText(float secondsLeft);
// The announced table's colours in join order: "B", "R", "G", "Y"; "B", "R", "G"; "B", "G".
std::vector<std::string> SeatColourLetters(int objects);

class FindTimer {
 public:
  enum class Kind { Online, Friends };
  enum class Step {
    Next,       // the next step comes 0.2 s later
    Announce,   // send the start announcement (the handler schedules the next step)
    SendStart,  // the count reached zero: send the start call; no step follows
  };
  static constexpr float kStep = 0.2F;
  static constexpr float kAnnounced = 5;

  explicit FindTimer(Kind kind) : kind_(kind), left_(kind == Kind::Online ? 20.0F : 300.0F) {}

  // One step. `tableFull`: every seat has its player's object.
  Step Take(bool tableFull);
  // The announcement arrived (also this client's own): 5 s to count down.
  void Announced();
  // A full table before the bot window jumps to 5 s.
  void JumpToAnnouncement() { left_ = kAnnounced; }
  // Play online asks once for a bot, at the step with 9 to 10 s left.
  bool TakeBotRequest();
  float Left() const { return left_; }
  bool announced() const { return announced_; }

 private:
  Kind kind_;
  float left_;
  bool announced_ = false;
  bool botRequested_ = false;
  bool botDue_ = false;
};

// The start calls: the first one within [now, now + 10] of the service's clock is the one; any
// other is ignored and the next counts.
class StartCalls {
 public:
  // The second to start at when this call is the one.
  std::optional<int64_t> Take(int64_t startSecond, int64_t serviceNowSeconds);
  bool handled() const { return handled_; }

 private:
  bool handled_ = false;
};

struct StartRoom {
  bool friends = false;
  int32_t balance = 0, bet = 0;
  bool inRoom = false;
  int roomPlayers = 0, seatObjects = 0, seatsNeeded = 0;
};
// Friends start with at least two who are in and a balance that pays; a public table only full.
bool MatchMayStart(const StartRoom& room);

}  // namespace jollivo::dicequest
