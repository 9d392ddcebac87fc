// The answer sides' grid: depths, cell codes, hand-out order and the codes the server must not
// send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/quiz/gameplay/GridCellManager.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

// Checks the grid that gives runners their places on the left and right answer sides. Cells are
// reached by column and row, by a three-character code from the server, or by asking for the next
// free one, and being handed out marks a cell as used until Reset() or ResetCell() frees it. Bad
// codes are not fatal: they are logged, and the tests compare the collected lines in errors.
class GridTest : public ::testing::Test {
 protected:
  // Six rows of two columns a side, 75 apart, from each side's own origin. Right, column 1, row 2
  // is therefore at x 50 + 75 = 125 and y 10 + 2 * 75 = 160.
  GridCellManager grid{{-200, 10, 0}, {50, 10, 0}, {75, 75}, 6, 2};
  testing::LoggedErrors logged;
  // Refers into logged, so it has to be declared after it.
  std::vector<std::string>& errors = logged.lines;
};

// Depths start at 60 and drop by one per cell, left pair before right pair, which makes 4 a row:
// row 5 starts at 60 - 5 * 4 = 40.
TEST_F(GridTest, DepthsFallRowByRowAndFromLeftToRight) {
  auto depths = [&](int row) {
    return std::vector<int>{grid.GetCell(MoveDirection::Left, 0, row)->chardepth, grid.GetCell(MoveDirection::Left, 1, row)->chardepth,
                            grid.GetCell(MoveDirection::Right, 0, row)->chardepth,
                            grid.GetCell(MoveDirection::Right, 1, row)->chardepth};
  };
  EXPECT_EQ(depths(0), (std::vector<int>{60, 59, 58, 57}));
  EXPECT_EQ(depths(1), (std::vector<int>{56, 55, 54, 53}));
  EXPECT_EQ(depths(5), (std::vector<int>{40, 39, 38, 37}));
  GridCellPtr cell = grid.GetCell(MoveDirection::Right, 1, 2);  // the column comes first
  EXPECT_EQ(cell->rowIndex, 2);
  EXPECT_EQ(cell->colIndex, 1);
  EXPECT_FLOAT_EQ(cell->CellPos.x, 125);
  EXPECT_FLOAT_EQ(cell->CellPos.y, 160);
}

// R is the right side and another letter, such as X, falls to the left. A digit of 0 is logged and
// taken as the first row or column, so R01 gives the same cell as R11.
TEST_F(GridTest, CodesNameASideARowAndAColumnCountedFromOne) {
  struct Case {
    const char* code;
    MoveDirection side;
    int row, col;
    const char* error;
  };
  const Case cases[] = {
      {"R11", MoveDirection::Right, 0, 0, nullptr},
      {"L11", MoveDirection::Left, 0, 0, nullptr},
      {"X11", MoveDirection::Left, 0, 0, nullptr},
      {"R52", MoveDirection::Right, 4, 1, nullptr},
      {"R01", MoveDirection::Right, 0, 0, "row is starting from 0 not 1 at server"},
      {"L20", MoveDirection::Left, 1, 0, "col is starting from 0 not 1 at server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    errors.clear();
    // Several codes lead to the same cell; without the reset the later ones would also log that it
    // is in use.
    grid.Reset();
    GridCellPtr cell = grid.GetCell(c.code, false);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->CellLocation, c.side);
    EXPECT_EQ(cell->rowIndex, c.row);
    EXPECT_EQ(cell->colIndex, c.col);
    EXPECT_TRUE(cell->isUsed);
    EXPECT_EQ(errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    EXPECT_EQ(grid.GetCellDirection(c.code), c.side);
  }
}

// Both calls log the line, hence two of them. The side falls back to Left, so a caller cannot tell
// a bad code from the side alone.
TEST_F(GridTest, ACodeOfTheWrongLengthGivesNoCellAndTheLeftSide) {
  EXPECT_FALSE(grid.GetCell("R5", true));
  EXPECT_EQ(grid.GetCellDirection("R5"), MoveDirection::Left);
  EXPECT_EQ(errors, std::vector<std::string>(2, "Grid Position passed is not char size of 3"));
}

// A letter or a dash for a digit, row 7 of 6, column 3 of 2, and both too large: one line each,
// even for L99.
TEST_F(GridTest, ACodeThatIsNoDigitOrLiesOutsideTheGridGivesNoCellAndALogLine) {
  for (const char* code : {"RA1", "R1-", "R71", "R13", "L99"}) {
    SCOPED_TRACE(code);
    errors.clear();
    EXPECT_FALSE(grid.GetCell(code, true));
    EXPECT_EQ(errors.size(), 1u);
  }
}

// The flag does not decide whether the cell is returned, only whether its being in use is worth a
// log line.
TEST_F(GridTest, ACellInUseIsReturnedAndLoggedOnlyWhenNotAllowed) {
  GridCellPtr first = grid.GetCell("R52", true);
  EXPECT_EQ(grid.GetCell("R52", true), first);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(grid.GetCell("R52", false), first);
  EXPECT_EQ(errors, std::vector<std::string>{"Grid Cell R52is already in use"});
}

// With two columns the i-th cell is row i / 2, column i % 2; the thirteenth request finds nothing.
TEST_F(GridTest, CellsAreHandedOutRowByRowUntilTheSideIsFull) {
  for (int i = 0; i < 12; ++i) {
    GridCellPtr cell = grid.GetUnusedCell(MoveDirection::Left);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rowIndex, i / 2);
    EXPECT_EQ(cell->colIndex, i % 2);
  }
  EXPECT_FALSE(grid.GetUnusedCell(MoveDirection::Left));
  EXPECT_FALSE(grid.GetUnusedCell(MoveDirection::None));
  // The left side is full, so a random pick can only come from the right.
  EXPECT_EQ(grid.GetRandomUnusedCell()->CellLocation, MoveDirection::Right);
  GridCellPtr last = grid.GetUnusedCellReverse(MoveDirection::Right);
  EXPECT_EQ(last->rowIndex, 5);
  EXPECT_EQ(last->colIndex, 1);

  // Here the row comes before the column, the other way round from GetCell(). The freed cell is
  // the one free place on the left, so it is handed out next.
  grid.ResetCell(MoveDirection::Left, 3, 1);
  GridCellPtr freed = grid.GetUnusedCell(MoveDirection::Left);
  ASSERT_TRUE(freed);
  EXPECT_EQ(freed->rowIndex, 3);
  grid.Reset();
  EXPECT_EQ(grid.GetUnusedCell(MoveDirection::Left)->rowIndex, 0);
}

// All 12 cells are marked used, so the forced search goes by the runners' own places. The one
// taken out stood in row 0, column 1, and that place is given again until a runner is listed
// there.
TEST_F(GridTest, AForcedCellReusesPlacesNoRunnerStandsIn) {
  std::vector<GridCellPtr> runners;
  for (int i = 0; i < 12; ++i) runners.push_back(grid.GetUnusedCell(MoveDirection::Right));
  runners.erase(runners.begin() + 1);  // that runner went to the other side
  GridCellPtr cell = grid.GetForcedUnusedCell(MoveDirection::Right, runners);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->rowIndex, 0);
  EXPECT_EQ(cell->colIndex, 1);
  runners.push_back(cell);  // reached by the runner sent there
  EXPECT_FALSE(grid.GetForcedUnusedCell(MoveDirection::Right, runners));
}

}  // namespace
}  // namespace jollivo::bekora
