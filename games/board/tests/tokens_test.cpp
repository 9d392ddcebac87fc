// Tokens on the table: opening, walking home, captures, safe cells and the bot's questions.
#include <gtest/gtest.h>

#include "games/board/match/LudoBoard.h"
#include "games/board/match/LudoTable.h"

namespace jollivo::dicequest {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with a fresh table and no
// token carries over.
class Tokens : public ::testing::Test {
 protected:
  // Returns the id that the table's other calls take. Tokens added under one name and seat with
  // different indexes stand for one colour.
  int Add(const char* name, const char* seat, int index = 0) {
    return table.AddToken(name, index, LudoBoard::PathOf(seat));
  }
  // Puts a token on the way at path position `iPos` (one-based on its path tiles).
  void Place(int id, int iPos) {
    // Open leaves the token on position 1, hence the iPos - 1 steps: Place(id, 55) walks 54.
    table.Open(id);
    table.Walk(id, iPos - 1);
  }
  void PlaceOn(int id, int cell) {
    // The isFinish test ends the walk when the cell is not on the token's path; the assertion then
    // fails, which leaves this helper but not the calling test.
    table.Open(id);
    while (table.CellOf(id) != cell && !table.Token(id).isFinish) table.Step(id);
    ASSERT_EQ(table.CellOf(id), cell);
  }
  LudoTable table;
};

TEST_F(Tokens, AYardTokenOpensOnlyWithASixOntoItsStartCell) {
  int red = Add("red", "RedPlayer");
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(table.IsCanBeMove(red, n)) << n;
  ASSERT_TRUE(table.IsCanBeMove(red, 6));
  table.Open(red);
  EXPECT_EQ(table.Step(red), 92);
  // Opening counts as position 1, so the first step already gives 2.
  EXPECT_EQ(table.Token(red).iPos, 2);
  EXPECT_TRUE(table.Captures(red).empty());
  EXPECT_EQ(table.TokensOn(92), (std::vector<int>{red}));
}

TEST_F(Tokens, AnExactNumberBringsATokenHomeAndALargerOneMayNotMove) {
  int red = Add("red", "RedPlayer");
  Place(red, 55);
  // From 55 the end of the path, 58, is 3 steps away: a 4 would overshoot and is refused.
  EXPECT_FALSE(table.IsCanBeMove(red, 4));
  ASSERT_TRUE(table.IsCanBeMove(red, 3));
  EXPECT_EQ(table.Step(red), 110);
  EXPECT_EQ(table.Step(red), 111);
  EXPECT_EQ(table.Step(red), 113);
  EXPECT_TRUE(table.Token(red).isFinish);
  EXPECT_EQ(table.Token(red).iPos, 58);
  // A finished token is off the table: its last step returned 113, yet its cell reads 0 and 113
  // lists nobody.
  EXPECT_EQ(table.CellOf(red), 0);
  EXPECT_TRUE(table.TokensOn(113).empty());
  EXPECT_FALSE(table.IsCanBeMove(red, 1));
}

TEST_F(Tokens, IsCanBeLalHoldsExactlyWhenTheMoveEndsOnTheCentre) {
  int red = Add("red", "RedPlayer");
  Place(red, 50);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(table.IsCanBeLal(red, n), 50 + n == 58) << n;
  EXPECT_FALSE(table.IsCanBeLal(red, 0));
}

TEST_F(Tokens, TwoTokensOfOneColourAreBothCapturedInArrivalOrder) {
  int g0 = Add("green", "GreenPlayer", 0), g1 = Add("green", "GreenPlayer", 1);
  int red = Add("red", "RedPlayer");
  PlaceOn(g0, 82);
  PlaceOn(g1, 82);
  PlaceOn(red, 96);
  EXPECT_TRUE(table.IsKillToOther(red, 1));
  table.Step(red);
  EXPECT_EQ(table.Captures(red), (std::vector<int>{g0, g1}));
  // Captures is asked a second time here and must still list both greens, since SendHome is what
  // moves them.
  for (int id : table.Captures(red)) table.SendHome(id);
  EXPECT_TRUE(table.Token(g0).isReadyToStart);
  EXPECT_EQ(table.Token(g1).iPos, 1);
  EXPECT_EQ(table.TokensOn(82), (std::vector<int>{red}));
}

TEST_F(Tokens, SafeCellsKeepEveryoneAndPassingOverCapturesNothing) {
  int green = Add("green", "GreenPlayer"), red = Add("red", "RedPlayer"), red2 = Add("red", "RedPlayer", 1);
  PlaceOn(green, 37);
  PlaceOn(red, 52);
  EXPECT_FALSE(table.IsKillToOther(red, 1));
  EXPECT_TRUE(table.IsCanBeSafe(red, 1));
  table.Step(red);
  EXPECT_TRUE(table.Captures(red).empty());
  EXPECT_EQ(table.TokensOn(37), (std::vector<int>{green, red}));
  // Red walks over green at 22 to 7.
  table.Step(green);
  // The two steps from 37 lead over green's 22 to 7; captures count where the walk ends.
  table.Walk(red, 2);
  EXPECT_EQ(table.CellOf(red), 7);
  EXPECT_TRUE(table.Captures(red).empty());
  EXPECT_EQ(table.CellOf(green), 22);
  // A token of one's own colour is never captured.
  PlaceOn(red2, 7);
  EXPECT_TRUE(table.Captures(red2).empty());
  EXPECT_FALSE(table.IsKillToOther(red2, 0));
}

TEST_F(Tokens, AYardTokensEndCellIsEntryNAlthoughOpeningOnlyReachesTheStartCell) {
  int red = Add("red", "RedPlayer"), green = Add("green", "GreenPlayer");
  // Red's entry 6 is cell 82.
  PlaceOn(green, 82);
  // Red is still in the yard, where a six would merely open it, yet the questions look ahead to
  // cell 82 and count green there as threatened.
  EXPECT_TRUE(table.IsKillToOther(red, 6));
  EXPECT_TRUE(table.IsNotSafe(green));
  EXPECT_FALSE(table.IsCanBeSafe(red, 6));
}

}  // namespace
}  // namespace jollivo::dicequest
