/*
 * Fits a grid's cells to the clip area of a scroll view and lays the grid out again. UpdateGrid
 * does the work and is reached by a delayed call from OnEnable or by the panel's first clip move,
 * armed in Start. A separate one-time handler passes the followed widget's size on to a child.
 */
#include "ui/lists/GridPageResize.h"

#include "engine/ui/Panel.h"

namespace quenbrook::lists {

// invoke and cancelInvoke name the method by this text, so the strings in OnEnable must stay equal
// to it.
GridPageResize::GridPageResize() { registerOperation("UpdateGrid", &GridPageResize::UpdateGrid); }

// Armed when it starts rather than when it wakes, so the references a scene (or a test) sets
// after adding the component are in place.
void GridPageResize::Start() {
  // With a ChildToResize the anchors wait for dimensionsChanged, which sizes that child first.
  if (!ChildToResize) engine::ui::Widget::updateAnchorsInChildren(gameObject());
  const engine::Handle<GridPageResize> self = engine::handleOf(*this);
  if (scrollView)
    if (engine::ui::Panel* panel = scrollView->panel())
      panel->onClipMove = [self](engine::ui::Panel& moved) {
        // Clearing the handler destroys this closure: nothing of it is read afterwards.
        const engine::Handle<GridPageResize> me = self;
        moved.onClipMove = nullptr;
        if (me) me->UpdateGrid();
      };
  if (widget)
    sizeChanged_ = widget->onSizeChanged.add([self] {
      if (self) self->dimensionsChanged();
    });
}

void GridPageResize::OnEnable() {
  cancelInvoke("UpdateGrid");
  invoke("UpdateGrid", kUpdateDelay);
}

void GridPageResize::dimensionsChanged() {
  if (ChildToResize && widget) {
    ChildToResize->setSize(widget->width(), widget->height());
    engine::ui::Widget::updateAnchorsInChildren(gameObject());
  }
  if (widget) widget->onSizeChanged.remove(sizeChanged_);
}

void GridPageResize::UpdateGrid() {
  engine::ui::Panel* panel = scrollView ? scrollView->panel() : nullptr;
  if (!panel || !grid) return;
  const engine::Vector4 clip = panel->finalClipRegion();
  const float w = clip.z, h = clip.w;
  switch (resizeType) {
    case screens::ResizeType::Full:
      grid->cellWidth = w;
      grid->cellHeight = h;
      break;
    case screens::ResizeType::WidthOnly:
      grid->cellWidth = w;
      break;
    case screens::ResizeType::HeightOnly:
      grid->cellHeight = h;
      break;
    case screens::ResizeType::HorSpaced: {
      const auto count = grid->transform().children().size();
      // A 1000-wide clip over 3 children gives the grid a cell width of 333.33, while the cell
      // widgets below get 333. An empty grid keeps its width, which avoids a division by zero.
      if (count > 0) grid->cellWidth = w / float(count);
      break;
    }
    case screens::ResizeType::None:
      break;
  }
  for (engine::Transform* child : grid->transform().children())
    if (engine::Handle<engine::ui::Widget> cell = child->gameObject().getComponent<engine::ui::Widget>())
      cell->setSize(int(grid->cellWidth), int(grid->cellHeight));
  grid->transform().setLocalPosition({0, 0, 0});
  grid->reposition();
}

}  // namespace quenbrook::lists
