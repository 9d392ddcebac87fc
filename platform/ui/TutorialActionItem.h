#pragma once
// A button's place in the first-time tutorial as the widgets below the tutorial reach it (the
// alert registers one of its buttons when it is shown): the tutorial's ActionItemHandler
// (ui/tutorial/ActionItemHandler.h) is one; this base registers nothing.
//
//   if (TutorialActionItem* item = actionItemHandler.get()) item->SetItemListener();
//
// Main thread only; a scene component.
#include "engine/Behaviour.h"

namespace quenbrook {

class TutorialActionItem : public engine::Behaviour {
 public:
  // Registers the button with the tutorial now, so a step can point at it.
  virtual void SetItemListener() {}
};

}  // namespace quenbrook
