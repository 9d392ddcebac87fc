#pragma once
// Sizes the cells of a toolkit grid to the clip area of a scroll view, so that each cell is
// one page (Full), as wide or as tall as the view (WidthOnly, HeightOnly), or the view's width
// shared out among the cells (HorSpaced: four cells over a 1000-wide clip are 250 wide).
//
// Guarantees: UpdateGrid runs 0.2 s after each enabling (a pending one is dropped first) and
// once at the panel's first clip move after the component woke (the panel's clip-move handler
// is replaced, then cleared); each cell widget gets the cell size truncated to whole units and
// the grid is laid out again from its origin. The followed widget's first size change is
// handed to ChildToResize. Nothing without the scroll view and the grid.
// Main thread only.
//
//   pages->resizeType = screens::ResizeType::Full;   // the scene's; UpdateGrid follows by itself
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "ui/screens/HUDTypes.h"

namespace quenbrook::lists {

class GridPageResize : public engine::Behaviour {
 public:
  static constexpr float kUpdateDelay = 0.2f;

  GridPageResize();

  engine::Handle<engine::ui::ScrollView> scrollView;
  engine::Handle<engine::ui::Widget> widget;
  engine::Handle<engine::ui::Grid> grid;
  screens::ResizeType resizeType = screens::ResizeType::Full;
  engine::Handle<engine::ui::Widget> ChildToResize;

  void UpdateGrid();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void dimensionsChanged();

  engine::Event<>::Id sizeChanged_ = 0;
};

}  // namespace quenbrook::lists
