/*
 * Compares the screen's pixel size with three exact pairs and, on a match, moves the listed parts
 * of the layout. UpdatePos holds the check; UpdateObjets makes no check and adds its offsets to
 * the current positions, so a second call shifts everything again.
 */
#include "games/lane/menu/ResizeUIRootManualHeight.h"

#include "engine/Application.h"

namespace jollivo::lane {

namespace {

void ShiftY(const engine::Handle<engine::GameObject>& object, float by) {
  if (!object) return;
  engine::Vector3 at = object->transform().localPosition();
  at.y += by;
  object->transform().setLocalPosition(at);
}

}  // namespace

bool ResizeUIRootManualHeight::IsTallScreen(int width, int height) {
  return (width == 1125 && height == 2436) || (width == 1242 && height == 2688) || (width == 828 && height == 1792);
}

void ResizeUIRootManualHeight::UpdatePos() {
  if (IsTallScreen(engine::Application::screenWidth(), engine::Application::screenHeight())) UpdateObjets();
}

void ResizeUIRootManualHeight::UpdateObjets() {
  if (isUpdateUIRootHeight && uiRoot) uiRoot->setManualHeight(kTallDesignHeight);
  for (const auto& widget : list_top_r180_Widget)
    if (widget) widget->topAnchor.absolute += iYpos;
  for (const auto& object : listObject) ShiftY(object, -float(iYpos));
  for (const auto& widget : listWidget)
    if (widget) widget->topAnchor.absolute -= iYpos;
  for (const auto& object : list_center_Object) ShiftY(object, float(iCenterYpos));
  for (const auto& widget : list_center_Widget)
    if (widget) {
      // The two offsets close in by the same amount: an iCenterYpos of 40 takes 80 from the gap
      // between them and leaves their midpoint where it was.
      widget->topAnchor.absolute -= iCenterYpos;
      widget->bottomAnchor.absolute += iCenterYpos;
    }
  for (const auto& object : list_bottom_Object) ShiftY(object, float(iBottomYpos));
  for (const auto& widget : list_bottom_Widget)
    if (widget) widget->topAnchor.absolute += iBottomYpos;
}

}  // namespace jollivo::lane
