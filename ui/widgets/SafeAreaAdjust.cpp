/*
 * Fits the widget to the usable part of the screen and measures the result. Refresh compares the
 * safe rectangle, screen size and orientation with the stored Last values and, on a difference,
 * passes the rectangle to ApplySafeArea, which resizes the widget and repositions its object. The
 * size getters read the screen and the widget afresh on each call, so the safe sizes follow
 * whatever size the widget has at that moment.
 */
#include "ui/widgets/SafeAreaAdjust.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/CompositeFormat.h"
#include "framework/QBDebug.h"

namespace quenbrook::ui {

using engine::Application;
using engine::Rect;

namespace {

// As the log shows numbers: no trailing zeros.
std::string number(float value) {
  // Default stream formatting keeps six significant digits: 1062.5f gives "1062.5", where
  // std::to_string would give "1062.500000".
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

const SafeAreaAdjust::SimAreas SafeAreaAdjust::NSA_iPhoneX = {
    Rect{0, 0.04187192f, 1, 0.9039409f}, Rect{0.05418719f, 0.056f, 0.8916256f, 0.944f}};
const SafeAreaAdjust::SimAreas SafeAreaAdjust::NSA_iPhoneXsMax = {
    Rect{0, 0.03794643f, 1, 0.9129464f}, Rect{0.04910714f, 0.05072464f, 0.9017857f, 0.9492754f}};
const SafeAreaAdjust::SimAreas SafeAreaAdjust::NSA_Pixel3XL_LSL = {Rect{0, 0, 1, 0.9422297f},
                                                                   Rect{0, 0, 0.9422297f, 1}};
// Differs from the LSL pair only in the landscape x: the strip left out, about 5.8% of the width,
// lies on the left here and on the right there.
const SafeAreaAdjust::SimAreas SafeAreaAdjust::NSA_Pixel3XL_LSR = {Rect{0, 0, 1, 0.9422297f},
                                                                   Rect{0.05777027f, 0, 0.9422297f, 1}};

void SafeAreaAdjust::Refresh() {
  Rect safe = GetSafeArea();
  const int width = Application::screenWidth(), height = Application::screenHeight();
  if (safe == LastSafeArea && width == LastScreenSize[0] && height == LastScreenSize[1] &&
      Application::orientation() == LastOrientation)
    return;
  LastScreenSize[0] = width;
  LastScreenSize[1] = height;
  LastOrientation = Application::orientation();
  ApplySafeArea(safe);
}

Rect SafeAreaAdjust::GetSafeArea() const {
  Rect safe = Application::safeArea();
  if (!SimulateDevices || Sim == SimDevice::None) return safe;
  const SimAreas* areas = Sim == SimDevice::iPhoneX        ? &NSA_iPhoneX
                          : Sim == SimDevice::iPhoneXsMax  ? &NSA_iPhoneXsMax
                          : Sim == SimDevice::Pixel3XL_LSL ? &NSA_Pixel3XL_LSL
                                                           : &NSA_Pixel3XL_LSR;
  const float width = static_cast<float>(Application::screenWidth());
  const float height = static_cast<float>(Application::screenHeight());
  // A square screen takes the landscape entry. With NSA_iPhoneX on a 1125 x 2436 screen, entry 0
  // gives y = 0.04187192 * 2436 = 102 and height = 0.9039409 * 2436 = 2202.
  const Rect& fraction = (*areas)[width < height ? 0 : 1];
  return {fraction.x * width, fraction.y * height, fraction.width * width, fraction.height * height};
}

void SafeAreaAdjust::ApplySafeArea(Rect r) {
  engine::ui::Widget* target = Widget();
  // Stored before the Conform switches change r, because Refresh compares it with the unmodified
  // area; storing the widened rectangle would make the comparison fail and reapply the layout
  // every frame.
  LastSafeArea = r;
  const float width = static_cast<float>(Application::screenWidth());
  const float height = static_cast<float>(Application::screenHeight());
  if (!ConformX) {
    r.x = 0;
    r.width = width;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = height;
  }
  // With a zero screen size the layout is skipped, yet the values are already recorded; the next
  // change of size brings another pass.
  if (width > 0 && height > 0) {
    const float a = Adjustment();
    if (target)
      target->setSize(static_cast<int>(std::lround(r.width * a)), static_cast<int>(std::lround(r.height * a)));
    // Uses r after the Conform switches, so a full-height r gives no shift. In landscape with
    // height 1125, r.height 1062 and a = 0.5, the offset is (562.5 - 531) / 2 = 15.75. The
    // position is replaced whole, so x and z return to 0.
    const float offset = r.height > r.width ? 0 : (height * a - r.height * a) / 2;
    transform().setLocalPosition({0, offset, 0});
  }
  if (Logging)
    vintor::QBDebug::Log(vintor::CompositeFormat(
        "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
        {gameObject().name(), number(r.x), number(r.y), number(r.width), number(r.height),
         std::to_string(Application::screenWidth()),
         std::to_string(Application::screenHeight())}));
}

float SafeAreaAdjust::Adjustment() const {
  engine::ui::Root* uiRoot = root.get();
  return uiRoot ? uiRoot->pixelSizeAdjustment() : 1;
}

// Looks the widget up on first use and again if the handle has emptied; callers must handle null.
engine::ui::Widget* SafeAreaAdjust::Widget() {
  if (!widget) widget = getComponent<engine::ui::Widget>();
  return widget.get();
}

float SafeAreaAdjust::ActualScreenHeight() { return static_cast<float>(Application::screenHeight()) * Adjustment(); }

float SafeAreaAdjust::ActualScreenWidth() { return static_cast<float>(Application::screenWidth()) * Adjustment(); }

float SafeAreaAdjust::SafeAreaHeight() {
  engine::ui::Widget* target = Widget();
  return target ? static_cast<float>(target->height()) : 0;
}

float SafeAreaAdjust::SafeAreaWidth() {
  engine::ui::Widget* target = Widget();
  return target ? static_cast<float>(target->width()) : 0;
}

bool SafeAreaAdjust::IsSafeAreaApplied() {
  if (Application::orientation() == engine::ScreenOrientation::LandscapeLeft)
    return ActualScreenWidth() > SafeAreaWidth();
  return ActualScreenHeight() > SafeAreaHeight();
}

}  // namespace quenbrook::ui
