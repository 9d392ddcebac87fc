#pragma once
// The base of every row a pooled grid (QBPoolableGrid.h) recycles. A row class extends it with
// its own content and fills it when the grid binds it to a data index.
//
// Guarantees:
// - DataIndex is the bound data index, −1 while the row is unbound or back in the pool.
// - Height, Width and PivotOffset are those of ParentWidget (0 and the centre without one);
//   the pivot offset runs from (0, 0) at the bottom left to (1, 1) at the top right.
// - When the row starts and its object carries an event listener or a button, a tap on it
//   reaches HandleItemClick, which raises the grid's OnRowClicked(DataIndex, row). A row with
//   neither takes no taps.
// Main thread only.
//
//   class PlayerRow : public QBPoolableGridItem { public: engine::Handle<engine::ui::Label> name; };
//   grid->OnRowUpdate.add([&](int i, QBPoolableGridItem& row) { static_cast<PlayerRow&>(row).name->setText(names[i]); });
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Widget.h"

namespace quenbrook::lists {

class QBPoolableGrid;

class QBPoolableGridItem : public engine::Behaviour {
 public:
  engine::Handle<QBPoolableGrid> PoolableGrid;  // set when the grid spawns the row
  engine::Handle<engine::ui::Widget> ParentWidget;
  int DataIndex = 0;

  // For row classes: runs when the row starts, after the tap wiring.
  virtual void OnStart() {}
  // Unbinds the row and gives its object back to the scene pool.
  virtual void Pool();
  virtual void Recycle() { Pool(); }
  virtual void HandleItemClick(engine::GameObject& sceneObject);
  virtual int Height() const;
  virtual int Width() const;
  virtual engine::Vector2 PivotOffset() const;

  // A side below 1 keeps its current length; nothing without a ParentWidget.
  void SetDimensions(int width, int height);

 protected:
  void Start() override;
};

}  // namespace quenbrook::lists
