#pragma once
// One standing place of an answer side: where a runner stands on the track, the drawing depth
// it takes there, and whether a runner holds it or is on its way to it. Main thread only.
#include <memory>

#include "engine/math/Vector2.h"

namespace jollivo::bekora {

// Shared by the whole quiz; the grid uses Left (the yes side) and Right (the no side).
enum class MoveDirection : int { None = 0, Left = 1, Right = 2, Top = 3, Down = 4 };

struct GridCell {
  GridCell(engine::Vector2 pos, int depth, int row, int col, MoveDirection side)
      : CellPos(pos), chardepth(depth), rowIndex(row), colIndex(col), CellLocation(side) {}

  engine::Vector2 CellPos;
  bool isUsed = false;
  int chardepth = 0;
  int rowIndex = 0;
  int colIndex = 0;
  MoveDirection CellLocation = MoveDirection::Left;

  void SetAsUsed() { isUsed = true; }
  void Reset() { isUsed = false; }
};

using GridCellPtr = std::shared_ptr<GridCell>;

}  // namespace jollivo::bekora
