#pragma once
// The cells of a row that shows a list in a grid: made from an inactive template on demand,
// kept as children of the grid and reused by position, the ones past the list hidden.
//
//   for (int i = 0; i < n; ++i) if (auto cell = TemplateCellAt(*grid, cellTemplate, i)) fill(*cell, i);
//   HideTemplateCellsFrom(*grid, n);
//
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Grid.h"

namespace quenbrook::home {

// The grid's child at the index, made from the template when the grid has fewer (none when
// it has no template); active.
inline engine::Handle<engine::GameObject> TemplateCellAt(engine::ui::Grid& grid,
                                                         const engine::Handle<engine::GameObject>& cellTemplate,
                                                         int index) {
  engine::Transform& cells = grid.gameObject().transform();
  engine::Handle<engine::GameObject> cell;
  if (index < cells.childCount())
    cell = engine::handleOf(cells.child(index)->gameObject());
  else if (cellTemplate)
    cell = engine::instantiate(*cellTemplate, &cells);
  if (cell) cell->setActive(true);
  return cell;
}

// Hides the children from the index on and lays the grid out again.
inline void HideTemplateCellsFrom(engine::ui::Grid& grid, int index) {
  engine::Transform& cells = grid.gameObject().transform();
  for (int i = index; i < cells.childCount(); ++i) cells.child(i)->gameObject().setActive(false);
  grid.reposition();
}

}  // namespace quenbrook::home
