// The pre-match screen's rules: the find timer's steps, the bot request, the clock text, the
// announced table's colours and which start call starts the match.
#include <gtest/gtest.h>

#include "games/board/online/FindTimer.h"

namespace jollivo::dicequest {
namespace {

// Steps until one answers other than Next; how many it took.
int StepsUntilAction(FindTimer& timer, const std::function<bool(int)>& fullAtStep, FindTimer::Step& action,
                     std::vector<float>* botAt = nullptr) {
  // The cap turns a timer that never acts into -1 instead of an endless loop. The longest run
  // here, 295 s in steps of 0.2 s, needs about 1475 steps, so 2000 leaves room.
  for (int step = 0; step < 2000; ++step) {
    action = timer.Take(fullAtStep(step));
    if (botAt && timer.TakeBotRequest()) botAt->push_back(timer.Left());
    // The count starts at 0, so the result is how many Next answers came before the action; an
    // action on the first call gives 0.
    if (action != FindTimer::Step::Next) return step;
  }
  return -1;
}

TEST(FindTimer, AnEmptyPublicTableAsksForOneBotAt9To10sAndSendsTheStartAtZero) {
  FindTimer timer(FindTimer::Kind::Online);
  FindTimer::Step action{};
  std::vector<float> botAt;
  const int steps = StepsUntilAction(timer, [](int) { return false; }, action, &botAt);
  EXPECT_EQ(action, FindTimer::Step::SendStart);  // 3 of 4 at 5 s: no announcement
  EXPECT_EQ(steps, 100);
  ASSERT_EQ(botAt.size(), 1U);
  EXPECT_GE(botAt[0], 9.0F - 0.001F);
  EXPECT_LE(botAt[0], 10.0F + 0.001F);
}

TEST(FindTimer, ATableFullWithinTenSecondsJumpsTo5sAndNeverAsksForABot) {
  FindTimer timer(FindTimer::Kind::Online);
  FindTimer::Step action{};
  std::vector<float> botAt;
  for (int step = 0; step < 20; ++step) ASSERT_EQ(timer.Take(false), FindTimer::Step::Next);  // 16 s left
  // The 20 steps of 0.2 s took 4 s. The jump goes straight past the 9 to 10 s stretch in which a
  // bot would be asked for.
  timer.JumpToAnnouncement();
  EXPECT_EQ(StepsUntilAction(timer, [](int) { return true; }, action, &botAt), 0);
  EXPECT_EQ(action, FindTimer::Step::Announce);
  // The timer is told that the announcement was made; from there 5 s in steps of 0.2 s are 25
  // steps to the start.
  timer.Announced();
  EXPECT_EQ(StepsUntilAction(timer, [](int) { return true; }, action, &botAt), 25);
  EXPECT_EQ(action, FindTimer::Step::SendStart);
  EXPECT_TRUE(botAt.empty());
}

TEST(FindTimer, FriendsAnnounceAt5sOf300WhateverTheTable) {
  FindTimer timer(FindTimer::Kind::Friends);
  EXPECT_EQ(FindClockText(timer.Left()), "05:00");
  FindTimer::Step action{};
  std::vector<float> botAt;
  const int steps = StepsUntilAction(timer, [](int) { return false; }, action, &botAt);
  EXPECT_EQ(action, FindTimer::Step::Announce);
  EXPECT_NEAR(steps * FindTimer::kStep, 295.0, 0.3);
  EXPECT_TRUE(botAt.empty());
}

TEST(FindTimer, TheClockShowsWholeMinutesAndSeconds) {
  // Fractions are cut, not rounded, so 19.8 shows 00:19, and a time below zero shows 00:00.
  for (auto [left, text] : std::vector<std::pair<float, std::string>>{
           {300.0F, "05:00"}, {19.8F, "00:19"}, {65.0F, "01:05"}, {0.1F, "00:00"}, {-0.2F, "00:00"}, {600.0F, "10:00"}})
    EXPECT_EQ(FindClockText(left), text) << left;
}

TEST(FindTimer, TheAnnouncedTableShowsColoursByItsCount) {
  EXPECT_EQ(SeatColourLetters(4), (std::vector<std::string>{"B", "R", "G", "Y"}));
  EXPECT_EQ(SeatColourLetters(3), (std::vector<std::string>{"B", "R", "G"}));
  // Two seats take blue and green, the pair a match against one bot uses, and not the first two
  // letters of the longer lists.
  EXPECT_EQ(SeatColourLetters(2), (std::vector<std::string>{"B", "G"}));
  EXPECT_TRUE(SeatColourLetters(1).empty());
}

TEST(StartCalls, TheFirstAcceptableCallWinsAndAStartOutsideTheNextTenSecondsIsIgnored) {
  StartCalls calls;
  EXPECT_EQ(calls.Take(1020, 1000), std::nullopt);  // too far ahead
  EXPECT_EQ(calls.Take(990, 1000), std::nullopt);   // already past
  EXPECT_FALSE(calls.handled());
  EXPECT_EQ(calls.Take(1005, 1000), 1005);
  // This start is also 5 s ahead, as the accepted one was, and is refused because a call has been
  // taken already.
  EXPECT_EQ(calls.Take(1006, 1001), std::nullopt);
}

TEST(StartCalls, FriendsStartWithTwoWhoPayAPublicTableOnlyFull) {
  struct Case {
    StartRoom room;
    bool starts;
  };
  // Each later friends row changes one thing in the first: a balance one short of the bet, a
  // single player, not being in the room. A public table starts even with a balance of 0 against a
  // bet of 100, but needs its seats full, and the last row shows that two players with one seat
  // object are not enough.
  const std::vector<Case> cases = {
      {{.friends = true, .balance = 500, .bet = 500, .inRoom = true, .roomPlayers = 2, .seatObjects = 2, .seatsNeeded = 4}, true},
      {{.friends = true, .balance = 499, .bet = 500, .inRoom = true, .roomPlayers = 2, .seatObjects = 2, .seatsNeeded = 4}, false},
      {{.friends = true, .balance = 500, .bet = 500, .inRoom = true, .roomPlayers = 1, .seatObjects = 1, .seatsNeeded = 4}, false},
      {{.friends = true, .balance = 500, .bet = 500, .inRoom = false, .roomPlayers = 2, .seatObjects = 2, .seatsNeeded = 4}, false},
      {{.friends = false, .balance = 0, .bet = 100, .inRoom = true, .roomPlayers = 4, .seatObjects = 4, .seatsNeeded = 4}, true},
      {{.friends = false, .balance = 900, .bet = 100, .inRoom = true, .roomPlayers = 3, .seatObjects = 3, .seatsNeeded = 4}, false},
      {{.friends = false, .balance = 900, .bet = 100, .inRoom = true, .roomPlayers = 2, .seatObjects = 1, .seatsNeeded = 2}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(MatchMayStart(cases[i].room), cases[i].starts) << i;
}

}  // namespace
}  // namespace jollivo::dicequest
