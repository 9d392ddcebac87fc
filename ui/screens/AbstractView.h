#pragma once
// The base of overlay views (pop-ups and panels above a screen): show, hide with a closed
// notification, and a test for a tap outside the view.
//
// Guarantees: Hide raises OnAbstractViewClosed with the view every time, also when it was
// already hidden; IsTouchingOutsidePopup is false in a frame in which the primary pointer did
// not go down. Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Widget.h"
#include "base/ui/ScreenType.h"

namespace quenbrook {

class AbstractView : public engine::Behaviour {
 public:
  std::string m_ScreenId;
  engine::Handle<engine::ui::Widget> m_ParentWidget;
  engine::Handle<engine::ui::Widget> m_TouchArea;

  virtual bool isShowing() const { return gameObject().activeInHierarchy(); }
  virtual void Show();
  virtual void Hide();
  bool IsTouchingOutsidePopup() const;
  void SetParentDimensions(int width, int height);
  static void ShowButton(engine::GameObject* button, bool value);
};

}  // namespace quenbrook
