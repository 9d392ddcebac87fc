/*
 * Builds one grid of shared cells for the left side and one for the right, then hands cells out by
 * setting the used flag on the cells themselves. A cell code is turned into a side and two
 * indices, which go through the same bounds-checked lookup that callers can use directly. The
 * searches for a free place read and set the same flag, so a handed-out cell stays taken until a
 * reset, or a forced search, clears it. The cell objects live as long as the manager or longer,
 * and callers share them.
 */
#include "games/quiz/gameplay/GridCellManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace jollivo::bekora {
namespace {

constexpr const char* kNotThreeChars = "Grid Position passed is not char size of 3";

// A digit of a code as an index counted from 0; -1 for "0", none for a character that is not
// a digit.
std::optional<int> IndexOfDigit(char digit) {
  // A '0' passes this check and comes out as -1, which lets the caller tell a position counted
  // from 0 apart from a character that is no digit.
  if (digit < '0' || digit > '9') return std::nullopt;
  return digit - '0' - 1;
}

}  // namespace

GridCellManager::GridCellManager(engine::Vector3 leftStart, engine::Vector3 rightStart, std::pair<int, int> cellSize,
                                 int numRows, int numCols)
    : cellSize_(cellSize), numRows_(numRows), numCols_(numCols), LeftStartPos(leftStart), RightStartPos(rightStart) {
  int base = 61;
  for (int r = 0; r < numRows; ++r) {
    // Both references stay valid for the whole row, because the outer vectors grow only when the
    // next row begins.
    std::vector<GridCellPtr>& left = LeftGrid.emplace_back();
    std::vector<GridCellPtr>& right = RightGrid.emplace_back();
    for (int c = 0; c < numCols; ++c) {
      const float dx = static_cast<float>(c * cellSize.first), dy = static_cast<float>(r * cellSize.second);
      left.push_back(std::make_shared<GridCell>(engine::Vector2{leftStart.x + dx, leftStart.y + dy}, base - 1 - c, r, c,
                                                MoveDirection::Left));
      right.push_back(std::make_shared<GridCell>(engine::Vector2{rightStart.x + dx, rightStart.y + dy},
                                                 base - 1 - c - numCols, r, c, MoveDirection::Right));
    }
    // A row uses up one depth per cell on both sides. With two columns the base falls by 4, so at
    // row 4 it is 45 and the right side's column 1 gets 45 - 1 - 1 - 2 = 41.
    base -= 2 * numCols;
  }
}

const GridCellManager::Grid* GridCellManager::side(MoveDirection dir) const {
  if (dir == MoveDirection::Left) return &LeftGrid;
  if (dir == MoveDirection::Right) return &RightGrid;
  return nullptr;
}

// Only the flags change: the cells stay the same objects, so pointers that runners hold remain
// valid and still compare equal.
void GridCellManager::Reset() {
  for (Grid* grid : {&LeftGrid, &RightGrid})
    for (auto& row : *grid)
      for (auto& cell : row) cell->Reset();
}

void GridCellManager::ResetCell(MoveDirection dir, int rowIndex, int colIndex) {
  // The lookup below treats every direction but Left as Right, so without this check None would
  // free a place on the right side.
  if (!side(dir)) return;
  if (GridCellPtr cell = GetCell(dir, colIndex, rowIndex)) cell->Reset();
}

GridCellPtr GridCellManager::GetCell(MoveDirection dir, int colIndex, int rowIndex) const {
  const Grid& grid = dir == MoveDirection::Left ? LeftGrid : RightGrid;
  if (rowIndex < 0 || rowIndex >= numRows_ || colIndex < 0 || colIndex >= numCols_) return nullptr;
  return grid[static_cast<std::size_t>(rowIndex)][static_cast<std::size_t>(colIndex)];
}

MoveDirection GridCellManager::GetCellDirection(std::string_view code) const {
  if (code.size() != 3) {
    engine::logError(kNotThreeChars);
    return MoveDirection::Left;
  }
  return code[0] == 'R' ? MoveDirection::Right : MoveDirection::Left;
}

GridCellPtr GridCellManager::GetCell(std::string_view code, bool canBeUsed) {
  if (code.size() != 3) {
    engine::logError(kNotThreeChars);
    return nullptr;
  }
  // Each index comes from a single character, so a code can address at most nine rows and nine
  // columns.
  std::optional<int> row = IndexOfDigit(code[1]), col = IndexOfDigit(code[2]);
  if (!row || !col) {
    engine::logError("Grid Position " + std::string(code) + " is not a side, a row digit and a column digit");
    return nullptr;
  }
  // "R02" therefore gives the same cell as "R12".
  if (*row < 0) {
    engine::logError("row is starting from 0 not 1 at server");
    row = 0;
  }
  if (*col < 0) {
    engine::logError("col is starting from 0 not 1 at server");
    col = 0;
  }
  GridCellPtr cell = GetCell(code[0] == 'R' ? MoveDirection::Right : MoveDirection::Left, *col, *row);
  if (!cell) {
    engine::logError("Grid Position " + std::string(code) + " lies outside the grid");
    return nullptr;
  }
  // The flag decides only whether an occupied cell is logged; the cell is handed out in both
  // cases.
  if (cell->isUsed && !canBeUsed) engine::logError("Grid Cell " + std::string(code) + "is already in use");
  cell->SetAsUsed();
  return cell;
}

GridCellPtr GridCellManager::GetUnusedCell(MoveDirection dir) {
  Grid* grid = side(dir);
  if (!grid) return nullptr;
  for (auto& row : *grid)
    for (auto& cell : row)
      if (!cell->isUsed) {
        cell->SetAsUsed();
        return cell;
      }
  return nullptr;
}

// Searches from the far end: in a 6 by 2 grid row 5 column 1 comes first, then row 5 column 0,
// then row 4 column 1.
GridCellPtr GridCellManager::GetUnusedCellReverse(MoveDirection dir) {
  Grid* grid = side(dir);
  if (!grid) return nullptr;
  for (auto row = grid->rbegin(); row != grid->rend(); ++row)
    for (auto cell = row->rbegin(); cell != row->rend(); ++cell)
      if (!(*cell)->isUsed) {
        (*cell)->SetAsUsed();
        return *cell;
      }
  return nullptr;
}

// The right side is tried only once the left is full, so the result follows entirely from the
// current occupancy.
GridCellPtr GridCellManager::GetRandomUnusedCell() {
  if (GridCellPtr cell = GetUnusedCell(MoveDirection::Left)) return cell;
  return GetUnusedCell(MoveDirection::Right);
}

GridCellPtr GridCellManager::GetForcedUnusedCell(MoveDirection dir, const std::vector<GridCellPtr>& runnerCells) {
  Grid* grid = side(dir);
  if (!grid) return nullptr;
  // Cells are matched by pointer, so the list must hold this grid's own cells; those of the other
  // side match nothing here and do no harm. If runners stand in every cell, the search below still
  // finds none.
  for (auto& row : *grid)
    for (auto& cell : row) cell->isUsed = std::find(runnerCells.begin(), runnerCells.end(), cell) != runnerCells.end();
  return GetUnusedCell(dir);
}

}  // namespace jollivo::bekora
