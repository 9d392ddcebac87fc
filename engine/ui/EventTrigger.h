#pragma once
// Triggers: components that turn the pointer events of their object into lists of plain
// callbacks set up with the object (EventTrigger), or into playing tweeners (PlayTween).
// For code that holds a handler per event with the object passed in, EventListener
// (EventSystem.h) is the other form; all three hear the same events of the event system.
//
// PlayTween guarantees: a click plays every tweener of tweenGroup on tweenTarget (its own
// object when unset; its children too with includeChildren) in the direction asked (Toggle
// flips each tweener's direction), rewound first with resetOnPlay; onFinished runs once when
// every tweener played has finished (a tweener destroyed meanwhile counts as finished).
// Main thread only.
//
//   auto open = button->addComponent<engine::ui::PlayTween>();
//   open->tweenTarget = handleOf(*drawer);
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class Tweener;

class EventTrigger : public Behaviour, public PointerHandler {
 public:
  Event<> onPress, onRelease, onSelect, onDeselect, onClick, onHoverOver, onHoverOut, onDragStart, onDrag, onDragEnd,
      onDrop;

  void OnPress(bool pressed) override { (pressed ? onPress : onRelease).raise(); }
  void OnSelect(bool selected) override { (selected ? onSelect : onDeselect).raise(); }
  void OnHover(bool over) override { (over ? onHoverOver : onHoverOut).raise(); }
  void OnClick() override { onClick.raise(); }
  void OnDragStart() override { onDragStart.raise(); }
  void OnDrag(Vector2) override { onDrag.raise(); }
  void OnDragEnd() override { onDragEnd.raise(); }
  void OnDrop(GameObject&) override { onDrop.raise(); }
};

class PlayTween : public Behaviour, public PointerHandler {
 public:
  enum class Direction { Reverse, Toggle, Forward };

  Handle<GameObject> tweenTarget;
  int tweenGroup = 0;
  Direction direction = Direction::Forward;
  bool resetOnPlay = false;
  bool includeChildren = false;
  Event<> onFinished;

  void play();
  void OnClick() override { play(); }

 private:
  struct Played {
    Handle<Tweener> tween;
    Event<>::Id handler;
  };
  void tweenFinished();
  std::vector<Played> playing_;
};

}  // namespace engine::ui
