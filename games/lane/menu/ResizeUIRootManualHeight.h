#pragma once
// The lane battle's fit to three tall phones: on a screen of exactly 1125 x 2436, 1242 x 2688
// or 828 x 1792 pixels (portrait; the same turned sideways is left alone) the UI root's design
// height becomes 1536 when asked, and the listed objects and widgets shift by their group's
// amount: objects by local y, widgets by their anchors' pixel offsets. It runs once, at the
// object's first frame (after the scene's layout has filled it in), before anything is drawn.
//
//   resize->isUpdateUIRootHeight = true;   // set in the scene's layout, before it wakes
//
// Main thread.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace jollivo::lane {

class ResizeUIRootManualHeight : public engine::Behaviour {
 public:
  static constexpr int kTallDesignHeight = 1536;

  engine::Handle<engine::ui::Root> uiRoot;
  bool isUpdateUIRootHeight = false;
  std::vector<engine::Handle<engine::ui::Widget>> list_top_r180_Widget, listWidget, list_center_Widget,
      list_bottom_Widget;
  std::vector<engine::Handle<engine::GameObject>> listObject, list_center_Object, list_bottom_Object;
  int iYpos = 0, iCenterYpos = 0, iBottomYpos = 0;

  // True for the three screens the fit is for.
  static bool IsTallScreen(int width, int height);
  void UpdatePos();
  void UpdateObjets();

 protected:
  void Start() override { UpdatePos(); }
};

}  // namespace jollivo::lane
