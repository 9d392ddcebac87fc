#pragma once
// A tile grid: lays the children of its object out as tiles of their own sizes (the box of
// each tile's widgets), flowing them along a line and starting a new line when the next tile
// would pass the line's maximum length. Vertical flows rows to the right and stacks them
// downwards; Horizontal flows columns downwards and stacks them to the right.
//
// Guarantees:
// - A tile's box starts where the last one ended along the line and hangs from the line's
//   top (or starts at the column's left), whatever the tile's own pivot; a new line starts
//   past the largest tile of the one before. A maximum of 0 or less never wraps.
// - A pivot other than top-left moves the whole block so that point of it is at the origin.
// - With hideInactive inactive tiles take no place (and inactive widgets are not measured);
//   without it they keep theirs. A tile being dragged (DragDropItem) is always left out.
// - repositionNow asks for one layout on the next frame, however often it is set. The grid
//   lays out once when it starts, without springs; onReposition runs after every layout.
// - With animateSmoothly tiles spring to their places (strength 15, in unscaled time), except
//   those already there under a top-left pivot.
// Main thread only.
//
//   auto tiles = panelItems->addComponent<CustomTileGrid>();
//   tiles->arrangement = CustomTileGrid::Arrangement::Vertical;
//   tiles->cellMaxWidth = 600;
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace quenbrook::lists {

class CustomTileGrid : public engine::Behaviour {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };
  using OnReposition = std::function<void()>;

  Arrangement arrangement = Arrangement::Horizontal;
  engine::ui::Pivot pivot = engine::ui::Pivot::TopLeft;
  float cellMinWidth = 200, cellMinHeight = 200;
  float cellMaxWidth = 200, cellMaxHeight = 200;
  engine::Vector2 padding;
  bool animateSmoothly = false;
  bool hideInactive = false;
  bool keepWithinPanel = false;
  OnReposition onReposition;
  engine::Handle<engine::ui::Panel> mPanel;
  bool mInitDone = false, mReposition = false;

  // true asks for a layout on the next frame; false does nothing.
  void setRepositionNow(bool value);

  virtual void Init();
  virtual void Reposition();

  std::vector<engine::Transform*> GetChildList() const;
  engine::Transform* GetChild(int index) const;
  int GetIndex(const engine::Transform* child) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void layOut(const std::vector<engine::Transform*>& children);
  void place(engine::Transform& tile, engine::Vector3 target);
  void shiftForPivot();
  void constrainWithinPanel();
};

}  // namespace quenbrook::lists
