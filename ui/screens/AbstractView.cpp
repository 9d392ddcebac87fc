/*
 * Switches an overlay's object on and off, announces each hide, and compares a fresh press with
 * the touch area's rectangle.
 */
#include "ui/screens/AbstractView.h"

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook {

void AbstractView::Show() {
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
}

void AbstractView::Hide() {
  gameObject().setActive(false);
  // Raised after the deactivation, so listeners find the object already inactive.
  core::GameActionManager::UIActions::OnAbstractViewClosed.raise(engine::handleOf(*this));
}

bool AbstractView::IsTouchingOutsidePopup() const {
  engine::ui::Widget* area = m_TouchArea.get();
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  bool primaryDown = engine::Input::getMouseButtonDown(0) ||
                     (engine::Input::pointerCount() > 0 && engine::Input::pointer(0).phase == engine::PointerPhase::Began);
  if (!area || !events || !primaryDown) return false;
  engine::Vector3 touch = events->lastWorldTouch();
  engine::ui::Corners corners = area->worldCorners();
  const engine::Vector3& bottomLeft = corners[0];
  const engine::Vector3& topRight = corners[2];
  // Corners 0 and 2 serve as minimum and maximum, so the test fits an unrotated area. With corners
  // (0, 0) and (100, 50), a touch at (120, 20) is outside because 120 > 100, while (100, 20) on
  // the edge counts as inside.
  return touch.x < bottomLeft.x || touch.y < bottomLeft.y || touch.x > topRight.x || touch.y > topRight.y;
}

void AbstractView::SetParentDimensions(int width, int height) {
  if (engine::ui::Widget* parent = m_ParentWidget.get()) parent->setSize(width, height);
}

void AbstractView::ShowButton(engine::GameObject* button, bool value) {
  if (button) button->setActive(value);
}

}  // namespace quenbrook
