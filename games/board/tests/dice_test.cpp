// The seat's dice generator, fed scripted draws.
#include <gtest/gtest.h>

#include <deque>

#include "games/board/match/SeatDice.h"

namespace jollivo::dicequest {
namespace {

// Answers the scripted values in order and records each range asked for.
struct Script {
  std::deque<int> values;
  std::vector<std::pair<int, int>> asked;
  SeatDice::Draw draw() {
    return [this](int a, int b) {
      asked.emplace_back(a, b);
      EXPECT_FALSE(values.empty()) << "an unscripted draw in [" << a << ", " << b << ")";
      if (values.empty()) return a;
      int v = values.front();
      values.pop_front();
      return v;
    };
  }
};

TEST(SeatDice, ATimeOutRollIsOneToFiveAndChangesNothing) {
  Script script{{4}, {}};
  SeatDice dice(script.draw());
  EXPECT_EQ(dice.BuildUpChaalNumber(4, true), 4);
  EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>{{1, 6}}));
  EXPECT_EQ(dice.iRandomMaxRank, 110);
  EXPECT_EQ(dice.iForceToGetSIX, 2);
  EXPECT_EQ(dice.iSIXgenInYouTun, 2);
  EXPECT_FALSE(dice.bSIXgenfortun);
}

TEST(SeatDice, ANonSixFirstRollIsFollowedByASix) {
  // No token in the yard: only the die is drawn.
  Script script{{3, 2}, {}};
  SeatDice dice(script.draw());
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 3);
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 6);
  EXPECT_EQ(dice.iForceToGetSIX, 5);
}

TEST(SeatDice, ASixForcesTheNextOneByTheFifthFourthOrThirdRoll) {
  // After a six with n tokens in the yard, the six is forced on roll `forcedOn` at the latest.
  struct Case {
    int yard, forcedOn;
  };
  for (Case c : {Case{0, 5}, Case{1, 5}, Case{2, 4}, Case{3, 4}, Case{4, 3}}) {
    Script script;
    SeatDice dice(script.draw());
    dice.iForceToGetSIX = 1;  // this roll is forced
    if (c.yard > 0) script.values = {50, 2};
    else script.values = {2};
    ASSERT_EQ(dice.BuildUpChaalNumber(c.yard, false), 6) << c.yard;
    EXPECT_EQ(dice.iForceToGetSIX, c.forcedOn) << c.yard;
    dice.StartTurn();
    int roll = 0;
    for (int i = 1; i <= c.forcedOn; ++i) {
      if (c.yard > 0) script.values = {50, 1};  // never a six by chance
      else script.values = {1};
      roll = dice.BuildUpChaalNumber(c.yard, false);
      if (i < c.forcedOn) {
        EXPECT_EQ(roll, 1) << c.yard << " roll " << i;
      }
    }
    EXPECT_EQ(roll, 6) << c.yard;
  }
}

TEST(SeatDice, AThirdSixOfATurnBecomesOneToFiveYetResetsTheCountDown) {
  Script script{{6, 6, 6, 3}, {}};
  SeatDice dice(script.draw());
  dice.StartTurn();
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 6);
  EXPECT_FALSE(dice.bSIXgenfortun);
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 6);
  EXPECT_TRUE(dice.bSIXgenfortun);
  dice.iForceToGetSIX = 3;
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 3);
  EXPECT_EQ(dice.iForceToGetSIX, 5) << "the blocked six still took the six path";
  EXPECT_EQ(script.asked.back(), (std::pair<int, int>{1, 6}));
  // An extra roll keeps the block; a new turn lifts it.
  script.values = {6};
  dice.StartTurn();
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 6);
}

TEST(SeatDice, TheYardBoundDropsByThreePerYardTokenUntilEveryDrawIsASix) {
  Script script;
  SeatDice dice(script.draw());
  dice.iForceToGetSIX = 100;
  for (int roll = 0; roll < 3; ++roll) {
    script.values = {dice.iRandomMaxRank - 1, 2};
    EXPECT_EQ(dice.BuildUpChaalNumber(3, false), 2);
  }
  EXPECT_EQ(dice.iRandomMaxRank, 110 - 27);
  // A six with no token in the yard keeps a lowered bound.
  script.values = {6};
  dice.StartTurn();
  EXPECT_EQ(dice.BuildUpChaalNumber(0, false), 6);
  EXPECT_EQ(dice.iRandomMaxRank, 83);
  // At 11 or below the yard draw's range holds only winning values.
  dice.iRandomMaxRank = 11;
  dice.StartTurn();
  script.asked.clear();
  script.values = {10};
  EXPECT_EQ(dice.BuildUpChaalNumber(2, false), 6);
  EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>{{0, 11}}));
  EXPECT_EQ(dice.iRandomMaxRank, 110);
}

}  // namespace
}  // namespace jollivo::dicequest
