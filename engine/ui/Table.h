#pragma once
// Table: lays its object's children out by the box of each child's widgets (calculateBounds),
// in sibling order (or by name, stably, as Grid does): `columns` per row (0: one row), each
// column as wide as its widest child and each row as tall as its tallest, plus padding on
// every side of a cell. Rows stack down from the object's origin (Direction::Up: up from it);
// within its cell a child's box sits at the cell's left and top (Up: bottom) edge, padding
// inside. Children with no widget count as empty boxes. hideInactive leaves inactive children
// out. reposition() lays out at once, repositionNow in the next Update; the component lays out
// once when it starts. Main thread only.
//
//   auto table = content->addComponent<engine::ui::Table>();
//   table->columns = 1;
//   table->padding = {0, 4};
#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Table : public Behaviour {
 public:
  enum class Direction { Down, Up };
  enum class Sorting { None, Alphabetic };

  int columns = 0;
  Direction direction = Direction::Down;
  Sorting sorting = Sorting::None;
  Vector2 padding;
  bool hideInactive = true;
  bool repositionNow = false;

  void reposition();

 protected:
  void Start() override { reposition(); }
  void Update() override;
};

}  // namespace engine::ui
