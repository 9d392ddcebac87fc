/*
 * Ties a pooled row to its grid: Start wires taps to HandleItemClick, which passes them to the
 * grid set at spawning, while the size methods read and write ParentWidget.
 */
#include "ui/lists/QBPoolableGridItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/ScenePool.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::lists {

void QBPoolableGridItem::Start() {
  engine::GameObject& object = gameObject();
  engine::Handle<engine::ui::EventListener> listener = object.getComponent<engine::ui::EventListener>();
  // A button alone is enough to be tappable, because the missing listener is added here.
  if (!listener && object.getComponent<engine::ui::Button>()) listener = object.addComponent<engine::ui::EventListener>();
  // A handle rather than this: the handler reads as gone instead of dangling if a listener
  // copied from this one ever outlives the row.
  if (listener)
    listener->onClick.add([row = engine::handleOf(*this)](engine::GameObject& tapped) {
      if (row) row->HandleItemClick(tapped);
    });
  OnStart();
}

void QBPoolableGridItem::Pool() {
  // Cleared before the object goes back, so a handle still held on the row reads as unbound.
  DataIndex = -1;
  vintor::ScenePool::Recycle(engine::handleOf(gameObject()));
}

void QBPoolableGridItem::HandleItemClick(engine::GameObject&) {
  QBPoolableGrid* grid = PoolableGrid.get();
  // The index is read at the time of the tap, so a recycled row reports the entry it shows now.
  if (grid && grid->OnRowClicked.size() > 0) grid->OnRowClicked.raise(DataIndex, *this);
}

int QBPoolableGridItem::Height() const { return ParentWidget ? ParentWidget->height() : 0; }

int QBPoolableGridItem::Width() const { return ParentWidget ? ParentWidget->width() : 0; }

engine::Vector2 QBPoolableGridItem::PivotOffset() const {
  return ParentWidget ? ParentWidget->pivotOffset() : engine::Vector2{0.5f, 0.5f};
}

void QBPoolableGridItem::SetDimensions(int width, int height) {
  engine::ui::Widget* widget = ParentWidget.get();
  if (!widget) return;
  // SetDimensions(0, 80) on a 300 by 50 widget gives 300 by 80.
  widget->setSize(width < 1 ? widget->width() : width, height < 1 ? widget->height() : height);
}

}  // namespace quenbrook::lists
