#pragma once
// Lets a row drag the scroll view it sits in: the row's press and drag go to that scroll view
// (the nearest one above the row, unless scrollView is set), so a list can be dragged by any
// of its rows, and a tap on a row of a moving list stops the list instead of clicking.
// Main thread only.
//
//   row->addComponent<engine::ui::DragScrollView>();
#include "engine/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class ScrollView;

class DragScrollView : public Behaviour, public PointerHandler {
 public:
  Handle<ScrollView> scrollView;

  // The scroll view its drags reach (found above the object when not set).
  ScrollView* target() const;

  void OnPress(bool pressed) override;
  void OnDragStart() override;
  void OnDrag(Vector2 delta) override;
};

}  // namespace engine::ui
