/*
 * Moves an item to the cell its grid computes for its index, at once or by a spring. Both ways
 * write the cell into the spring's target, because the grid reads that as the item's position.
 */
#include "ui/lists/UIGridWrapItem.h"

#include "ui/lists/UIGridWrapContent.h"

namespace quenbrook::lists {

void UIGridWrapItem::Awake() {
  trans = engine::handleOf(transform());
  SpringOff();
}

void UIGridWrapItem::Start() {
  engine::ui::SpringPosition& s = spring();
  s.strength = 10;
  s.updateScrollView = true;
  s.ignoreTimeScale = true;
}

// Created on first use, so place() works even before Awake has run.
engine::ui::SpringPosition& UIGridWrapItem::spring() {
  if (!spring_) {
    spring_ = getComponent<engine::ui::SpringPosition>();
    if (!spring_) {
      spring_ = gameObject().addComponent<engine::ui::SpringPosition>();
      // A new spring aims at the origin: it must not carry the item there.
      spring_->target = transform().localPosition();
      spring_->setEnabled(false);
    }
  }
  return *spring_;
}

void UIGridWrapItem::SpringOff() { spring().setEnabled(false); }

void UIGridWrapItem::ToggleTap(bool enabled) {
  if (!collider_) collider_ = getComponent<engine::Collider>();
  if (collider_) collider_->setEnabled(enabled);
}

void UIGridWrapItem::CacheParentGrid() { grid = getComponentInParent<UIGridWrapContent>(true); }

void UIGridWrapItem::Move(bool animated) {
  if (!grid) CacheParentGrid();
  if (!grid) return;
  const engine::Vector3 cell = grid->CellPosition(index);
  engine::ui::SpringPosition& s = spring();
  // Listeners left from an earlier move must not fire when this one ends.
  s.onFinished.clear();
  // The limit applies to the squared distance, so anything within about 0.03 units snaps.
  if (animated && (transform().localPosition() - cell).sqrMagnitude() > 0.001f) {
    s.target = cell;
    s.setEnabled(true);
    return;
  }
  s.setEnabled(false);
  s.target = cell;
  transform().setLocalPosition(cell);
}

}  // namespace quenbrook::lists
