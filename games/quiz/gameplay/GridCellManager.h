#pragma once
// The two answer sides' grids of standing places, and the 3-character cell codes with which the
// game server says where each room user stands: side ('R' right, anything else left), row and
// column, both counted from 1 ("R52" is the right side's row index 4, column index 1).
//
// Guarantees:
// - Depths fall row by row and, on one row, from the left cells to the right ones: with two
//   columns row 0 holds 60, 59 | 58, 57 and row 5 holds 40, 39 | 38, 37.
// - Cells are handed out row-major (row 0 column 0, row 0 column 1, ...) and marked used when
//   handed out; a full side gives none.
// - A code never throws: a wrong length logs and gives none (its side reads Left); a 0 row or
//   column logs and reads as the first; a row or column that is not a digit or lies outside the
//   grid logs and gives none.
//
//   GridCellManager grid({-200, 0, 0}, {50, 0, 0}, {75, 75}, 6, 2);
//   GridCellPtr cell = grid.GetCell("R52", /*canBeUsed=*/true);
// Main thread only.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "games/quiz/gameplay/GridCell.h"

namespace jollivo::bekora {

class GridCellManager {
 public:
  GridCellManager(engine::Vector3 leftStart, engine::Vector3 rightStart, std::pair<int, int> cellSize, int numRows,
                  int numCols);

  void Reset();
  void ResetCell(MoveDirection dir, int rowIndex, int colIndex);
  // The column comes first; the cell's state is not changed. None outside the grid.
  GridCellPtr GetCell(MoveDirection dir, int colIndex, int rowIndex) const;
  MoveDirection GetCellDirection(std::string_view code) const;
  GridCellPtr GetCell(std::string_view code, bool canBeUsed);
  GridCellPtr GetUnusedCell(MoveDirection dir);
  GridCellPtr GetUnusedCellReverse(MoveDirection dir);
  GridCellPtr GetRandomUnusedCell();
  // The side's occupancy is first rebuilt from the cells the runners stand in (dead or hidden
  // ones too), so places left by runners that moved away, or never reached, are free again.
  GridCellPtr GetForcedUnusedCell(MoveDirection dir, const std::vector<GridCellPtr>& runnerCells);
  GridCellPtr GetForcedUnusedCellReverse(MoveDirection dir, const std::vector<GridCellPtr>& runnerCells) {
    return GetForcedUnusedCell(dir, runnerCells);
  }

  int numRows() const { return numRows_; }
  int numCols() const { return numCols_; }

 private:
  using Grid = std::vector<std::vector<GridCellPtr>>;  // row first
  const Grid* side(MoveDirection dir) const;
  Grid* side(MoveDirection dir) { return const_cast<Grid*>(std::as_const(*this).side(dir)); }

  std::pair<int, int> cellSize_;
  int numRows_, numCols_;
  engine::Vector3 LeftStartPos, RightStartPos;
  Grid LeftGrid, RightGrid;
};

}  // namespace jollivo::bekora
